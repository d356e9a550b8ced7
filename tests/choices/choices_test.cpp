/*
 * Checks how a typed menu choice resolves to an entry, and that the printed listing numbers its
 * entries the same way. A helper flattens each result, accepted or refused, into one string, so a
 * table of inputs can be compared with plain equality. The listing test then looks for whole rows,
 * tying the numbers a user reads to those the table accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tarnel/choices.hpp>
#include <vector>

#include "engine/inventories.h"
#include "engine/utf8.h"
#include "tests/engine/forms.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

std::string shown(std::string_view given, Menu menu, bool as_typed) {
  Choice choice;
  // A returned reason means refusal, so choice is read only past this point.
  if (const auto reason = choose(given, menu, as_typed, "AGENT", choice))
    return "error: " + *reason;
  // Positions count from 0 and the menu from 1: position 12 shows as 13. No position means the
  // text was accepted without matching an entry.
  const std::string position = choice.position ? std::to_string(*choice.position + 1) : "typed";
  // The empty prefix has no bytes, so its result ends in the space: "1 ".
  return position + " " + std::string(choice.bytes);
}

TEST(Choices, MenuTextsAndNumbersPickEntries) {
  struct Case {
    std::string given;
    Menu menu;
    bool as_typed;
    std::string expected;
  };
  const auto argument = Menu::argument;
  const auto prefix = Menu::prefix;
  // Digits are taken as a menu number even with as_typed, so "14" is refused rather than kept as
  // text. The 23-digit number exceeds 64 bits, yet must be reported as out of range with its
  // digits intact.
  const std::vector<Case> cases = {
      {"1", argument, false, "1 " + ngo},
      {"4", argument, false, "4 " + gennji},
      {"13", argument, false, "13 " + aeteji},
      {"013", argument, false, "13 " + aeteji},
      {ce, argument, false, "8 " + ce},
      {"1", prefix, false, "1 "},
      {"", prefix, false, "1 "},
      {"2", prefix, false, "2 " + ae},
      {"8", prefix, false, "8 " + re},
      {nae, prefix, false, "3 " + nae},
      {"me", argument, true, "typed me"},
      {"5", argument, true, "5 " + nu},
      {"me", argument, false,
       "error: AGENT \"me\" (U+006D U+0065) is not an argument form (see --list; --as-typed "
       "takes it as typed)"},
      {"n\u00EA\u0272\u025Fi", argument, false,
       "error: AGENT \"n\u00EA\u0272\u025Fi\" (U+006E U+00EA U+0272 U+025F U+0069) is not an "
       "argument form; did you mean 7, \"" +
           nennji +
           "\" (U+006E U+0065 U+0302 U+0272 U+025F U+0069)? (see --list; --as-typed takes it as "
           "typed)"},
      {"0", argument, false, "error: AGENT number must be 1 to 13 (see --list), not 0"},
      {"14", argument, true, "error: AGENT number must be 1 to 13 (see --list), not 14"},
      {"9", prefix, false, "error: AGENT number must be 1 to 8 (see --list), not 9"},
      {"99999999999999999999999", prefix, false,
       "error: AGENT number must be 1 to 8 (see --list), not 99999999999999999999999"},
      {"\xFF", argument, true, "error: AGENT is not valid UTF-8 (byte 1)"},
      {"abcdefghijklmnopq", argument, false,
       "error: AGENT \"abcdefghijkl\u2026\" (U+0061 U+0062 U+0063 U+0064 U+0065 U+0066 U+0067 "
       "U+0068 U+0069 U+006A U+006B U+006C \u2026) is not an argument form (see --list; --as-typed "
       "takes it as typed)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(c.given, c.menu, c.as_typed), c.expected)
        << (c.menu == prefix ? "prefix " : "argument ") << c.given;
}

TEST(Choices, ListingNumbersMatchTheChoices) {
  const std::string listing = menu_listing();
  EXPECT_NE(listing.find("   1  " + ngo + "      first person\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  13  " + aeteji + "   third person\n"), std::string::npos) << listing;
  // Searching both rows as one string also proves they are adjacent.
  EXPECT_NE(listing.find("   1  (none)\n   2  " + ae + "\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("   8  " + re + "\n"), std::string::npos) << listing;
}

}  // namespace
}  // namespace tarnel
