// A stem list read a piece at a time is the list load_stems reads from the
// same bytes in a file, whatever the pieces: the same entries, the same
// lines refused with the same reasons; and a LIFT lexicon is known by its
// first bytes alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <tarnel/lift.hpp>
#include <tarnel/stem_list.hpp>
#include <tarnel/text_render.hpp>
#include <utility>
#include <vector>

namespace tarnel {
namespace {

using Refused = std::vector<std::pair<std::size_t, std::string>>;

struct Read {
  StemList list;
  Refused refused;
  bool lift = false;
};

Read read_in_pieces(const std::string& bytes, std::size_t piece, const std::string& name = {}) {
  Read read;
  StemListReader reader(read.list, name, [&](std::size_t line, std::string_view reason) {
    read.refused.emplace_back(line, std::string(reason));
  });
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    reader.feed(std::string_view(bytes).substr(at, piece));
  reader.finish();
  read.lift = reader.is_lift();
  EXPECT_EQ(reader.refused(), read.refused.size());
  return read;
}

Read read_file(const std::string& path) {
  Read read;
  std::size_t count = 0;
  EXPECT_EQ(load_stems(
                path, read.list,
                [&](std::size_t line, std::string_view reason) {
                  read.refused.emplace_back(line, std::string(reason));
                },
                count),
            0);
  EXPECT_EQ(count, read.refused.size());
  return read;
}

// What a list makes of words: their interlinear glosses, with the list's
// stems and meanings as labels.
std::string glossed(const StemList& list, std::string_view words) {
  TextOptions options;
  return render_text_line(words, 1, std::nullopt, &list, options).text;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StemListReader, PiecesSplitAnywhereGiveTheFilesList) {
  // A byte-order mark, a CR, a blank line, a meaning, a refused line (no
  // stem before the TAB), one that is not UTF-8, and a last line with no LF.
  const std::string bytes =
      "\xEF\xBB\xBFta\tsee\r\n\nk\xC9\x99\xC9\xA3\tgo out\n\tno stem\nx\xFFy\nme";
  const std::string path = ::testing::TempDir() + "stem_list_reader.txt";
  { std::ofstream(path, std::ios::binary) << bytes; }
  const Read file = read_file(path);
  std::remove(path.c_str());
  ASSERT_EQ(file.refused.size(), 2u);
  EXPECT_EQ(file.refused[0].first, 4u);
  EXPECT_EQ(file.refused[1].first, 5u);
  const std::string words = "tɑŋ kukəɣ mɑŋ";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, bytes.size()}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    const Read pieces = read_in_pieces(bytes, piece);
    EXPECT_FALSE(pieces.lift);
    EXPECT_EQ(pieces.refused, file.refused);
    EXPECT_EQ(pieces.list.size(), file.list.size());
    EXPECT_EQ(glossed(pieces.list, words), glossed(file.list, words));
  }
  EXPECT_NE(glossed(file.list, words).find("see"), std::string::npos);
}

TEST(StemListReader, ALexiconIsKnownByItsFirstBytesWithoutAName) {
  const std::string path = std::string(TARNEL_SOURCE_DIR) + "/tests/glossing/lift/lexicon.lift";
  const std::string bytes = file_text(path);
  ASSERT_FALSE(bytes.empty());
  const Read file = read_file(path);
  const std::string words =
      file_text(std::string(TARNEL_SOURCE_DIR) + "/tests/glossing/lift/words.txt");
  // A byte at a time too: the first bytes are held until they tell.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{64}, bytes.size()}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    const Read pieces = read_in_pieces(bytes, piece);
    EXPECT_TRUE(pieces.lift);
    EXPECT_EQ(pieces.refused, file.refused);
    EXPECT_EQ(pieces.list.size(), file.list.size());
    EXPECT_EQ(glossed(pieces.list, words.substr(0, words.find('\n'))),
              glossed(file.list, words.substr(0, words.find('\n'))));
  }
  EXPECT_FALSE(file.refused.empty());  // the fixture refuses entries
}

}  // namespace
}  // namespace tarnel
