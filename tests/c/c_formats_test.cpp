// The C interface of the publishing formats: the README's story rendered
// line by line in every format must be the command line's golden output
// byte for byte; kept readings, the form as a LaTeX example, and the rules
// for bad input and buffers.
#include <gtest/gtest.h>
#include <tarnel/tarnel.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "lib/src/stems/stems.h"
#include "tests/engine/forms.h"
#include "tests/support/c_string.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// Renders texts through the C interface and compares the bytes with golden files, then gives the
// same calls bad input and checks the status, the reason and that no string was made. The usual
// path is a Stems handle loaded from a list, options from options_for, and render_all, which calls
// header, lines and footer in that order with one set of options. A tarnel_kept handle hangs from
// those options by pointer: rows are read into it first, rendering matches them to the words, and
// its problems are asked for last. The closing tests read a LIFT lexicon from a file and from
// memory in pieces and expect the same entries and refusals. Paths are taken from the source
// directory set at build time.
const std::string source_dir = TARNEL_SOURCE_DIR;

// The path is relative to the source directory. Binary mode keeps CR and other bytes as they are,
// which a comparison byte for byte needs. A file that cannot be opened fails the test here, but
// the function still returns, with an empty text.
std::string file_text(const std::string& path) {
  std::ifstream in(source_dir + "/" + path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits at line feeds and drops them. A final line feed adds no empty line, but one in the middle
// does: "a\n\nb\n" gives "a", "" and "b". That matters to the callers, which number the lines by
// their place in this list.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // Without a further line feed `end` is npos, and `end - at` is a huge count that substr cuts
    // to what is left, so a last line without its line feed is still taken whole.
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// A call's text, its reason or the string it made; `status` gets its result.
template <typename Call>
std::string text_of_call(Call&& call, long* status = nullptr) {
  return tarnel::testing::called_text(call, status);
}

// Owns a list handle for the length of a test: loaded on construction, freed on destruction.
// Whatever borrows `stems`, such as a rendering, must be done before this goes out of scope.
struct Stems {
  tarnel_stems* stems = tarnel_stems_new();
  explicit Stems(const std::string& path) {
    // The load gives the number of lines refused, so 0 asks for a list read whole. A failure is
    // recorded but does not stop the test, which then goes on with what was loaded.
    EXPECT_EQ(tarnel_stems_load(stems, (source_dir + "/" + path).c_str(), 0, nullptr, nullptr), 0);
  }
  ~Stems() { tarnel_stems_free(stems); }
};

// A whole text through the C interface: header, each line (split at its
// first TAB when it carries a translation), footer. `unread` gets the words
// with no reading.
std::string render_all(const std::string& text, const tarnel_stems* stems,
                       const tarnel_text_options& options, long* unread = nullptr) {
  std::string out = text_of_call(
      [&](tarnel_string* b) { return static_cast<long>(tarnel_text_header(&options, stems, b)); });
  // The sum of what the render calls return: for a line, the number of its words that got no
  // reading.
  long words = 0;
  // Lines are numbered from 1, blank ones too, because kept rows and the TSV name a line by this
  // number.
  std::size_t number = 0;
  for (const std::string& line : lines_of(text)) {
    std::string body = line;
    std::string translation;
    bool translated = false;
    // The split happens only when the options say that lines carry translations; otherwise the TAB
    // stays in the line. With translations, "a\tb\tc" gives the body "a" and the translation
    // "b\tc", as only the first TAB separates.
    if (options.translations != 0 && line.find('\t') != std::string::npos) {
      body = line.substr(0, line.find('\t'));
      translation = line.substr(line.find('\t') + 1);
      // Tells an empty translation (a TAB with nothing after it) from no translation at all: the
      // first is passed as a pointer with length 0, the second as NULL.
      translated = true;
    }
    ++number;
    long status = 0;
    out += text_of_call(
        [&](tarnel_string* b) {
          // A TAB left in the body would be refused when translations are on, which is why the
          // line is cut before this call.
          return tarnel_text_render(body.data(), body.size(), number,
                                    translated ? translation.data() : nullptr, translation.size(),
                                    stems, &options, b);
        },
        &status);
    // A negative status is an error code; zero or more is a count of words.
    EXPECT_GE(status, 0);
    words += status;
  }
  out += text_of_call(
      [&](tarnel_string* b) { return static_cast<long>(tarnel_text_footer(&options, b)); });
  if (unread != nullptr) *unread = words;
  return out;
}

// Starts from the initializer because it sets the version the library checks: zeroed options are
// refused. The tests then change single fields of the copy they get.
tarnel_text_options options_for(int format) {
  tarnel_text_options options = TARNEL_TEXT_OPTIONS_INIT;
  options.format = format;
  options.width = 80;  // the command line's width into a file
  return options;
}

// The formats that render_all can render, each with the name that is both its command line name
// and the ending of its golden files. FLExText has its own test, since its footer needs a count
// that render_all does not put in the options.
const std::vector<std::pair<int, std::string>> formats = {{TARNEL_TEXT_INTERLINEAR, "interlinear"},
                                                          {TARNEL_TEXT_TSV, "tsv"},
                                                          {TARNEL_TEXT_GB4E, "gb4e"},
                                                          {TARNEL_TEXT_EXPEX, "expex"},
                                                          {TARNEL_TEXT_TOOLBOX, "toolbox"},
                                                          {TARNEL_TEXT_CONLLU, "conllu"}};

// The golden files of TSV were written without --header: their lines follow
// the header the C interface always gives.
std::string without_tsv_header(int format, const std::string& out) {
  // Cuts up to and including the first line feed, which ends the header row. Other formats pass
  // unchanged.
  if (format != TARNEL_TEXT_TSV) return out;
  return out.substr(out.find('\n') + 1);
}

// For each format, the plain story and the translated one are compared with their golden files. A
// new format in the list needs a story and a translated file, and an escaping file too if its
// number is not below that of gb4e.
TEST(CFormats, TheStoryInEveryFormatIsTheCommandLines) {
  const Stems list("examples/meanings.txt");
  const std::string story = file_text("examples/story.txt");
  const std::string translated = file_text("tests/glossing/formats/story_translated.txt");
  for (const auto& [format, name] : formats) {
    SCOPED_TRACE(name);
    tarnel_text_options options = options_for(format);
    long unread = 0;
    EXPECT_EQ(without_tsv_header(format, render_all(story, list.stems, options, &unread)),
              file_text("tests/glossing/formats/story." + name));
    EXPECT_EQ(unread, 1);  // pst
    // The same options go on to the translated story, so from here the renderer splits nothing
    // itself: render_all hands it the line and the translation apart.
    options.translations = 1;
    EXPECT_EQ(without_tsv_header(format, render_all(translated, list.stems, options)),
              file_text("tests/glossing/formats/translated." + name));
    if (format == TARNEL_TEXT_CONLLU) {
      // Set after the comparison with the default language, and compared with a golden file of its
      // own, so that the two outputs cannot be mistaken for each other.
      options.translation_language = "fr";
      EXPECT_EQ(render_all(translated, list.stems, options),
                file_text("tests/glossing/formats/translated_fr.conllu"));
    }
    // Compares the numbers of the constants: interlinear and TSV lie below gb4e and are left out,
    // so this depends on the order of the enumeration.
    if (format >= TARNEL_TEXT_GB4E) {
      // Fresh options, so that the language "fr" set just above for CoNLL-U does not reach the
      // escaping text. That text is rendered with no stem list.
      tarnel_text_options plain = options_for(format);
      plain.translations = 1;
      EXPECT_EQ(render_all(file_text("tests/glossing/formats/escaping.txt"), nullptr, plain),
                file_text("tests/glossing/formats/escaping." + name));
    }
  }
}

TEST(CFormats, TsvHeadersNameTheirColumns) {
  const Stems list("examples/meanings.txt");
  // Takes the options by value and renders no line: the columns follow from the options and the
  // list alone.
  const auto header = [&](tarnel_text_options options) {
    return text_of_call([&](tarnel_string* b) {
      return static_cast<long>(tarnel_text_header(&options, list.stems, b));
    });
  };
  tarnel_text_options tsv = options_for(TARNEL_TEXT_TSV);
  EXPECT_EQ(header(tsv), "line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tmeaning\tnote\n");
  // Segmenting puts morphs and gloss between prefix and meaning, while translations add one column
  // at the very end. Code that finds a column by its place, as the rows below do, holds only for
  // the header without segmenting.
  tsv.segment = 1;
  tsv.translations = 1;
  EXPECT_EQ(header(tsv),
            "line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tmorphs\tgloss\tmeaning\tnote\t"
            "translation\n");
  // The headers of the other formats are the parity table's (formatted:
  // g3, g4, g5 and the rest), through the C interface among every face.
}

// The TSV of the story with --header, rows deleted by `keep`.
template <typename Keep>
std::string kept_rows(const tarnel_stems* stems, Keep&& keep) {
  const tarnel_text_options tsv = options_for(TARNEL_TEXT_TSV);
  std::string kept;
  for (const std::string& row : lines_of(render_all(file_text("examples/story.txt"), stems, tsv))) {
    std::vector<std::string> fields;
    std::stringstream split(row);
    // Empty fields in the middle are kept, but getline gives nothing after a final TAB: a row with
    // an empty note yields 9 fields, not 10. A `keep` function may therefore rely on fields 0 to 8
    // and not on 9.
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    // The header is recognised by its first field and kept without asking `keep`, since the rows
    // cannot be read back without it. The whole row is copied, so its final TAB survives.
    if (fields.at(0) == "line" || keep(fields)) kept += row + "\n";
  }
  return kept;
}

// Plays the part of a user who writes the TSV, deletes the rows of unwanted readings and renders
// again with what is left.
TEST(CFormats, KeptReadingsChooseAmongAWordsReadings) {
  const Stems list("examples/meanings.txt");
  // Utɑŋ only as 3>1 and kun only as 2>3; kukəɣ's rows all deleted.
  const std::string tsv = kept_rows(list.stems, [](const std::vector<std::string>& f) {
    // The test on the first byte takes an ASCII n only: ŋ begins with the byte 0xC5 in UTF-8, so a
    // person such as ŋô is not dropped. An empty field is no trouble either, as its byte 0 reads
    // as NUL.
    return f[2] != "kuk\u0259\u0263" && !(f[2] == "Ut\u0251\u014B" && f[5][0] == 'n') &&
           !(f[2] == "kun" && f[6][0] == 'n');
  });
  tarnel_kept* kept = tarnel_kept_new();
  ASSERT_NE(kept, nullptr);
  const long rows = tarnel_kept_read(kept, tsv.data(), tsv.size());
  // The result counts the rows without the header, hence the minus one.
  EXPECT_EQ(rows, static_cast<long>(lines_of(tsv).size()) - 1);
  tarnel_text_options options = options_for(TARNEL_TEXT_GB4E);
  // The options hold a plain pointer, so the handle must outlive every rendering that uses them;
  // it is freed at the end of the test.
  options.kept = kept;
  const std::string out = render_all(file_text("examples/story.txt"), list.stems, options);
  // The second word is kukəɣ. With none of its rows kept it shows "?" both as form and as gloss,
  // instead of falling back to all its readings.
  EXPECT_NE(out.find("      n\u00E6-t-\u0251\u014B ?\\\\\n      ORI-see-1>3 ?\\\\\n"),
            std::string::npos)
      << out;
  // Utɑŋ and kun are each left with the one reading whose row was kept, 3>1 and 2>3, so the line
  // has one analysis.
  EXPECT_NE(out.find("      u-t-\u0251\u014B k-un\\\\\n      INV-see-3>1 go.out-2>3\\\\\n"),
            std::string::npos)
      << out;
  // Starts at -1 so that the 0 expected below must come from the call.
  long problems = -1;
  EXPECT_EQ(
      text_of_call([&](tarnel_string* b) { return tarnel_kept_problems(kept, b); }, &problems), "");
  EXPECT_EQ(problems, 0);
  // Rendered again from the header: the same choice.
  EXPECT_EQ(render_all(file_text("examples/story.txt"), list.stems, options), out);
  tarnel_kept_free(kept);
}

TEST(CFormats, KeptRowsThatMatchNothingAreProblemsNamingTheirLine) {
  const Stems list("examples/meanings.txt");
  std::string tsv = kept_rows(list.stems, [](const std::vector<std::string>&) { return true; });
  const std::vector<std::string> rows = lines_of(tsv);
  // A reading the word lacks (row 2), a row of a line the text lacks, and
  // a row moved below the rows of later words.
  std::string bad = rows[0] + "\n1\t1\tN\u00E6t\u0251\u014B\tn\u00E6t\u0251\u014B\tta\t" + ngo +
                    "\t" + ce + "\tk\u0259\tsee\tlowered\n";
  for (std::size_t i = 1; i < rows.size(); ++i) bad += rows[i] + "\n";
  // The last row repeats the first reading of the story. It matches a word, but after rows of
  // later words, so it is reported for its order.
  bad += "7\t1\tpst\tpst\t\t\t\t\t\tno reading\n" + rows[1] + "\n";
  // With N rows in the original TSV, header included, `bad` has N + 3 lines: one put in after the
  // header and two at the end. So the last two problems are on lines N + 2 and N + 3.
  const std::size_t last = lines_of(bad).size();
  tarnel_kept* kept = tarnel_kept_new();
  ASSERT_GE(tarnel_kept_read(kept, bad.data(), bad.size()), 0);
  tarnel_text_options options = options_for(TARNEL_TEXT_CONLLU);
  options.kept = kept;
  // The text is not used: the rendering is run for what it leaves in the handle.
  render_all(file_text("examples/story.txt"), list.stems, options);
  long count = 0;
  EXPECT_EQ(text_of_call([&](tarnel_string* b) { return tarnel_kept_problems(kept, b); }, &count),
            "line 2: matches no reading of word 1 of line 1 (\"N\u00E6t\u0251\u014B\")\n"
            "line " +
                std::to_string(last - 1) +
                ": matches no word of the text (word 1 of line 7)\n"
                "line " +
                std::to_string(last) +
                ": out of order: word 1 of line 1 comes before a row above it\n");
  EXPECT_EQ(count, 3);
  tarnel_kept_free(kept);
}

// Reading fails as a whole when the first row is no header, unlike a single bad row, which becomes
// a problem of its line.
TEST(CFormats, KeptRowsNeedTheHeaderOfTsvRows) {
  tarnel_kept* kept = tarnel_kept_new();
  const std::string no_header = "1\t1\tta\tta\tta\t\t\t\t\n";
  EXPECT_EQ(tarnel_kept_read(kept, no_header.data(), no_header.size()), TARNEL_ERROR_INPUT);
  EXPECT_EQ(std::string(tarnel_error_last()),
            "the TSV has no \"line\" column in its first row: --readings takes the rows of "
            "--analyse --text --format tsv --header");
  // NULL with length 0 is an empty text, refused for having no header; NULL with a length, below,
  // is a wrong argument. The two have different statuses.
  EXPECT_EQ(tarnel_kept_read(kept, nullptr, 0), TARNEL_ERROR_INPUT);  // no rows at all
  // 0xC3 opens a character of two bytes, and a line feed cannot be its second.
  const std::string bad_utf8 = "line\tword\xC3\n";
  EXPECT_EQ(tarnel_kept_read(kept, bad_utf8.data(), bad_utf8.size()), TARNEL_ERROR_UTF8);
  EXPECT_EQ(tarnel_kept_read(kept, nullptr, 3), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_kept_read(nullptr, no_header.data(), no_header.size()), TARNEL_ERROR_ARGUMENT);
  tarnel_string none{};
  EXPECT_EQ(tarnel_kept_problems(kept, nullptr), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_kept_problems(nullptr, &none), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(none.data, nullptr);
  tarnel_kept_free(kept);
  // Freeing NULL does nothing, so a caller need not check its handle first.
  tarnel_kept_free(nullptr);
}

// The problems a kept handle holds after rendering the story with it.
std::string problems_after_story(tarnel_kept* kept, const tarnel_stems* stems,
                                 tarnel_text_options options, std::string* out = nullptr) {
  // The options are a copy, so the caller's own keep their `kept` as it was and can still render
  // the text with every reading.
  options.kept = kept;
  const std::string text = render_all(file_text("examples/story.txt"), stems, options);
  if (out != nullptr) *out = text;
  // Must follow the rendering, which is what matches the rows. The text returned is empty when
  // there are no problems.
  return text_of_call([&](tarnel_string* b) { return tarnel_kept_problems(kept, b); });
}

// Goes on after the text it put in, so a replacement that contains `from` is not replaced again:
// "\n" to "\r\n" turns "a\nb" into "a\r\nb" and searches on from "b". `from` must not be empty, as
// it would match at every place.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Each variant of the same rows must give the same row count, no problems and the same rendered
// text as the rows as written.
TEST(CFormats, KeptRowsReadAsSpreadsheetsSaveThem) {
  const Stems list("examples/meanings.txt");
  // pst's row deleted and kun kept only as gəɲɟî on nêɲɟi, the TSV's last
  // row: a last row not read would leave kun with no reading.
  const std::string tsv = kept_rows(list.stems, [](const std::vector<std::string>& f) {
    return f[2] != "pst" && (f[2] != "kun" || (f[5] == gennji && f[6] == nennji));
  });
  // The search starts at size - 2 to step over the final line feed and find the one before the
  // last row. The cases without a final line feed prove something only if this row decides a word,
  // so the test stops if the story or list has changed.
  ASSERT_EQ(tsv.substr(tsv.rfind('\n', tsv.size() - 2) + 1),
            "2\t2\tkun\tkun\tk\u0259\u0263\t" + gennji + "\t" + nennji + "\t\tgo out\t\n");
  const long rows = static_cast<long>(lines_of(tsv).size()) - 1;
  const tarnel_text_options options = options_for(TARNEL_TEXT_INTERLINEAR);
  tarnel_kept* kept = tarnel_kept_new();
  ASSERT_GE(tarnel_kept_read(kept, tsv.data(), tsv.size()), 0);
  std::string want;
  EXPECT_EQ(problems_after_story(kept, list.stems, options, &want), "");
  // The rows choose: every reading, or the rows but the last, is another text.
  EXPECT_NE(want, render_all(file_text("examples/story.txt"), list.stems, options));
  // Rows without kun's only one. Reading them into the same handle replaces the earlier rows: if
  // they were added to, the text would not differ from `want`.
  const std::string all_but_last = tsv.substr(0, tsv.rfind('\n', tsv.size() - 2) + 1);
  ASSERT_GE(tarnel_kept_read(kept, all_but_last.data(), all_but_last.size()), 0);
  std::string without_last;
  (void)problems_after_story(kept, list.stems, options, &without_last);
  EXPECT_NE(want, without_last);

  const std::string bom = "\xEF\xBB\xBF";
  // Only the line feed goes; the row keeps the TAB before its empty note and so all its fields.
  const std::string no_last_lf = tsv.substr(0, tsv.size() - 1);
  // Each row now ends in CR LF. A CR taken into the last field would make the note "\r", and one
  // taken into the header would change the name of its last column.
  const std::string crlf = replaced(tsv, "\n", "\r\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"as written", tsv},
      {"a byte-order mark before the header", bom + tsv},
      {"CR LF line ends", crlf},
      {"no line feed after the last row", no_last_lf},
      {"CR LF and no line feed after the last row", crlf.substr(0, crlf.size() - 2)},
      {"a byte-order mark, CR LF and no line feed at the end",
       bom + crlf.substr(0, crlf.size() - 2)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    std::string reason(512, '\0');
    tarnel_buffer why{reason.data(), reason.size(), 0};
    // The count must be the same in every case, which shows that neither the missing line end nor
    // the byte-order mark costs or adds a row.
    ASSERT_EQ(tarnel_kept_read(kept, text.data(), text.size()), rows)
        << std::string(why.data, why.length);
    std::string out;
    EXPECT_EQ(problems_after_story(kept, list.stems, options, &out), "");
    EXPECT_EQ(out, want);
  }
  tarnel_kept_free(kept);
}

struct RowCase {
  std::string name;
  std::string row;      // put after the header, before the story's rows
  std::string problem;  // the problem of line 2, "" for none
};

// A row with a wrong number of fields is set aside and reported; the rows after it are still read
// and still choose.
TEST(CFormats, KeptRowsWithOtherFieldsThanTheHeaderAreProblemsNamingTheirLine) {
  const Stems list("examples/meanings.txt");
  const std::string tsv =
      kept_rows(list.stems, [](const std::vector<std::string>&) { return true; });
  const std::string header = tsv.substr(0, tsv.find('\n') + 1);
  const std::string first = lines_of(tsv).at(1);
  // Nine TABs make ten fields, the number that the expected reasons below name. A new column must
  // change them too.
  ASSERT_EQ(std::count(header.begin(), header.end(), '\t'), 9);
  // Each row is made from the first good one, so it differs in one thing: a TAB more makes 11
  // fields, two more 12, and the cut at the last TAB 9. In the last case there are still ten
  // fields, and the word number is what fails.
  const std::vector<RowCase> cases = {
      {"the row again", first + "\n", ""},
      {"a TAB after the last field", first + "\t\n", "line 2: 11 fields, where the header has 10"},
      {"a field more", first + "\tcomment\n", "line 2: 11 fields, where the header has 10"},
      {"two fields more, CR LF", first + "\ta\tb\r\n",
       "line 2: 12 fields, where the header has 10"},
      {"a field less", first.substr(0, first.rfind('\t')) + "\n",
       "line 2: 9 fields, where the header has 10"},
      {"a word that is no number", replaced(first, "1\t1\t", "1\tone\t") + "\n",
       "line 2: the line and word columns must be numbers from 1"},
  };
  tarnel_kept* kept = tarnel_kept_new();
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The row, then every row of the story once more: line 2 is the only
    // problem, and the story's rows still keep every reading.
    const std::string text = header + c.row + tsv.substr(header.size());
    ASSERT_GE(tarnel_kept_read(kept, text.data(), text.size()), 0);
    std::string out;
    const std::string problems =
        problems_after_story(kept, list.stems, options_for(TARNEL_TEXT_TSV), &out);
    if (c.problem.empty()) {
      // The same row twice: the second matches the reading the first did.
      EXPECT_EQ(problems, "");
    } else {
      EXPECT_EQ(problems, c.problem + "\n");
    }
    // The TSV comes back whole, header included: the bad row has neither removed a reading nor
    // added one.
    EXPECT_EQ(out, tsv);
  }
  tarnel_kept_free(kept);
}

// Looks inside the handle, through the library's own header, to see when the labels are made, and
// then checks that sharing one list does not change the output.
TEST(CFormats, InterlinearLabelsComeFromTheListsOwnCache) {
  const Stems list("examples/meanings.txt");
  const std::string story = file_text("examples/story.txt");
  const tarnel_text_options options = options_for(TARNEL_TEXT_INTERLINEAR);
  // Loading the list does not make the labels. This must be asked before the first rendering,
  // which does.
  EXPECT_FALSE(tarnel::data_of(list.stems->list).labels.made());
  const std::string alone = render_all(story, list.stems, options);
  EXPECT_EQ(alone, file_text("tests/glossing/formats/story.interlinear"));
  // Made once, by the first line that needed a label, and kept in the handle.
  EXPECT_TRUE(tarnel::data_of(list.stems->list).labels.made());
  {
    // Another writer holds the list's cache: this one makes its own.
    const std::lock_guard<std::mutex> held(tarnel::data_of(list.stems->list).labels_in_use);
    // The lock is held by this same thread, so a renderer that waited for it would hang here. It
    // has to go on without the cache and still give the same bytes. The scope ends the lock before
    // the threads start.
    EXPECT_EQ(render_all(story, list.stems, options), alone);
  }
  // Writers on many threads at once, one list between them.
  std::vector<std::string> outs(4);
  // Each thread appends to its own string, and `outs` has its full size before the first thread
  // starts, so the references they hold stay valid. What they share is the list, which they only
  // read through its const pointer.
  std::vector<std::thread> writers;
  for (std::string& out : outs)
    writers.emplace_back([&] {
      // Many rounds make it likely that two threads want the cache at the same moment.
      for (int i = 0; i < 25; ++i) out += render_all(story, list.stems, options);
    });
  // The strings may be read only once their threads have ended.
  for (std::thread& writer : writers) writer.join();
  std::string want;
  for (int i = 0; i < 25; ++i) want += alone;
  for (const std::string& out : outs) EXPECT_EQ(out, want);
}

TEST(CFormats, FormatNames) {
  for (const auto& [format, name] : formats)
    EXPECT_EQ(tarnel_text_format_from_name(name.data(), name.size()), format);
  // Names match exactly: another case, a trailing space or a trailing line feed is no name, and
  // neither is the empty one.
  for (const std::string name : {"", "GB4E", "gb4e ", "latex", "interlinear\n"})
    EXPECT_EQ(tarnel_text_format_from_name(name.data(), name.size()), -1) << name;
  EXPECT_EQ(tarnel_text_format_from_name(nullptr, 4), -1);
}

// One call with a single thing wrong. Pointers and lengths are kept apart so that a case can pass
// NULL with a length, or bytes that are not valid text.
struct BadRender {
  std::string what;
  const char* line;
  std::size_t length;
  const char* translation;
  std::size_t translation_length;
  tarnel_text_options options;
  long status;
  // The words for the same inputs, asked for in a separate call.
  std::string reason;  // what tarnel_text_problem says
};

TEST(CFormats, BadInputIsAnErrorWithNothingWritten) {
  // Puts the two fields that most cases vary on top of usable options. Only the pointer to the
  // language is stored, so the string behind it must live as long as the options.
  const auto with = [](int format, int translations, const char* language = nullptr) {
    tarnel_text_options options = options_for(format);
    options.translations = translations;
    options.translation_language = language;
    return options;
  };
  // A named string, because the options keep the pointer from c_str() until the loop below. Its
  // 100 bytes are over the limit of 35 characters.
  const std::string long_code(100, 'a');
  // The status says which input is at fault: a line or translation that is not UTF-8 gives
  // TARNEL_ERROR_UTF8, but a language code that is not gives TARNEL_ERROR_ARGUMENT, since it
  // belongs to the options. A TAB in the line is refused only with translations on, where it would
  // separate the two.
  const std::vector<BadRender> cases = {
      {"bad UTF-8 in the line", "ta\xC3", 3, nullptr, 0, with(TARNEL_TEXT_GB4E, 0),
       TARNEL_ERROR_UTF8, "the line is not valid UTF-8"},
      {"a lone surrogate", "\xED\xA0\x80", 3, nullptr, 0, with(TARNEL_TEXT_CONLLU, 0),
       TARNEL_ERROR_UTF8, "the line is not valid UTF-8"},
      {"bad UTF-8 in the translation", "ta", 2, "\xFF", 1, with(TARNEL_TEXT_TOOLBOX, 1),
       TARNEL_ERROR_UTF8, "the translation is not valid UTF-8"},
      {"a NULL line with a length", nullptr, 2, nullptr, 0, with(TARNEL_TEXT_TSV, 0),
       TARNEL_ERROR_ARGUMENT, "the line is NULL with a length of 2 bytes"},
      {"a NULL translation with a length", "ta", 2, nullptr, 5, with(TARNEL_TEXT_TSV, 1),
       TARNEL_ERROR_ARGUMENT, "the translation is NULL with a length of 5 bytes"},
      {"a LF in the line", "ta\nkun", 6, nullptr, 0, with(TARNEL_TEXT_EXPEX, 0),
       TARNEL_ERROR_ARGUMENT, "the line holds a line feed"},
      {"a translation without translations", "ta", 2, "go", 2, with(TARNEL_TEXT_GB4E, 0),
       TARNEL_ERROR_ARGUMENT, "a translation needs lines that carry translations"},
      {"a TAB in the translation", "ta", 2, "a\tb", 3, with(TARNEL_TEXT_TSV, 1),
       TARNEL_ERROR_ARGUMENT, "a translation cannot hold a TAB or a line feed"},
      {"a TAB in a line with translations", "ta\tkun", 6, nullptr, 0, with(TARNEL_TEXT_GB4E, 1),
       TARNEL_ERROR_ARGUMENT, "a line with a translation holds no TAB: it would end at the TAB"},
      {"format -1", "ta", 2, nullptr, 0, with(-1, 0), TARNEL_ERROR_ARGUMENT,
       "the format is a number from 0 (interlinear) to 6 (FLExText), not -1"},
      {"format 7", "ta", 2, nullptr, 0, with(7, 0), TARNEL_ERROR_ARGUMENT,
       "the format is a number from 0 (interlinear) to 6 (FLExText), not 7"},
      {"a bad language code", "ta", 2, nullptr, 0, with(TARNEL_TEXT_CONLLU, 0, "e n"),
       TARNEL_ERROR_ARGUMENT,
       "the translation language is a code such as en or pt-BR (letters, digits and hyphens), "
       "not \"e n\""},
      {"an empty language code", "ta", 2, nullptr, 0, with(TARNEL_TEXT_CONLLU, 0, ""),
       TARNEL_ERROR_ARGUMENT,
       "the translation language is a code such as en or pt-BR (letters, digits and hyphens), "
       "not \"\""},
      {"a language code with a letter not ASCII", "ta", 2, nullptr, 0,
       with(TARNEL_TEXT_TSV, 0, "\xC3\xA9"), TARNEL_ERROR_ARGUMENT,
       "the translation language is a code such as en or pt-BR (letters, digits and hyphens), "
       "not \"\xC3\xA9\""},
      {"a language code that is not UTF-8", "ta", 2, nullptr, 0,
       with(TARNEL_TEXT_CONLLU, 0, "e\xFF"), TARNEL_ERROR_ARGUMENT,
       "the translation language is not valid UTF-8"},
      {"a long language code", "ta", 2, nullptr, 0, with(TARNEL_TEXT_CONLLU, 0, long_code.c_str()),
       TARNEL_ERROR_ARGUMENT,
       "the translation language is a code such as en or pt-BR, of at most 35 characters, not a "
       "text of 100 bytes"},
  };
  for (const BadRender& c : cases) {
    // New for each case, so that data still NULL afterwards means this call made nothing.
    tarnel_string out{};
    EXPECT_EQ(tarnel_text_render(c.line, c.length, 1, c.translation, c.translation_length, nullptr,
                                 &c.options, &out),
              c.status)
        << c.what;
    EXPECT_EQ(out.data, nullptr) << c.what;
    // The reason, from the same inputs.
    long problem = 0;
    // Puts the same inputs to tarnel_text_problem, which makes no string: its words come through
    // the error channel, so the lambda takes no argument.
    EXPECT_EQ(text_of_call(
                  [&]() {
                    return static_cast<long>(tarnel_text_problem(
                        &c.options, c.line, c.length, c.translation, c.translation_length));
                  },
                  &problem),
              c.reason)
        << c.what;
    // The same status whatever the cause, unlike the rendering's: a caller tells the causes apart
    // by the reason.
    EXPECT_EQ(problem, TARNEL_ERROR_INPUT) << c.what;
  }
  // Usable inputs have no problem, and leave the error channel empty.
  const tarnel_text_options conllu_fr = with(TARNEL_TEXT_CONLLU, 1, "fr");
  EXPECT_EQ(tarnel_text_problem(nullptr, nullptr, 0, nullptr, 0), TARNEL_ERROR_INPUT);
  // The call before it failed and left a reason, so an empty channel afterwards shows that this
  // call cleared it.
  EXPECT_EQ(tarnel_text_problem(&conllu_fr, "ta", 2, "go", 2), 0);
  EXPECT_EQ(std::string(tarnel_error_last()), "");
  // NULL with length 0 is an empty line and no translation, which is usable.
  EXPECT_EQ(tarnel_text_problem(&conllu_fr, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(tarnel_text_problem(nullptr, nullptr, 0, nullptr, 0), TARNEL_ERROR_INPUT);
  EXPECT_EQ(std::string(tarnel_error_last()), "no options were given");
  // Options not made from the initializer (zeroed, or of a later layout)
  // are refused, with the version they carry.
  for (const unsigned version : {0u, 2u}) {
    // Good in all but the version, so that the version alone is the cause.
    tarnel_text_options other = options_for(TARNEL_TEXT_GB4E);
    other.version = version;
    EXPECT_EQ(tarnel_text_problem(&other, "ta", 2, nullptr, 0), TARNEL_ERROR_INPUT);
    EXPECT_EQ(std::string(tarnel_error_last()),
              "the options are of version " + std::to_string(version) +
                  ", where this library reads version 1 (start from TARNEL_TEXT_OPTIONS_INIT)");
    // Header and rendering make the same check themselves: a caller who skips tarnel_text_problem
    // is still refused, with TARNEL_ERROR_ARGUMENT.
    tarnel_string nothing{};
    EXPECT_EQ(tarnel_text_header(&other, nullptr, &nothing), TARNEL_ERROR_ARGUMENT);
    EXPECT_EQ(tarnel_text_render("ta", 2, 1, nullptr, 0, nullptr, &other, &nothing),
              TARNEL_ERROR_ARGUMENT);
  }
  const tarnel_text_options good = options_for(TARNEL_TEXT_GB4E);
  tarnel_string made{};
  EXPECT_EQ(tarnel_text_render("ta", 2, 1, nullptr, 0, nullptr, &good, nullptr),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_text_render("ta", 2, 1, nullptr, 0, nullptr, nullptr, &made),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(made.data, nullptr);
  // The two numbers just outside the range 0 to 6, and one far from it.
  for (const int format : {-1, 7, 1000}) {
    const tarnel_text_options bad = options_for(format);
    tarnel_string none{};
    EXPECT_EQ(tarnel_text_header(&bad, nullptr, &none), TARNEL_ERROR_ARGUMENT);
    EXPECT_EQ(tarnel_text_footer(&bad, &none), TARNEL_ERROR_ARGUMENT);
    EXPECT_EQ(tarnel_form_render(format, "ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(),
                                 nullptr, 0, &none),
              TARNEL_ERROR_ARGUMENT);
  }
  tarnel_string none{};
  EXPECT_EQ(tarnel_text_header(nullptr, nullptr, &none), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_text_footer(nullptr, &none), TARNEL_ERROR_ARGUMENT);
  // Only the LaTeX formats make a form's example.
  for (const int format :
       {TARNEL_TEXT_INTERLINEAR, TARNEL_TEXT_TSV, TARNEL_TEXT_TOOLBOX, TARNEL_TEXT_CONLLU})
    EXPECT_EQ(tarnel_form_render(format, "ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(),
                                 nullptr, 0, &none),
              TARNEL_ERROR_ARGUMENT);
}

// Checks the whole text of both LaTeX formats, then the outcomes that make none.
TEST(CFormats, AFormAsALatexExample) {
  long status = 0;
  const auto example = [&](int format, const std::string& stem, const std::string& agent,
                           const std::string& patient, const std::string& prefix) {
    return text_of_call(
        [&](tarnel_string* b) {
          return static_cast<long>(
              tarnel_form_render(format, stem.data(), stem.size(), agent.data(), agent.size(),
                                 patient.data(), patient.size(), prefix.data(), prefix.size(), b));
        },
        &status);
  };
  // ŋô acting on cə̂ with næ: "I see him" of the story.
  EXPECT_EQ(example(TARNEL_TEXT_GB4E, "ta", ngo, ce, nae),
            "\\begin{exe}\n\\ex\n\\glll n\u00E6t\u0251\u014B\\\\\n      "
            "n\u00E6-t-\u0251\u014B\\\\\n      ORI-ta-1>3\\\\\n\\end{exe}\n\n");
  // Success is the outcome TARNEL_FORM; a pair with no form gives another outcome, as below. No
  // meaning is passed, so the gloss line carries the stem itself, "ta".
  EXPECT_EQ(status, TARNEL_FORM);
  EXPECT_EQ(example(TARNEL_TEXT_EXPEX, "ta", ngo, ce, nae),
            "\\ex\n\\begingl\n\\gla n\u00E6t\u0251\u014B//\n\\glb n\u00E6-t-\u0251\u014B//\n"
            "\\glc ORI-ta-1>3//\n\\endgl\n\\xe\n\n");
  // No pairing of a person with itself: a message, and no example.
  tarnel_string out{};
  EXPECT_EQ(tarnel_form_render(TARNEL_TEXT_GB4E, "ta", 2, ngo.data(), ngo.size(), ngo.data(),
                               ngo.size(), nullptr, 0, &out),
            TARNEL_NO_PAIRING);
  EXPECT_EQ(out.data, nullptr);
  EXPECT_EQ(out.length, 0u);
  // The stem ends within a character: 0xC3 needs a second byte.
  EXPECT_EQ(tarnel_form_render(TARNEL_TEXT_GB4E, "t\xC3", 2, ngo.data(), ngo.size(), ce.data(),
                               ce.size(), nullptr, 0, &out),
            TARNEL_ERROR_UTF8);
  EXPECT_EQ(tarnel_form_render(TARNEL_TEXT_GB4E, nullptr, 2, ngo.data(), ngo.size(), ce.data(),
                               ce.size(), nullptr, 0, &out),
            TARNEL_ERROR_ARGUMENT);
}

// FLExText's footer counts the words each line left undecided: the caller
// adds up what tarnel_text_render gives and hands the sum to the footer.
std::string render_flextext(const std::string& text, const tarnel_stems* stems,
                            tarnel_text_options options) {
  // `options` is this function's own copy, so the sum added up below starts from the caller's
  // value and does not reach the caller.
  std::string out = text_of_call(
      [&](tarnel_string* b) { return static_cast<long>(tarnel_text_header(&options, stems, b)); });
  std::size_t number = 0;
  for (const std::string& line : lines_of(text)) {
    // npos stands both for a line without a TAB and for options without translations. In either
    // case substr(0, npos) takes the whole line as the body, and NULL is passed as the
    // translation.
    const std::size_t tab = options.translations != 0 ? line.find('\t') : std::string::npos;
    const std::string body = line.substr(0, tab);
    const std::string translation = tab == std::string::npos ? "" : line.substr(tab + 1);
    ++number;
    long status = 0;
    out += text_of_call(
        [&](tarnel_string* b) {
          return tarnel_text_render(body.data(), body.size(), number,
                                    tab == std::string::npos ? nullptr : translation.data(),
                                    translation.size(), stems, &options, b);
        },
        &status);
    EXPECT_GE(status, 0);
    // Added line by line, and complete only after the last one, so the footer has to come after
    // the loop.
    options.undecided += static_cast<std::size_t>(status);
  }
  out += text_of_call(
      [&](tarnel_string* b) { return static_cast<long>(tarnel_text_footer(&options, b)); });
  return out;
}

// The same options object goes through all three renderings, gaining translations and then
// languages. Because render_flextext works on a copy, no count is carried from one text to the
// next.
TEST(CFormats, FlextextIsTheCommandLinesWithItsCountAndLanguages) {
  const Stems list("examples/meanings.txt");
  const std::string dir = "tests/glossing/formats/";
  tarnel_text_options options = options_for(TARNEL_TEXT_FLEXTEXT);
  EXPECT_EQ(render_flextext(file_text("examples/story.txt"), list.stems, options),
            file_text(dir + "story.flextext"));
  options.translations = 1;
  EXPECT_EQ(render_flextext(file_text(dir + "hostile_flextext.txt"), list.stems, options),
            file_text(dir + "hostile.flextext"));
  // Three different codes, for the text, its glosses and its translations, so that two of them
  // exchanged in the output would show.
  options.language = "tnl";
  options.gloss_language = "fr";
  options.translation_language = "de";
  EXPECT_EQ(render_flextext(file_text(dir + "story_translated.txt"), list.stems, options),
            file_text(dir + "languages.flextext"));
  tarnel_string none{};
  // The spaces make it no code. The header, the first call of a rendering, already refuses it.
  options.language = "not a code";
  EXPECT_EQ(tarnel_text_header(&options, list.stems, &none), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_text_format_from_name("flextext", 8), TARNEL_TEXT_FLEXTEXT);
}

TEST(CStems, ReadingALiftLexiconCountsItsRefusals) {
  std::vector<std::string> refused;
  // Captures nothing, so that it converts to the plain function pointer the C call takes; the
  // vector reaches it through `context`.
  const auto on_refused = [](void* context, size_t line, const char* reason, size_t length) {
    static_cast<std::vector<std::string>*>(context)->push_back(std::to_string(line) + ": " +
                                                               std::string(reason, length));
  };
  tarnel_stems* stems = tarnel_stems_new();
  const std::string path = source_dir + "/tests/glossing/lift/lexicon.lift";
  // Each refusal with its line, and the stems kept with their French
  // meanings glossing a line, are the parity table's (lift: v4); here, the
  // count the call gives, one a refusal.
  EXPECT_EQ(
      tarnel_stems_load_lift(stems, path.c_str(), 0, "tnl", "fr", "Verb", on_refused, &refused), 4);
  // One callback for each refusal counted.
  EXPECT_EQ(refused.size(), 4u);
  tarnel_stems_free(stems);
}

// What a lexicon given from memory in pieces of `piece` bytes gives: the
// entries kept as stem list lines, then each refused as "N: reason".
std::string lift_from_memory(const std::string& document, std::size_t piece, tarnel_stems* stems,
                             const char* language, const char* gloss_language,
                             const char* category) {
  // The lift writes the stems it keeps into the caller's list, which the caller still owns and
  // frees; only the lift itself is freed here.
  tarnel_lift* lift = tarnel_lift_new(stems, 0, language, gloss_language, category);
  std::string kept, refused;
  for (std::size_t at = 0;; at += piece) {
    // With 10 bytes in pieces of 7 the sizes are 7 and 3, and the second is marked last. A
    // document of 14 ends with its second piece, with no empty one after it. An empty document is
    // fed once, with size 0 and marked last. `piece` must be above 0, or the loop would not move
    // on.
    const std::size_t size = at >= document.size() ? 0 : std::min(piece, document.size() - at);
    const bool last = at + size >= document.size();
    const long status = tarnel_lift_feed(lift, document.data() + at, size, last ? 1 : 0);
    EXPECT_GE(status, 0);
    std::size_t length = 0;
    // Asked for after each feed and joined up here, as it gives the entries of that feed and not
    // those of earlier ones.
    const char* lines = tarnel_lift_kept(lift, &length);
    kept.append(lines, length);
    std::size_t line = 0;
    for (std::size_t i = 0; const char* reason = tarnel_lift_refused(lift, i, &line); ++i)
      refused += std::to_string(line) + ": " + reason + "\n";
    // The status is the number refused in this feed, so their indexes run from 0 to status - 1,
    // and the next one gives NULL. Passing NULL for the line is allowed.
    EXPECT_EQ(tarnel_lift_refused(lift, static_cast<std::size_t>(status), nullptr), nullptr);
    if (last) break;
  }
  tarnel_lift_free(lift);
  // All kept entries come before all refusals, so the result does not depend on where the pieces
  // were cut.
  return kept + refused;
}

TEST(CStems, ALiftLexiconFromMemoryInAnyPiecesIsReadAsTheFileIs) {
  const std::string path = source_dir + "/tests/glossing/lift/lexicon.lift";
  const std::string document = file_text("tests/glossing/lift/lexicon.lift");
  std::string from_file;
  const auto on_refused = [](void* context, size_t line, const char* reason, size_t length) {
    *static_cast<std::string*>(context) +=
        std::to_string(line) + ": " + std::string(reason, length) + "\n";
  };
  tarnel_stems* file_stems = tarnel_stems_new();
  EXPECT_EQ(tarnel_stems_load_lift(file_stems, path.c_str(), 0, "tnl", nullptr, "Verb", on_refused,
                                   &from_file),
            4);
  const std::string kept = "ta\tsee; look at\nk\u0259\u0263\tgo out\ntap\thit\n";
  // Pieces of one byte cut through tags and through letters such as ə, which is two bytes, so the
  // lift has to carry unfinished input from one feed to the next.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
    tarnel_stems* stems = tarnel_stems_new();
    EXPECT_EQ(lift_from_memory(document, piece, stems, "tnl", nullptr, "Verb"), kept + from_file)
        << "pieces of " << piece << " bytes";
    // Both ways must also leave the same number of stems in the list itself, not only give the
    // same lines.
    EXPECT_EQ(tarnel_stems_count(stems), tarnel_stems_count(file_stems));
    tarnel_stems_free(stems);
  }
  tarnel_stems_free(file_stems);
  // A document that declares entities is stopped at the declaration, once.
  tarnel_stems* stems = tarnel_stems_new();
  const std::string expanding =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lift [<!ENTITY a \"aaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;\">]>\n<lift><entry id=\"x\"><lexical-unit><form "
      "lang=\"tnl\"><text>&b;</text></form></lexical-unit></entry></lift>\n";
  // The feeding goes on in pieces of 5 after the refusal; the later pieces must add no second
  // refusal and no entry.
  const std::string read = lift_from_memory(expanding, 5, stems, nullptr, nullptr, nullptr);
  EXPECT_EQ(read.rfind("2: entity declarations are refused", 0), 0u) << read;
  EXPECT_EQ(std::count(read.begin(), read.end(), '\n'), 1) << read;
  EXPECT_EQ(tarnel_stems_count(stems), 0u);
  tarnel_stems_free(stems);
  // A list is a lexicon by its name or its first bytes, as a file is.
  const auto is_lift = [](std::string_view name, std::string_view first) {
    return tarnel_stems_is_lift(name.data(), name.size(), first.data(), first.size());
  };
  // A byte-order mark and white space before the first tag are passed over.
  EXPECT_EQ(is_lift("", "\xEF\xBB\xBF \r\n<lift version=\"0.13\">"), 1);
  EXPECT_EQ(is_lift("", "<?xml version=\"1.0\"?>"), 1);
  // The ending of the name is enough, in capitals too, even where the first bytes are those of a
  // plain list.
  EXPECT_EQ(is_lift("verbs.LIFT", "ta\tsee\n"), 1);
  EXPECT_EQ(is_lift("verbs.txt", "ta\tsee\n"), 0);
  EXPECT_EQ(tarnel_stems_is_lift(nullptr, 1, "", 0), TARNEL_ERROR_ARGUMENT);
  // Without a list to fill there is no handle to feed.
  EXPECT_EQ(tarnel_lift_new(nullptr, 0, nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace tarnel
