// The library's Unicode properties, for every code point, against utf8proc
// itself: letters and marks, simple lower case, terminal widths, spaces,
// decimal digits and punctuation, whatever way the tables are stored.
#include "lib/src/text/unicode.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdint>

namespace {

bool in(utf8proc_category_t category, std::initializer_list<utf8proc_category_t> set) {
  for (const utf8proc_category_t c : set)
    if (c == category) return true;
  return false;
}

TEST(Unicode, EveryCodePointAsUtf8procHasIt) {
  int wrong = 0;
  for (std::int32_t c = 0; c <= 0x10FFFF; ++c) {
    const char32_t u = static_cast<char32_t>(c);
    const utf8proc_category_t category = utf8proc_category(c);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    const bool word =
        in(category, {UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_LL, UTF8PROC_CATEGORY_LT,
                      UTF8PROC_CATEGORY_LM, UTF8PROC_CATEGORY_LO, UTF8PROC_CATEGORY_MN,
                      UTF8PROC_CATEGORY_MC, UTF8PROC_CATEGORY_ME});
    const bool punctuation =
        in(category,
           {UTF8PROC_CATEGORY_PC, UTF8PROC_CATEGORY_PD, UTF8PROC_CATEGORY_PS, UTF8PROC_CATEGORY_PE,
            UTF8PROC_CATEGORY_PI, UTF8PROC_CATEGORY_PF, UTF8PROC_CATEGORY_PO});
    const char32_t lower = surrogate ? u : static_cast<char32_t>(utf8proc_tolower(c));
    const int width = surrogate ? 1 : (utf8proc_charwidth(c) > 0 ? utf8proc_charwidth(c) : 0);
    const bool ok = tarnel::unicode::is_word(u) == word && tarnel::unicode::to_lower(u) == lower &&
                    tarnel::unicode::width(u) == width &&
                    tarnel::unicode::is_space(u) == (category == UTF8PROC_CATEGORY_ZS) &&
                    tarnel::unicode::is_digit(u) == (category == UTF8PROC_CATEGORY_ND) &&
                    tarnel::unicode::is_punctuation(u) == punctuation;
    if (!ok && ++wrong <= 10) ADD_FAILURE() << "U+" << std::hex << c;
  }
  EXPECT_EQ(wrong, 0);
}

// Past the last code point nothing is a letter, a space, a digit or
// punctuation, and nothing changes case.
TEST(Unicode, PastTheLastCodePoint) {
  for (const char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    EXPECT_FALSE(tarnel::unicode::is_word(c));
    EXPECT_EQ(tarnel::unicode::to_lower(c), c);
    EXPECT_FALSE(tarnel::unicode::is_space(c));
    EXPECT_FALSE(tarnel::unicode::is_digit(c));
    EXPECT_FALSE(tarnel::unicode::is_punctuation(c));
  }
}

}  // namespace
