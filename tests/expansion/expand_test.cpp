/*
 * Checks ExpandConverter, which turns each stem line into the rows of all its forms, against
 * BatchConverter given the same choices one by one. The helper batch_form_rows builds that
 * expectation by listing the menu numbers and trimming the batch output. One test spells out a row
 * in full, so the comparison does not rest on batch alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <tarnel/batch.hpp>
#include <tarnel/expand.hpp>
#include <vector>

#include "tests/engine/forms.h"
#include "tests/support/recording_output.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// Stems that reach every rule: each vowel class, the əɣ rule and its edge,
// no vowel, a combining mark after the last vowel, a non-BMP letter.
const std::vector<std::string> stems = {
    "ta",     "k\u0259\u0263", "s\u0259", "pst",       "\u014Bgotal\u0251", "me",
    "pi",     "\u0259\u0263",  "t\u00E6", "to\u0302p", "\U0001D51Eu",       "k\u0259\u0263 ",
    "b\u0251"};

// The form rows --batch gives for every agent, patient and prefix of the
// menus, in menu order, cut to stem, agent, patient, prefix and form.
std::string batch_form_rows(const std::string& stem, const std::vector<std::size_t>& prefixes) {
  // Order matters, since the texts are compared whole: the agent changes slowest and the prefix
  // fastest. One stem with all eight prefixes makes 13 * 13 * 8 = 1352 lines.
  std::string input;
  for (std::size_t a = 1; a <= 13; ++a)
    for (std::size_t p = 1; p <= 13; ++p)
      for (std::size_t x : prefixes)
        input += stem + "\t" + std::to_string(a) + "\t" + std::to_string(p) + "\t" +
                 std::to_string(x) + "\n";
  BatchConverter batch;
  const RecordingOutput sink = convert_in_pieces(batch, input, input.size());
  EXPECT_EQ(sink.errors, "");

  std::string rows;
  std::size_t start = 0;
  // Relies on every row ending in LF, as end + 1 is where the next row starts.
  while (start < sink.out.size()) {
    const std::size_t end = sink.out.find('\n', start);
    const std::string row = sink.out.substr(start, end - start);
    const std::size_t message_tab = row.rfind('\t');
    const std::size_t form_tab = row.rfind('\t', message_tab - 1);
    // The last two TABs enclose the form, so when they are adjacent there is none and the row is
    // dropped. Otherwise the cut at the last TAB takes off the empty message column.
    if (message_tab != form_tab + 1) rows += row.substr(0, message_tab) + "\n";  // a form
    start = end + 1;
  }
  return rows;
}

TEST(Expand, EqualsTheFormRowsOfBatchRowForRow) {
  std::string input, expected;
  for (const std::string& stem : stems) {
    // CRLF line ends, so a CR left on the stem would show in every row. The stem with a final
    // space must keep it.
    input += stem + "\r\n";
    expected += batch_form_rows(stem, {1, 2, 3, 4, 5, 6, 7, 8});
  }
  for (std::size_t piece : {input.size(), std::size_t{3}}) {
    ExpandConverter expand;
    const RecordingOutput sink = convert_in_pieces(expand, input, piece);
    EXPECT_EQ(sink.errors, "");
    EXPECT_TRUE(sink.out == expected) << "fed " << piece << " bytes at a time; " << sink.out.size()
                                      << " bytes, " << expected.size() << " expected";
    EXPECT_FALSE(expand.had_bad_rows());
  }
}

TEST(Expand, OnePrefixOnly) {
  ExpandConverter expand(Choice{4, ke});
  const RecordingOutput sink = convert_in_pieces(expand, "ta\nk\u0259\u0263\n", 100);
  EXPECT_TRUE(sink.out == batch_form_rows("ta", {4}) + batch_form_rows("k\u0259\u0263", {4}));
  EXPECT_NE(sink.out.find("ta\t" + ngo + "\t" + ce + "\t" + ke + "\tk\u0259t\u0251\u014B\n"),
            std::string::npos);
}

TEST(Expand, BadLinesAreReportedInPlaceAndSkipped) {
  const std::string over(max_line_bytes + 1, 'a');
  ExpandConverter expand(Choice{0, ""});
  const RecordingOutput sink =
      convert_in_pieces(expand, "\xEF\xBB\xBFpst\n\nb\xFFt\n" + over + "\nta\tx\ty\npst", 4096);
  // The empty prefix choice gives the rows that batch gives for prefix number 1.
  const std::string pst = batch_form_rows("pst", {1});
  EXPECT_EQ(sink.merged,
            pst +
                "! line 3: stem is not valid UTF-8 (byte 2)\n"
                "! line 4: longer than 1048576 bytes; skipped\n"
                "! line 5: a meaning cannot hold a TAB: its rows would have more fields\n" +
                pst);
  EXPECT_TRUE(expand.had_bad_rows());
}

}  // namespace
}  // namespace tarnel
