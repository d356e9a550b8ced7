// The paradigm's grid and TSV, as a terminal shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tarnel/paradigm.hpp>
#include <vector>

#include "engine/inventories.h"
#include "engine/utf8.h"
#include "lib/src/text/columns.h"
#include "tests/engine/forms.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// Rows of the terminal grid split into cells on runs of spaces.
std::vector<std::vector<std::string>> grid_cells(const std::string& grid) {
  // A single space stays inside a cell, as in "agent ↓" or the legend, and only two or more
  // separate cells. A blank line gives an empty row, so row numbers equal line numbers. Each line,
  // the last too, must end in a newline, because start moves on from the one found.
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < grid.size()) {
    const std::size_t end = grid.find('\n', start);
    const std::string line = grid.substr(start, end - start);
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t cell_end = line.find("  ", at);
      // A line that begins with padding has its first gap at 0 and gets no empty cell for it, so
      // the axis line comes out as one cell.
      if (cell_end != at) cells.push_back(line.substr(at, cell_end - at));
      if (cell_end == std::string::npos) break;
      // After trailing spaces this gives npos, which ends the loop.
      at = line.find_first_not_of(' ', cell_end);
    }
    rows.push_back(cells);
    start = end + 1;
  }
  return rows;
}

// A width of 0 gives the grid in one piece, so each patient has a fixed column. The 18 rows are 1
// + 1 + 13 + 1 + 2, the last two being the legend.
TEST(Paradigm, GridHasAxesKnownCellsInMenuOrderAndALegend) {
  const auto rows = grid_cells(paradigm_grid("ta", "n\u00E6", 0));
  ASSERT_EQ(rows.size(), 18U) << "axis line, header, 13 agents, blank line, legend";
  EXPECT_EQ(rows[0], std::vector<std::string>{"patient \u2192"});
  ASSERT_EQ(rows[1].size(), 14U) << "header: the agent axis and the thirteen patients";
  EXPECT_EQ(rows[1][0], "agent \u2193");
  EXPECT_EQ(rows[1][1], ngo);
  EXPECT_EQ(rows[1][8], ce);
  // Pairings without a form hold a mark, not a blank, so each agent has its label and 13 cells.
  // The lookups below depend on this.
  for (std::size_t a = 2; a < 15; ++a) ASSERT_EQ(rows[a].size(), 14U) << "row " << a;
  // Two rows come before the first agent and one label before the first patient, so agent 8 on
  // patient 5 is rows[9][5], and patient 0 gives the agent's label.
  const auto cell = [&rows](std::size_t agent, std::size_t patient) {
    return rows[agent + 1][patient];  // both counted from 1, as in --list
  };
  EXPECT_EQ(cell(1, 0), ngo);
  EXPECT_EQ(cell(1, 1), "\u00B7") << "ŋô on ŋô: no pairing";
  EXPECT_EQ(cell(1, 8), "n\u00E6t\u0251\u014B") << "ŋô on cə̂";
  EXPECT_EQ(cell(1, 5), "n\u00E6tan") << "ŋô on nû";
  EXPECT_EQ(cell(3, 8), "\u2013") << "ŋgî on cə̂: j after a has no rhyme";
  EXPECT_EQ(cell(5, 1), "nut\u0251\u014B") << "nû on ŋô";
  EXPECT_EQ(cell(8, 5), "nutan") << "cə̂ on nû";
  EXPECT_EQ(cell(13, 13), "nuta") << "ætə̂ɟi on ætə̂ɟi: third on third";
  EXPECT_TRUE(rows[15].empty());
  EXPECT_EQ(rows[16], std::vector<std::string>{"\u00B7 no pairing of these persons"});
  EXPECT_EQ(rows[17], std::vector<std::string>{"\u2013 no form for this stem"});
}

// The lines of a text, each decoded.
std::vector<Text> lines_of(const std::string& text) {
  // Decoded, because display_width measures code points, not bytes.
  std::vector<Text> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(decode_utf8(text.substr(start, end - start)).text);
    start = end + 1;
  }
  return lines;
}

// The label is measured by display width and the spaces after it are counted, since a combining
// mark adds a code point but no column. Counting code points alone would put labels such as ŋô one
// column too far right.
TEST(Paradigm, GridColumnsLineUpOnScreen) {
  const std::vector<Text> lines = lines_of(paradigm_grid("k\u0259\u0263", "", 0));
  ASSERT_GE(lines.size(), 15U);
  // Every line, the axis line included, starts its first patient column at
  // the same screen column.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < 15; ++i) {
    const Text& line = lines[i];
    // The axis line has no label, only padding, so its gap starts at 0. In the other lines the
    // first double space ends the label.
    const std::size_t gap = i == 0 ? 0 : line.find(U"  ");
    starts.push_back(display_width(TextView(line).substr(0, gap)) +
                     TextView(line).substr(gap).find_first_not_of(U' '));
  }
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(starts[i], starts.front()) << "line " << i;
}

