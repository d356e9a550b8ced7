// Terminal columns of a text, for aligning the library's tables.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text.h"

namespace tarnel {

// The code point of valid UTF-8 that starts at `at`, which moves past it.
inline char32_t next_code_point(std::string_view utf8, std::size_t& at) {
  // The lead byte gives the length, the others six bits each.
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length && at + k < utf8.size(); ++k)
    c = (c << 6) | (static_cast<unsigned char>(utf8[at + k]) & 0x3Fu);
  at += length;
  return c;
}

// The columns a text takes in a terminal, by the Unicode character widths:
// a combining mark (such as the circumflex U+0302 of many argument forms)
// sits on the letter before it and takes none, a wide East Asian character
// takes two.
std::size_t display_width(TextView text);
// The same for valid UTF-8.
std::size_t display_width(std::string_view utf8);

// Appends the text as UTF-8 followed by spaces up to `width` columns.
void append_padded(std::string& out, TextView text, std::size_t width);
void append_padded(std::string& out, std::string_view utf8, std::size_t width);

}  // namespace tarnel
