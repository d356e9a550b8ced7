/*
 * Checks the analyser from the text it writes, comparing rows exactly or searching them for a
 * known one. Most tests go through tsv(), which gives one form to a new Analyser and returns the
 * rows caught by a RecordingOutput, with or without a stem list and segmentation. The last two
 * feed it whole input lines, and a readings file whose source fails midway, to check the messages
 * and the status that follow.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <tarnel/analyser.hpp>
#include <vector>

#include "cli/exit_status.h"
#include "cli/gloss_options.h"
#include "tests/engine/forms.h"
#include "tests/support/recording_output.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// The argument forms of one person, spelled as the analyser writes a set: braces, commas and this
// order. Rows are compared as exact text, so the order matters as much as the members.
const std::string third =
    "{" + ce + "," + aete + "," + cene + "," + ceji + "," + aetene + "," + aeteji + "}";
const std::string second = "{" + nu + "," + nene + "," + nennji + "}";
const std::string first = "{" + ngo + "," + ngene + "," + ngi + "," + gennji + "}";
// The first-person set without ngo, expected in the rows where the form is explained by an ending
// in j.
const std::string first_j = "{" + ngene + "," + ngi + "," + gennji + "}";
const std::string any_a = "{i,e,\u00E6,\u0251,o,a}\u2026";  // the last vowel is an avowel

std::string tsv(std::string_view form, const StemList* stems = nullptr, bool segment = false) {
  // A new analyser for each call, so no bad-row flag or other state passes from one form to the
  // next.
  Analyser analyser({true, segment, stems});
  RecordingOutput sink;
  analyser.write(form, sink);
  return sink.out;
}

// Analyses worked out by hand from the grammar, one TSV row per reading:
// form, stem set, agents, patients, prefixes.
TEST(Analysis, HandCheckedReadings) {
  struct Case {
    const char* name;
    std::string form;
    std::vector<std::string> rows;
  };
  const std::string ut = "ut\u0251\u014B";  // utɑŋ
  // Rows are expected in exactly this order. In nutɑŋ the first row takes the whole form as the
  // stem, third person on third. The next splits off a prefix and the marker u, leaving tɑŋ. The
  // others read ɑŋ as the ending, which hides the stem's last vowel, so the stem is a set. Third
  // and second person agents get separate rows even when all else is equal. An empty last field
  // means no prefix, while inside a set no prefix is written ∅.
  const std::vector<Case> cases = {
      {"nutɑŋ: næ or nə before the marker",
       "nut\u0251\u014B",
       {"nut\u0251\u014B\tnut\u0251\u014B\t" + third + "\t" + third + "\t",
        "nut\u0251\u014B\tt\u0251\u014B\t" + third + "\t" + third + "\t{n\u00E6,n\u0259}",
        "nut\u0251\u014B\tnut" + any_a + "\t" + ngo + "\t" + third + "\t",
        "nut\u0251\u014B\tt" + any_a + "\t" + third + "\t" + ngo + "\t{n\u00E6,n\u0259}",
        "nut\u0251\u014B\tt" + any_a + "\t" + second + "\t" + ngo + "\t{n\u00E6,n\u0259}"}},
      {"utɑŋ: a form starting with u, with no prefix or æ",
       ut,
       {ut + "\t" + ut + "\t" + third + "\t" + third + "\t",
        ut + "\tt\u0251\u014B\t" + third + "\t" + third + "\t\u00E6",
        ut + "\tut" + any_a + "\t" + ngo + "\t" + third + "\t",
        ut + "\tt" + any_a + "\t" + third + "\t" + ngo + "\t{\u2205,\u00E6}",
        ut + "\tt" + any_a + "\t" + second + "\t" + ngo + "\t{\u2205,\u00E6}"}},
      {"ætɑŋ: æ is a direct prefix, or part of the stem",
       "\u00E6t\u0251\u014B",
       {"\u00E6t\u0251\u014B\t\u00E6t\u0251\u014B\t" + third + "\t" + third + "\t",
        "\u00E6t\u0251\u014B\t\u00E6t" + any_a + "\t" + ngo + "\t" + third + "\t",
        "\u00E6t\u0251\u014B\tt" + any_a + "\t" + ngo + "\t" + third + "\t\u00E6"}},
      {"kun: the əɣ rule adds kəɣ",
       "kun",
       {"kun\tkun\t" + third + "\t" + third + "\t", "kun\tn\t" + third + "\t" + third + "\tk\u0259",
        "kun\tku\u2026 or k\u0259\u0263\t" + second + "\t" + third + "\t",
        "kun\tku\u2026 or k\u0259\u0263\t" + first + "\t" + second + "\t"}},
      {"kən: and takes it from kə…",
       "k\u0259n",
       {"k\u0259n\tk\u0259n\t" + third + "\t" + third + "\t",
        "k\u0259n\tk\u0259\u2026 except k\u0259\u0263\t" + second + "\t" + third + "\t",
        "k\u0259n\tk\u0259\u2026 except k\u0259\u0263\t" + first + "\t" + second + "\t"}},
      {"kʊŋ: u or ə, kəɣ included",
       "k\u028A\u014B",
       {"k\u028A\u014B\tk\u028A\u014B\t" + third + "\t" + third + "\t",
        "k\u028A\u014B\tk{u,\u0259}\u2026\t" + ngo + "\t" + third + "\t"}},
      {"mæj: j after e, æ or ɑ",
       "m\u00E6j",
       {"m\u00E6j\tm\u00E6j\t" + third + "\t" + third + "\t",
        "m\u00E6j\tm{e,\u00E6,\u0251}\u2026\t" + first_j + "\t" + third + "\t"}},
      {"utæj: inverse j",
       "ut\u00E6j",
       {"ut\u00E6j\tut\u00E6j\t" + third + "\t" + third + "\t",
        "ut\u00E6j\tt\u00E6j\t" + third + "\t" + third + "\t\u00E6",
        "ut\u00E6j\tut{e,\u00E6,\u0251}\u2026\t" + first_j + "\t" + third + "\t",
        "ut\u00E6j\tt{e,\u00E6,\u0251}\u2026\t" + third + "\t" + first_j + "\t{\u2205,\u00E6}",
        "ut\u00E6j\tt{e,\u00E6,\u0251}\u2026\t" + second + "\t" + first_j + "\t{\u2205,\u00E6}"}},
      {"a combining mark after the last vowel: third on third only",
       "t\u00F4",
       {"t\u00F4\tt\u00F4\t" + third + "\t" + third + "\t"}},
      {"a mark after a vowel and n: only the vowel before n counts",
       "ta\u0302n",
       {"ta\u0302n\tta\u0302n\t" + third + "\t" + third + "\t"}},
      {"pst: only third on third explains it", "pst", {"pst\tpst\t" + third + "\t" + third + "\t"}},
      {"the empty form has no reading", "", {"\t\t\t\t"}},
  };
  // EXPECT rather than ASSERT, so one wrong case does not hide those after it; the case's name is
  // printed with the difference.
  for (const Case& c : cases) {
    std::string expected;
    for (const std::string& row : c.rows) expected += row + "\n";
    EXPECT_EQ(tsv(c.form), expected) << c.name;
  }
}

TEST(Analysis, StemListGivesFlatRowsOfListedStemsOnly) {
  StemList stems;
  // The list holds kəɣ twice on purpose: the count for kun below would be 90 instead of 60 if a
  // repeated stem gave its rows again.
  for (std::string_view stem : {"ta", "tap", "k\u0259\u0263", "ku", "k\u0259t", "k\u0259\u0263"})
    stems.add(stem);
  // nutɑŋ: ta and tap, 3>1 and 2>1, prefixes næ and nə: 2 × (6 + 3) × 2 rows.
  const std::string rows = tsv("nut\u0251\u014B", &stems);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 36);
  EXPECT_NE(rows.find("nut\u0251\u014B\ttap\t" + ce + "\t" + ngo + "\tn\u0259\n"),
            std::string::npos);
  // kun: ku and kəɣ (not kət), 2>3 and 1>2, no prefix.
  const std::string kun = tsv("kun", &stems);
  // Two stems, each with 3 second person agents on 6 third person patients (18) and 4 first person
  // agents on 3 second person patients (12), make 2 × 30 = 60 rows.
  EXPECT_EQ(std::count(kun.begin(), kun.end(), '\n'), 2 * (3 * 6 + 4 * 3));
  EXPECT_EQ(kun.find("k\u0259t"), std::string::npos);
  EXPECT_NE(kun.find("kun\tk\u0259\u0263\t" + ngo + "\t" + nu + "\t\n"), std::string::npos);
  // A form whose readings have no listed stem has no reading at all.
  EXPECT_EQ(tsv("p\u0251\u014B", &stems), "p\u0251\u014B\t\t\t\t\n");
}

TEST(Analysis, SegmentedAndGlossed) {
  StemList stems;
  stems.add("ta");
  // Segmentation adds two fields at the end of each row, the morphs and their gloss. With a listed
  // stem the gloss shows that stem, ta, although the morphs show only the t that is left of it.
  const std::string listed = tsv("nut\u0251\u014B", &stems, true);
  EXPECT_NE(listed.find("nut\u0251\u014B\tta\t" + ce + "\t" + ngo +
                        "\tn\u00E6\tn-u-t-\u0251\u014B\tORI-INV-ta-3>1\n"),
            std::string::npos)
      << listed;
  // Without a list a reading can still have one exact stem, as third person on third does here. It
  // is then glossed by the stem itself, and the empty ending is written Ø.
  const std::string open = tsv("kuk\u0259\u0263", nullptr, true);
  EXPECT_NE(open.find("kuk\u0259\u0263\tk\u0259\u0263\t" + third + "\t" + third +
                      "\tk\u0259\tk-u-k\u0259\u0263-\u00D8\tORI-INV-k\u0259\u0263-3>3\n"),
            std::string::npos)
      << open;
  // The same morphs as in the listed case, but the stem is only known as a set.
  EXPECT_NE(tsv("nut\u0251\u014B", nullptr, true).find("\tn-u-t-\u0251\u014B\tORI-INV-STEM-3>1\n"),
            std::string::npos)
      << "the base of an open set is glossed STEM";
}

TEST(Analysis, StdinLinesFollowTheBatchRules) {
  Analyser analyser({true, false, nullptr});
  // The input covers a byte order mark, a CR before the newline, an empty line, a bad byte, a TAB
  // and a last line with no newline.
  const RecordingOutput sink =
      convert_in_pieces(analyser, "\xEF\xBB\xBFpst\r\n\nb\xFF\nx\ty\npst", 3);
  const std::string pst = "pst\tpst\t" + third + "\t" + third + "\t\n";
  EXPECT_EQ(sink.merged,
            pst +
                "! line 3: form is not valid UTF-8 (byte 2)\n"
                "! line 4: a form cannot hold a TAB: its rows would have more fields\n" +
                pst);
  // The good row after the bad ones must not clear the flag.
  EXPECT_TRUE(analyser.had_bad_rows());
}

// A readings file whose read fails after its header and first row: the
// command line names the file with the reason, and ends with status 3.
TEST(Analysis, AReadingsFileThatFailsAfterItsHeaderIsNamed) {
  const std::string rows = "line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tnote\n";
  bool given = false;
  // The source hands over its text on the first call and returns a negative errno on each later
  // one.
  KeptReadings kept(
      [&](char* into, std::size_t room) -> long {
        if (given) return -EIO;
        given = true;
        // An ASSERT cannot be used here, because it returns without a value and this lambda
        // returns a long.
        EXPECT_GE(room, rows.size());
        rows.copy(into, rows.size());
        return static_cast<long>(rows.size());
      },
      "rows.tsv: ");
  std::optional<std::string> reason;
  // Opening succeeds because the header can be read; the failure comes up only when more is
  // wanted, so it has to be kept until readings_status asks.
  ASSERT_EQ(kept.open(reason, "rows.tsv"), 0);
  ASSERT_EQ(reason, std::nullopt);
  AnalyseOptions options;
  options.text = true;
  // The options hold a plain pointer, so kept must outlive the analyser.
  options.kept = &kept;
  Analyser analyser(options);
  RecordingOutput sink;
  analyser.write("kun", sink);
  analyser.finish(sink);
  cli::GlossCommand command;
  command.readings_file = "rows.tsv";
  ::testing::internal::CaptureStderr();
  // Starts from status_ok, so the status_io expected below can only come from the failure that
  // kept has recorded.
  const int status = cli::readings_status(&kept, command, cli::status_ok);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, cli::status_io);
  // The system's own wording is looked up, since the text for EIO can differ between platforms.
  EXPECT_EQ(err, "tarnel-forms: cannot read rows.tsv: " + std::string(std::strerror(EIO)) + "\n");
}

}  // namespace
}  // namespace tarnel
