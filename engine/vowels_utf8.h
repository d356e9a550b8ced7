// The eight vowels found in UTF-8 text. They are one byte (i e o a u) or two
// (æ ɑ ə, lead byte C3 or C9), so valid UTF-8 can be scanned from either
// end without decoding it: a lead byte always starts a code point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/inventories.h"

namespace tarnel {

// A vowel in text: its offset, its length in bytes, and its position in
// `vowels`; size 0 when there is none.
struct Utf8Vowel {
  std::size_t at = 0;
  std::size_t size = 0;
  std::size_t position = 0;
};

namespace detail {

constexpr std::size_t no_vowel = vowels.size();

constexpr std::size_t position_in_vowels(char32_t c) {
  for (std::size_t i = 0; i < vowels.size(); ++i)
    if (vowels[i] == c) return i;
  return no_vowel;
}

// For each ASCII byte, its position in `vowels`, or no_vowel.
constexpr std::array<std::uint8_t, 128> ascii_vowels = [] {
  std::array<std::uint8_t, 128> table{};
  for (std::size_t c = 0; c < table.size(); ++c)
    table[c] = static_cast<std::uint8_t>(position_in_vowels(static_cast<char32_t>(c)));
  return table;
}();

// The position of the vowel whose encoding starts at text[i], or no_vowel.
inline std::size_t vowel_starting_at(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x80) return ascii_vowels[byte];
  if ((byte != 0xC3 && byte != 0xC9) || i + 1 >= text.size()) return no_vowel;
  return position_in_vowels((char32_t{byte & 0x1Fu} << 6) |
                            (static_cast<unsigned char>(text[i + 1]) & 0x3Fu));
}

}  // namespace detail

// The vowel that valid UTF-8 text starts with.
inline Utf8Vowel first_code_point_vowel(std::string_view text) {
  if (text.empty()) return {};
  const std::size_t position = detail::vowel_starting_at(text, 0);
  if (position == detail::no_vowel) return {};
  return {0, static_cast<unsigned char>(text[0]) < 0x80 ? 1u : 2u, position};
}

// The last vowel of valid UTF-8 text.
inline Utf8Vowel last_vowel(std::string_view text) {
  for (std::size_t i = text.size(); i-- > 0;) {
    const std::size_t position = detail::vowel_starting_at(text, i);
    if (position != detail::no_vowel)
      return {i, static_cast<unsigned char>(text[i]) < 0x80 ? 1u : 2u, position};
  }
  return {};
}

}  // namespace tarnel
