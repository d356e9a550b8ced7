#include "cli/choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/columns.h"
#include "cli/paradigm.h"
#include "engine/utf8.h"
#include "tests/engine/forms.h"

namespace tarnel::cli {
namespace {

using namespace tarnel::testing;

std::string shown(const std::variant<Text, std::string>& choice) {
  if (const auto* text = std::get_if<Text>(&choice)) return encode_utf8(*text);
  return "error: " + std::get<std::string>(choice);
}

TEST(Choices, NumbersPickMenuEntriesAndOtherTextIsTakenAsIs) {
  struct Case {
    std::string given;
    bool prefix;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"1", false, ngo},
      {"4", false, gennji},
      {"8", false, ce},
      {"13", false, aeteji},
      {"013", false, aeteji},
      {ce, false, ce},
      {"me", false, "me"},
      {"", false, ""},
      {"1", true, ""},
      {"2", true, ae},
      {"8", true, re},
      {"n\u00E6", true, nae},
      {"0", false, "error: AGENT or PATIENT number must be 1 to 13 (see --list), not 0"},
      {"14", false, "error: AGENT or PATIENT number must be 1 to 13 (see --list), not 14"},
      {"9", true, "error: PREFIX number must be 1 to 8 (see --list), not 9"},
      {"99999999999999999999999", true,
       "error: PREFIX number must be 1 to 8 (see --list), not 99999999999999999999999"},
      {"\xFF", false, "error: AGENT or PATIENT is not valid UTF-8 (byte 1)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(c.prefix ? choose_prefix(c.given) : choose_argument(c.given)), c.expected)
        << (c.prefix ? "prefix " : "argument ") << c.given;
}

TEST(Choices, ListingNumbersMatchTheChoices) {
  const std::string listing = menu_listing();
  EXPECT_NE(listing.find("   1  " + ngo + "      first person\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  13  " + aeteji + "   third person\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("   1  (none)\n   2  " + ae + "\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("   8  " + re + "\n"), std::string::npos) << listing;
}

TEST(Columns, CombiningMarksTakeNoColumn) {
  EXPECT_EQ(display_width(U"c\u0259\u0302"), 2U);
  EXPECT_EQ(display_width(U"\u00E6t\u0259\u0302\u025Fi"), 5U);
  EXPECT_EQ(display_width(U"\U0001D51E"), 1U);
  EXPECT_EQ(display_width(U""), 0U);
}

// Rows of the terminal grid split into cells on runs of spaces.
std::vector<std::vector<std::string>> grid_cells(const std::string& grid) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < grid.size()) {
    const std::size_t end = grid.find('\n', start);
    const std::string line = grid.substr(start, end - start);
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t cell_end = line.find("  ", at);
      if (cell_end != at) cells.push_back(line.substr(at, cell_end - at));
      if (cell_end == std::string::npos) break;
      at = line.find_first_not_of(' ', cell_end);
    }
    rows.push_back(cells);
    start = end + 1;
  }
  return rows;
}

TEST(Paradigm, GridHasKnownCellsInMenuOrder) {
  const auto rows = grid_cells(paradigm_grid(U"ta", U"n\u00E6"));
  ASSERT_EQ(rows.size(), 14U);
  ASSERT_EQ(rows[0].size(), 13U) << "header: the thirteen patients";
  EXPECT_EQ(rows[0][0], ngo);
  EXPECT_EQ(rows[0][7], ce);
  for (std::size_t a = 1; a < rows.size(); ++a) ASSERT_EQ(rows[a].size(), 14U) << "row " << a;
  EXPECT_EQ(rows[1][0], ngo);
  EXPECT_EQ(rows[1][1], "\u2013") << "ŋô on ŋô: no pairing";
  EXPECT_EQ(rows[1][8], "n\u00E6t\u0251\u014B") << "ŋô on cə̂";
  EXPECT_EQ(rows[1][5], "n\u00E6tan") << "ŋô on nû";
  EXPECT_EQ(rows[3][8], "\u2013") << "ŋgî on cə̂: j after a has no rhyme";
  EXPECT_EQ(rows[5][1], "nut\u0251\u014B") << "nû on ŋô";
  EXPECT_EQ(rows[8][1], "nut\u0251\u014B") << "cə̂ on ŋô";
  EXPECT_EQ(rows[8][5], "nutan") << "cə̂ on nû";
  EXPECT_EQ(rows[13][13], "nuta") << "ætə̂ɟi on ætə̂ɟi: third on third";
}

TEST(Paradigm, GridColumnsLineUpOnScreen) {
  const std::string grid = paradigm_grid(U"k\u0259\u0263", U"");
  std::vector<std::size_t> widths;
  std::size_t start = 0;
  while (start < grid.size()) {
    const std::size_t end = grid.find('\n', start);
    // Every row starts its first patient column at the same screen column.
    const Text line = decode_utf8(grid.substr(start, end - start)).text;
    const std::size_t first_gap = line.find(U"  ");
    widths.push_back(display_width(TextView(line).substr(0, first_gap)) +
                     (line.substr(first_gap).find_first_not_of(U' ')));
    start = end + 1;
  }
  for (std::size_t w : widths) EXPECT_EQ(w, widths.front()) << grid;
}

TEST(Paradigm, TsvHasEmptyCellsWhereThereIsNoForm) {
  const std::string tsv = paradigm_tsv(U"k\u0259\u0263", U"");
  const std::size_t first_row_end = tsv.find('\n');
  const std::string second_row =
      tsv.substr(first_row_end + 1, tsv.find('\n', first_row_end + 1) - first_row_end - 1);
  EXPECT_EQ(second_row, ngo +
                            "\t\t\t\t\tkun\tkun\tkun\tk\u028A\u014B\tk\u028A\u014B\tk\u028A\u014B\t"
                            "k\u028A\u014B\tk\u028A\u014B\tk\u028A\u014B");
  EXPECT_EQ(tsv.substr(0, tsv.find('\t')), "agent\\patient");
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 14);
}

}  // namespace
}  // namespace tarnel::cli
