#include "cli/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utf8.h"
#include "tests/engine/forms.h"

namespace tarnel::cli {
namespace {

using namespace tarnel::testing;

struct Converted {
  std::string out, errors;
  bool bad;
};

// Feeds the input in pieces of `piece` bytes, so lines split anywhere.
Converted convert(const std::string& input, std::size_t piece) {
  BatchConverter converter;
  Converted result;
  for (std::size_t at = 0; at < input.size(); at += piece)
    converter.feed(std::string_view(input).substr(at, piece), result.out, result.errors);
  converter.finish(result.out, result.errors);
  result.bad = converter.had_bad_rows();
  return result;
}

const std::string input = "ta\t" + ngo + "\t" + ce + "\t" + nae +
                          "\r\n"  // line 1, CRLF
                          "\n"    // line 2, blank
                          "\r\n"  // line 3, blank from Windows
                          "k\u0259\u0263\t" +
                          ngene + "\t" + ce +
                          "\n"  // line 4, no rhyme
                          "bad\xFF\t" +
                          ngo + "\t" + ce +
                          "\n"               // line 5, invalid UTF-8
                          "two\tfields\n"    // line 6
                          "a\tb\tc\td\te\n"  // line 7, five fields
                          "\t" +
                          ce + "\t" + ce +
                          "\n"  // line 8, empty stem
                          "ta\t" +
                          ngo + "\t" + ngo +
                          "\t\n"  // line 9, empty prefix given
                          "t\u0251\t" +
                          ngi + "\t" + ce;  // line 10, no final LF

const std::string expected_out = "ta\t" + ngo + "\t" + ce + "\t" + nae +
                                 "\tn\u00E6t\u0251\u014B\t\n"
                                 "k\u0259\u0263\t" +
                                 ngene + "\t" + ce +
                                 "\t\t\tNo form for this stem\n"
                                 "\t" +
                                 ce + "\t" + ce +
                                 "\t\t\tPlease enter a verb stem\n"
                                 "ta\t" +
                                 ngo + "\t" + ngo +
                                 "\t\t\tAre you fucking kidding me?\n"
                                 "t\u0251\t" +
                                 ngi + "\t" + ce + "\t\tt\u00E6j\t\n";

const std::string expected_errors =
    "tarnel-forms: line 5: invalid UTF-8 in the stem field at byte 4\n"
    "tarnel-forms: line 6: expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), "
    "found 2\n"
    "tarnel-forms: line 7: expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), "
    "found 5\n";

TEST(Batch, RowsInOrderBadRowsReportedAndSkipped) {
  for (std::size_t piece : {input.size(), std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
    const Converted result = convert(input, piece);
    EXPECT_EQ(result.out, expected_out) << "fed " << piece << " bytes at a time";
    EXPECT_EQ(result.errors, expected_errors) << "fed " << piece << " bytes at a time";
    EXPECT_TRUE(result.bad);
  }
}

TEST(Batch, CleanInputHasNoBadRows) {
  const Converted result = convert("ta\t" + ngo + "\t" + ce + "\n\n", 3);
  EXPECT_EQ(result.out, "ta\t" + ngo + "\t" + ce + "\t\tt\u0251\u014B\t\n");
  EXPECT_EQ(result.errors, "");
  EXPECT_FALSE(result.bad);
}

TEST(Batch, ReadRow) {
  struct Case {
    std::string line;
    std::string fields_or_reason;  // the four fields joined by '|', or the reason
  };
  const std::vector<Case> cases = {
      {"a\tb\tc\td\r", "a|b|c|d"},
      {"a\tb\tc", "a|b|c|"},
      {"a\tb\tc\t", "a|b|c|"},
      {"a\tb\tc\td\r\r", "a|b|c|d\r"},  // only one CR is a line end
      {"\t\t", "|||"},
      {"a \t b\tc ", "a | b|c |"},  // spaces are text
      {"a\t\xC3\tc", "invalid UTF-8 in the agent field at byte 1"},
      {"a\tb\tc\t\xED\xA0\x80", "invalid UTF-8 in the prefix field at byte 1"},
      {"   ", "expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found 1"},
  };
  BatchRow row;  // reused, as the converter does: nothing may leak between rows
  for (const Case& c : cases) {
    std::string got;
    if (const auto reason = read_row(c.line, row)) {
      got = *reason;
    } else {
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(encode_utf8(row.texts.at(i)), row.bytes.at(i)) << "line: " << c.line;
        got += std::string(row.bytes.at(i)) + (i < 3 ? "|" : "");
      }
    }
    EXPECT_EQ(got, c.fields_or_reason) << "line: " << c.line;
  }
}

}  // namespace
}  // namespace tarnel::cli
