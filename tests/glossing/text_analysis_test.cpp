// Analysis with meanings and of running text: rows, notes, and the words
// that have no reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tarnel/analyser.hpp>
#include <vector>

#include "tests/engine/forms.h"
#include "tests/glossing/rows.h"
#include "tests/support/recording_output.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

StemList meanings_list() {
  StemList stems;
  stems.add("ta", "see");
  stems.add("k\u0259\u0263", "go out");
  stems.add("tap");
  return stems;
}

std::string run(const AnalyseOptions& options, std::string_view input,
                std::size_t* unread = nullptr) {
  Analyser analyser(options);
  const RecordingOutput sink = convert_in_pieces(analyser, input, 5);
  if (unread != nullptr) *unread = analyser.unread();
  return sink.merged;
}

std::vector<std::string> rows_with(const std::string& out, std::string_view part) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string row = out.substr(start, end - start);
    if (row.find(part) != std::string::npos) rows.push_back(row);
  }
  return rows;
}

TEST(MeaningsInAnalysis, TheMeaningIsTheLastColumnAndGlossesTheStem) {
  const StemList stems = meanings_list();
  AnalyseOptions options;
  options.tsv = true;
  options.segment = true;
  options.stems = &stems;
  const std::string out = run(options, "nut\u0251\u014B\nkuk\u0259\u0263\n");
  EXPECT_EQ(rows_with(out, "\tta\t" + ce + "\t" + ngo + "\tn\u00E6\t"),
            std::vector<std::string>{"nut\u0251\u014B\tta\t" + ce + "\t" + ngo +
                                     "\tn\u00E6\tn-u-t-\u0251\u014B\tORI-INV-see-3>1\tsee"});
  // A stem without a meaning keeps its own name in the gloss and an empty meaning.
  EXPECT_EQ(rows_with(out, "\ttap\t" + ce + "\t" + ngo + "\tn\u00E6\t"),
            std::vector<std::string>{"nut\u0251\u014B\ttap\t" + ce + "\t" + ngo +
                                     "\tn\u00E6\tn-u-t-\u0251\u014B\tORI-INV-tap-3>1\t"});
  EXPECT_EQ(rows_with(out, "kuk\u0259\u0263\tk\u0259\u0263\t" + ce + "\t" + ce + "\t").front(),
            "kuk\u0259\u0263\tk\u0259\u0263\t" + ce + "\t" + ce +
                "\tk\u0259\tk-u-k\u0259\u0263-\u00D8\tORI-INV-go.out-3>3\tgo out");
  // No reading: every column empty, the meaning's too.
  std::size_t unread = 0;
  EXPECT_EQ(run(options, "pst\n", &unread), "pst\t\t\t\t\t\t\t\n");
  EXPECT_EQ(unread, 1u);
  EXPECT_EQ(analysis_tsv_header(options),
            "form\tstem\tagent\tpatient\tprefix\tmorphs\tgloss\tmeaning\n");
}

TEST(MeaningsInAnalysis, AListWithoutMeaningsKeepsItsColumns) {
  StemList stems;
  stems.add("ta");
  AnalyseOptions options;
  options.tsv = true;
  options.stems = &stems;
  const std::string out = run(options, "tan\n");
  EXPECT_EQ(rows_with(out, "\t").size(), 3u * 6 + 4 * 3);  // 2>3 and 1>2, no prefix
  for (const std::string& row : rows_with(out, "\t"))
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 4) << row;
  EXPECT_EQ(analysis_tsv_header(options), "form\tstem\tagent\tpatient\tprefix\n");
}

TEST(MeaningsInAnalysis, ForAPersonOneStemGlossesByItsMeaning) {
  StemList stems = meanings_list();
  AnalyseOptions options;
  options.stems = &stems;
  const std::string out = run(options, "kun\n");
  EXPECT_NE(
      out.find("  k-un   go.out-2>3\n      stem k\u0259\u0263 (go out), agent any 2nd person"),
      std::string::npos)
      << out;
  // Two stems in one reading: STEM, both named with their meanings.
  EXPECT_NE(run(options, "nut\u0251\u014B\n")
                .find("  n-u-t-\u0251\u014B   ORI-INV-STEM-3>1\n      stem {ta (see),tap}, agent "),
            std::string::npos);
  std::size_t unread = 0;
  EXPECT_EQ(run(options, "pst\n", &unread), "pst\n  no reading\n");
  EXPECT_EQ(unread, 1u);
}

