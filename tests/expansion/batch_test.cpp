/*
 * Feeds tab-separated rows to BatchConverter and compares what comes out, good rows and error
 * lines alike. The converter tests pass their text through convert_in_pieces and check the
 * RecordingOutput: merged holds both streams in order with "! " before an error, while out and
 * errors hold them apart. A converter carries its line count and bad-row flag from piece to piece,
 * so each input gets a new one. The last test calls read_row directly, with no converter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tarnel/batch.hpp>
#include <vector>

#include "tests/engine/forms.h"
#include "tests/support/recording_output.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// The message column of a row whose agent and patient make no pairing, such as ŋô on itself. Such
// a row still goes out, with an empty form, and does not count as a bad row.
const std::string no_pairing = "Are you fucking kidding me?";

// One row in, what comes out: "! reason" for an error line.
struct Case {
  const char* name;
  // Held without its LF, which expect_rows adds; a CR in it stays part of the input.
  std::string line;
  std::string result;
};

void expect_rows(const std::vector<Case>& cases, bool as_typed) {
  for (const Case& c : cases) {
    BatchConverter converter(as_typed);
    const RecordingOutput sink = convert_in_pieces(converter, c.line + "\n", 1 << 20);
    EXPECT_EQ(sink.merged, c.result + "\n") << c.name;
    // The "! " that starts an expected result also decides the flag: a row with only a message,
    // such as "No form for this stem", must leave it false.
    EXPECT_EQ(converter.had_bad_rows(), c.result.starts_with("! ")) << c.name;
  }
}

// A row comes out as six columns: stem, agent, patient, prefix, form, message. Form and message
// are never both filled here. Menu numbers count from 1, and prefix 1 is the empty one, so "ta 8 1
// 1" shows an empty prefix column.
TEST(Batch, RowsByTextAndByNumber) {
  expect_rows(
      {
          {"texts", "ta\t" + ngo + "\t" + ce + "\t" + nae,
           "ta\t" + ngo + "\t" + ce + "\t" + nae + "\tn\u00E6t\u0251\u014B\t"},
          {"numbers show as the chosen forms", "ta\t1\t8\t3",
           "ta\t" + ngo + "\t" + ce + "\t" + nae + "\tn\u00E6t\u0251\u014B\t"},
          {"leading zeros", "ta\t01\t008", "ta\t" + ngo + "\t" + ce + "\t\tt\u0251\u014B\t"},
          {"prefix 1 is none", "ta\t8\t1\t1", "ta\t" + ce + "\t" + ngo + "\t\tut\u0251\u014B\t"},
          {"empty prefix field", "ta\t" + ngo + "\t" + ngo + "\t",
           "ta\t" + ngo + "\t" + ngo + "\t\t\t" + no_pairing},
          {"no rhyme", "k\u0259\u0263\t2\t8",
           "k\u0259\u0263\t" + ngene + "\t" + ce + "\t\t\tNo form for this stem"},
          {"empty stem", "\t8\t8", "\t" + ce + "\t" + ce + "\t\t\tPlease enter a verb stem"},
          {"spaces in a stem are text", " ta \t5\t8", " ta \t" + nu + "\t" + ce + "\t\t tan\t"},
          {"only one CR is a line end", "ta\t1\t8\t\r\r",
           "! line 1: prefix field \"\\r\" (U+000D) is not a prefix (see --list; --as-typed takes "
           "it as typed)"},
      },
      false);
}

// Byte numbers count from 1 within the field, not the line: "bad\xFF" fails at byte 4, while the
// lone \xC3 of the agent field is byte 1 although two bytes of the line precede it. \xED\xA0\x80
// would encode a surrogate, which UTF-8 forbids.
TEST(Batch, BadRowsNameTheFieldAndTheCause) {
  expect_rows(
      {
          {"two fields", "two\tfields",
           "! line 1: expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found "
           "2"},
          {"five fields", "a\tb\tc\td\te",
           "! line 1: expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found "
           "5"},
          {"invalid stem", "bad\xFF\t1\t8", "! line 1: stem field is not valid UTF-8 (byte 4)"},
          {"invalid agent", "a\t\xC3\t8", "! line 1: agent field is not valid UTF-8 (byte 1)"},
          {"surrogate prefix", "a\t1\t8\t\xED\xA0\x80",
           "! line 1: prefix field is not valid UTF-8 (byte 1)"},
          {"precomposed agent, with the entry it was meant to be", "ta\t\u014B\u00F4\t8",
           "! line 1: agent field \"\u014B\u00F4\" (U+014B U+00F4) is not an argument form; did "
           "you "
           "mean 1, \"" +
               ngo + "\" (U+014B U+006F U+0302)? (see --list; --as-typed takes it as typed)"},
          {"patient without its mark", "ta\t1\tc\u0259",
           "! line 1: patient field \"c\u0259\" (U+0063 U+0259) is not an argument form (see "
           "--list; "
           "--as-typed takes it as typed)"},
          {"unknown prefix", "ta\t1\t8\tnae",
           "! line 1: prefix field \"nae\" (U+006E U+0061 U+0065) is not a prefix (see --list; "
           "--as-typed takes it as typed)"},
          {"number out of range", "ta\t14\t8",
           "! line 1: agent field number must be 1 to 13 (see --list), not 14"},
          {"prefix number 0", "ta\t1\t8\t0",
           "! line 1: prefix field number must be 1 to 8 (see --list), not 0"},
          {"empty agent", "ta\t\t8",
           "! line 1: agent field is empty: give an argument form or its number (see --list)"},
      },
      false);
}

// With as_typed, a text that is in no menu is kept rather than refused. An unknown agent has no
// person and so no pairing; an unknown prefix is still joined by rule, so "nae" stays whole in
// "naetɑŋ" but loses its "e" before "u" in "nautɑŋ".
TEST(Batch, AsTypedTakesUnknownTextsLiterally) {
  expect_rows(
      {
          {"precomposed agent has person none", "ta\t\u014B\u00F4\t8",
           "ta\t\u014B\u00F4\t" + ce + "\t\t\t" + no_pairing},
          {"typed prefix is used unchanged", "ta\t1\t8\tnae",
           "ta\t" + ngo + "\t" + ce + "\tnae\tnaet\u0251\u014B\t"},
          {"and cut before the inverse marker", "ta\t8\t1\tnae",
           "ta\t" + ce + "\t" + ngo + "\tnae\tnaut\u0251\u014B\t"},
          {"numbers are still numbers", "ta\t1\t8\t3",
           "ta\t" + ngo + "\t" + ce + "\t" + nae + "\tn\u00E6t\u0251\u014B\t"},
          {"invalid UTF-8 is still an error", "ta\t1\t8\t\xFF",
           "! line 1: prefix field is not valid UTF-8 (byte 1)"},
      },
      true);
}

// A mixed input: good rows, blank lines, CRLF, a byte-order mark, bad rows
// and a last line without LF. Fed whole and in small pieces, the merged
// stream must be the same: each error line after the rows of the lines
// before it, and before the rows of the lines after it.
TEST(Batch, ErrorsTakeTheirPlaceAmongTheRowsHoweverTheInputIsSplit) {
  const std::string input =
      "\xEF\xBB\xBFta\t1\t8\r\n"  // line 1, with a byte-order mark
      "\n"                        // line 2, blank
      "\r\n"                      // line 3, blank from Windows
      "bad\xFF\t1\t8\n"           // line 4
      "pi\t3\t8\n"                // line 5
      "\xEF\xBB\xBFta\t1\t8\n"    // line 6: a mark inside the input is text
      "x\n"                       // line 7
      "t\u0251\t3\t8";            // line 8, no final LF
  const std::string expected =
      "ta\t" + ngo + "\t" + ce +
      "\t\tt\u0251\u014B\t\n"
      "! line 4: stem field is not valid UTF-8 (byte 4)\n"
      "pi\t" +
      ngi + "\t" + ce +
      "\t\tp\u026Aj\t\n"
      "\xEF\xBB\xBFta\t" +
      ngo + "\t" + ce +
      "\t\t\xEF\xBB\xBFt\u0251\u014B\t\n"
      "! line 7: expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found 1\n"
      "t\u0251\t" +
      ngi + "\t" + ce + "\t\tt\u00E6j\t\n";
  // Pieces of 1 and 2 bytes cut the three-byte mark itself. The first CR is at offset 9 and its LF
  // at 10, so pieces of 1, 2 and 5 bytes all part the two.
  for (std::size_t piece : {input.size(), std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
    BatchConverter converter;
    const RecordingOutput sink = convert_in_pieces(converter, input, piece);
    EXPECT_EQ(sink.merged, expected) << "fed " << piece << " bytes at a time";
    EXPECT_TRUE(converter.had_bad_rows());
  }
}

TEST(Batch, ALineOverTheLimitIsReportedAndReadingGoesOn) {
  const std::string good = "ta\t1\t8\n";
  const std::string good_row = "ta\t" + ngo + "\t" + ce + "\t\tt\u0251\u014B\t\n";
  // The CR that follows this line in the input puts it one byte over, so the row is accepted only
  // if the CR of a line end is left out of the length.
  const std::string at_limit(max_line_bytes - 4, 'a');  // "\t1\t8" makes it exactly the limit
  const std::string over(max_line_bytes + 1, 'a');
  const std::string input = good + over + "\n" + good + at_limit + "\t1\t8\r\n" + over + "\t1\t8";
  // The limit is a whole number of 4096-byte pieces but not of 65543-byte ones, so the long lines
  // are cut at different places.
  for (std::size_t piece : {input.size(), std::size_t{4096}, std::size_t{65536 + 7}}) {
    BatchConverter converter;
    const RecordingOutput sink = convert_in_pieces(converter, input, piece);
    EXPECT_EQ(sink.errors,
              "line 2: longer than 1048576 bytes; skipped\n"
              "line 5: longer than 1048576 bytes; skipped\n")
        << "fed " << piece << " bytes at a time";
    // The limit holds for input lines only: this row has the long stem and then the form, which
    // swaps the stem's last "a" for "ɑŋ", and so is about twice as long.
    const std::string long_row = std::string(max_line_bytes - 4, 'a') + "\t" + ngo + "\t" + ce +
                                 "\t\t" + std::string(max_line_bytes - 5, 'a') + "\u0251\u014B\t\n";
    // EXPECT_TRUE on the comparison, with only the size in the message, keeps a failure from
    // printing megabytes.
    EXPECT_TRUE(sink.out == good_row + good_row + long_row)
        << "fed " << piece << " bytes at a time: " << sink.out.size() << " bytes out";
  }
}

// The worked examples cut into morphs and glossed: the last two columns.
TEST(Batch, SegmentAddsMorphsAndGloss) {
  struct SegmentCase {
    std::string row, segmented, gloss;
  };
  // The morphs cut the form as built, while the gloss names the stem as given: "kəɣ" is glossed
  // whole even where only "k" is left of it. A stem with no base, such as "a", drops out of both,
  // and a row with no form leaves both columns empty.
  const std::vector<SegmentCase> cases = {
      {"ta\t1\t8", "t-\u0251\u014B", "ta-1>3"},
      {"ta\t1\t8\t3", "n\u00E6-t-\u0251\u014B", "ORI-ta-1>3"},
      {"ta\t8\t1\t3", "n-u-t-\u0251\u014B", "ORI-INV-ta-3>1"},
      {"ta\t8\t1", "u-t-\u0251\u014B", "INV-ta-3>1"},
      {"ta\t8\t1\t2", "u-t-\u0251\u014B", "INV-ta-3>1"},  // æ leaves nothing before u
      {"ta\t5\t1", "u-t-\u0251\u014B", "INV-ta-2>1"},
      {"ta\t8\t5", "u-t-an", "INV-ta-3>2"},
      {"ta\t1\t5", "t-an", "ta-1>2"},
      {"tap\t5\t8", "t-an", "tap-2>3"},
      {"k\u0259\u0263\t1\t8", "k-\u028A\u014B", "k\u0259\u0263-1>3"},
      {"k\u0259\u0263\t8\t9", "k\u0259\u0263-\u00D8", "k\u0259\u0263-3>3"},
      {"k\u0259\u0263\t8\t9\t4", "k-u-k\u0259\u0263-\u00D8", "ORI-INV-k\u0259\u0263-3>3"},
      {"me\t3\t8", "m-\u00E6j", "me-1>3"},
      {"a\t1\t8", "\u0251\u014B", "1>3"},  // no base: the rhyme alone
      {"s\u0259\t3\t8", "", ""},
  };
  for (const SegmentCase& c : cases) {
    BatchConverter converter(false, true);
    const RecordingOutput sink = convert_in_pieces(converter, c.row + "\n", 1 << 20);
    // The TAB in front makes the morph column match as a whole; without it "t-an" would also
    // accept "u-t-an".
    ASSERT_TRUE(sink.out.ends_with("\t" + c.segmented + "\t" + c.gloss + "\n"))
        << c.row << ": " << sink.out;
    // Six columns plus two take seven TABs, also when the new columns are empty.
    EXPECT_EQ(std::count(sink.out.begin(), sink.out.end(), '\t'), 7) << c.row;
  }
}

TEST(Batch, ReadRowAllocatesNothingAndKeepsViews) {
  // One row serves both reads, so that anything the second read fails to reset shows up.
  BatchRow row;
  const std::string line = "st\t" + ngo + "\t9\t" + re;  // the row's views point into it
  ASSERT_FALSE(read_row(line, false, row));
  EXPECT_EQ(row.stem, "st");
  // Positions count from 0 and typed numbers from 1: the text ŋô is position 0, and the prefix of
  // position 7 is number 8.
  EXPECT_EQ(row.agent.position, std::optional<std::size_t>(0));
  EXPECT_EQ(row.patient.bytes, aete);
  EXPECT_EQ(row.prefix.position, std::optional<std::size_t>(7));
  ASSERT_FALSE(read_row("st\t1\t9", false, row));
  EXPECT_EQ(row.prefix.bytes, "") << "nothing may be left from the row before";
  // A row of three fields gets the same position as prefix number 1, the empty prefix.
  EXPECT_EQ(row.prefix.position, std::optional<std::size_t>(0));
}

}  // namespace
}  // namespace tarnel
