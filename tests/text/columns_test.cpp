// Terminal widths of texts, by the Unicode character widths.
#include "lib/src/text/columns.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Columns, WidthsFollowTheUnicodeCharacterWidths) {
  EXPECT_EQ(display_width(U"c\u0259\u0302"), 2U);
  EXPECT_EQ(display_width(U"\u00E6t\u0259\u0302\u025Fi"), 5U);
  EXPECT_EQ(display_width(U"\U0001D51E"), 1U);
  EXPECT_EQ(display_width(U"\u6F22\u5B57"), 4U) << "wide East Asian characters take two";
  EXPECT_EQ(display_width(U"a\u1AB0\u20D0"), 1U) << "marks of other blocks take none";
  EXPECT_EQ(display_width(U""), 0U);
}

}  // namespace
}  // namespace tarnel