// Each width must cut the grid into more than one panel, and together the panels must show what
// the whole grid shows.
TEST(Paradigm, PanelsFitTheWidthAndHoldEveryPatientOnce) {
  // A long stem gives wide cells: 80 columns cannot hold the grid.
  const TextView stem = U"\u014Bgotal\u0251";
  const std::string whole = paradigm_grid(encode_utf8(stem), "n\u00E6", 0);
  std::size_t widest = 0;
  for (const Text& line : lines_of(whole)) widest = std::max(widest, display_width(line));
  ASSERT_GT(widest, 80U) << "the case must need panels";

  for (std::size_t width : {80U, 40U, 1U}) {
    const std::string grid = paradigm_grid(encode_utf8(stem), "n\u00E6", width);
    const auto rows = grid_cells(grid);
    std::vector<std::string> patients;
    std::size_t panels = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The header's first cell marks the start of a panel. The test for an empty row comes first
      // because blank lines have no cell to look at.
      if (rows[i].empty() || rows[i][0] != "agent \u2193") continue;
      ++panels;
      patients.insert(patients.end(), rows[i].begin() + 1, rows[i].end());
      // The agents stand in the 13 rows under the header, so row i + 13 must be the last of them,
      // ætə̂ɟi.
      ASSERT_LT(i + 13, rows.size());
      EXPECT_EQ(rows[i + 13][0], aeteji) << "every panel has every agent";
    }
    std::vector<std::string> all;
    for (TextView form : arguments) all.push_back(encode_utf8(form));
    // The headers are joined in panel order, so equality rules out a patient that is lost,
    // repeated or moved.
    EXPECT_EQ(patients, all) << "width " << width;
    EXPECT_GT(panels, 1U) << "width " << width;
    // No label and cell fit in a width of 1, so that case checks the division into panels but not
    // the line lengths.
    if (width >= 40) {
      for (const Text& line : lines_of(grid))
        EXPECT_LE(display_width(line), width) << "width " << width << ": " << encode_utf8(line);
    }
  }
}

// Each agent takes two rows here, so agent a has its forms in row 2a and its glosses in row 2a +
// 1: ŋô in 2 and 3, the thirteenth in 26 and 27.
TEST(Paradigm, SegmentedGridHasGlossesUnderTheForms) {
  const auto rows = grid_cells(paradigm_grid("ta", "n\u00E6", 0, true));
  // Axis line, header, then each agent's row followed by its glosses.
  ASSERT_GE(rows.size(), 2U + 26U);
  const auto& ngo_row = rows[2];
  const auto& ngo_glosses = rows[3];
  ASSERT_EQ(ngo_row.size(), 14U);
  EXPECT_EQ(ngo_row[1], "\u00B7");
  EXPECT_EQ(ngo_row[5], "n\u00E6-t-an") << "ŋô on nû";
  EXPECT_EQ(ngo_row[8], "n\u00E6-t-\u0251\u014B") << "ŋô on cə̂";
  // The gloss line has no label and no gap marks: only the glosses.
  std::vector<std::string> expected(3, "ORI-ta-1>2");
  expected.insert(expected.end(), 6, "ORI-ta-1>3");
  EXPECT_EQ(ngo_glosses, expected);
  const auto& last_row = rows[2 + 24];  // ætə̂ɟi
  EXPECT_EQ(last_row[0], aeteji);
  EXPECT_EQ(last_row[13], "n-u-ta-\u00D8") << "third on third";
  // The last gloss belongs to the last patient, whatever gaps come before it.
  EXPECT_EQ(rows[2 + 25].back(), "ORI-INV-ta-3>3");
}

// The TSV has no marks for gaps, but keeps the tabs, so every form stays under its patient.
TEST(Paradigm, TsvHasEmptyCellsWhereThereIsNoForm) {
  const std::string tsv = paradigm_tsv("k\u0259\u0263", "");
  const std::size_t first_row_end = tsv.find('\n');
  const std::string second_row =
      tsv.substr(first_row_end + 1, tsv.find('\n', first_row_end + 1) - first_row_end - 1);
  // Five tabs follow ŋô: one ends the label and four end the empty cells of patients 1 to 4, which
  // puts the first kun under patient 5.
  EXPECT_EQ(second_row, ngo +
                            "\t\t\t\t\tkun\tkun\tkun\tk\u028A\u014B\tk\u028A\u014B\tk\u028A\u014B\t"
                            "k\u028A\u014B\tk\u028A\u014B\tk\u028A\u014B");
  EXPECT_EQ(tsv.substr(0, tsv.find('\t')), "agent\\patient");
  // One header and 13 agents, with a newline after the last row as well.
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 14);
}

}  // namespace
}  // namespace tarnel