TEST(TextAnalysis, RowsPerWordWithLineWordTokenAndNote) {
  const StemList stems = meanings_list();
  AnalyseOptions options;
  options.tsv = true;
  options.segment = true;
  options.stems = &stems;
  options.text = true;
  std::size_t unread = 0;
  const std::string out =
      run(options, "N\u00E6t\u0251\u014B, 42 pst!\n\n\u00ABKuk\u0259\u0263\u00BB\n", &unread);
  // Line 1, word 1: only its lower case has readings.
  const std::vector<std::string> first = rows_with(out, "1\t1\t");
  ASSERT_EQ(first.size(), 6u * 2);  // ta and tap, ŋô on the six third persons
  EXPECT_EQ(first.front(), "1\t1\tN\u00E6t\u0251\u014B\tn\u00E6t\u0251\u014B\tta\t" + ngo + "\t" +
                               ce + "\tn\u00E6\tn\u00E6-t-\u0251\u014B\tORI-see-1>3\tsee\tlowered");
  // The number is no word; pst is word 2 and has no reading.
  EXPECT_EQ(rows_with(out, "1\t2\t"),
            std::vector<std::string>{"1\t2\tpst\tpst\t\t\t\t\t\t\t\tno reading"});
  // The blank line counts: Kukəɣ is on line 3.
  EXPECT_EQ(rows_with(out, "3\t1\tKuk\u0259\u0263\tkuk\u0259\u0263\tk\u0259\u0263\t").size(), 36u);
  EXPECT_TRUE(rows_with(out, "\t2\t").size() == 1 && rows_with(out, "2\t").size() == 1);
  EXPECT_EQ(unread, 1u);
  EXPECT_EQ(
      analysis_tsv_header(options),
      "line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tmorphs\tgloss\tmeaning\tnote\n");
}

TEST(TextAnalysis, AWordReadAsItIsIsNotLowered) {
  AnalyseOptions options;
  options.tsv = true;
  options.text = true;
  const std::string out = run(options, "Ta\n");
  // Without a list: the word as it is (third on third), then in lower case.
  EXPECT_EQ(out, "1\t1\tTa\tTa\tTa\t{" + ce + "," + aete + "," + cene + "," + ceji + "," + aetene +
                     "," + aeteji + "}\t{" + ce + "," + aete + "," + cene + "," + ceji + "," +
                     aetene + "," + aeteji + "}\t\t\n" + "1\t1\tTa\tta\tta\t{" + ce + "," + aete +
                     "," + cene + "," + ceji + "," + aetene + "," + aeteji + "}\t{" + ce + "," +
                     aete + "," + cene + "," + ceji + "," + aetene + "," + aeteji +
                     "}\t\tlowered\n");
}

TEST(TextAnalysis, InterlinearMarksLoweredAndUnreadWords) {
  const StemList stems = meanings_list();
  AnalyseOptions options;
  options.stems = &stems;
  options.text = true;
  const std::string out = run(options, "Kuk\u0259\u0263 pst.\n\xFF\n");
  EXPECT_EQ(out,
            "1  Kuk\u0259\u0263 pst.\n"
            "    Kuk\u0259\u0263                         pst\n"
            "    k-u-k\u0259\u0263-\u00D8                     ?\n"
            "    ORI-INV-go.out-3>3 (lowered)  (no reading)\n"
            "\n"
            "! line 2: the line is not valid UTF-8 (byte 1)\n");
}

// Every row of a block starts its cells at the same terminal columns,
// whatever the letters: wide ones, combining marks, capitals read lowered.
TEST(TextAnalysis, InterlinearColumnsAlignWithWideAndCombiningLetters) {
  AnalyseOptions options;
  options.text = true;
  const std::string out =
      run(options, "\u014Ao\u0302 \u6F22\u5B57tan ku\u0302k\u0259\u0263 T\u00E6j\n");
  const std::vector<std::string> rows = lines_of(out);
  ASSERT_GE(rows.size(), 4u);
  const std::vector<std::size_t> columns = cell_columns(rows[1]);
  EXPECT_EQ(columns.size(), 4u) << rows[1];
  std::size_t checked = 0;
  for (std::size_t r = 2; r < rows.size() && !rows[r].empty(); ++r) {
    const std::vector<std::size_t> starts = cell_columns(rows[r]);
    for (std::size_t start : starts) {
      EXPECT_NE(std::find(columns.begin(), columns.end(), start), columns.end())
          << "row " << r << ": " << rows[r];
      ++checked;
    }
  }
  EXPECT_GT(checked, 20u);
  // The morphs of each reading are the word with hyphens: as wide as the
  // word plus one column per hyphen (and Ø).
  EXPECT_NE(out.find("    \u6F22\u5B57tan"), std::string::npos);
  EXPECT_NE(out.find("\u6F22\u5B57t-an"), std::string::npos) << out;
}

}  // namespace
}  // namespace tarnel
