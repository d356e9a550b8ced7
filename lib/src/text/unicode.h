// The Unicode properties the library reads, from tables generated once
// (lib/tools/unicode_tables.cpp), so that native and WebAssembly builds
// read the same ones and neither links a Unicode library.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarnel::unicode {

// Whether a code point is a letter or a mark (general categories L and M).
bool is_word(char32_t c);

// The simple lower-case mapping of a code point (itself when it has none).
char32_t to_lower(char32_t c);

// The columns a code point takes in a terminal: 0 (controls, combining
// marks), 1 or 2 (wide East Asian characters).
int width(char32_t c);

// Canonical decomposition, as far as it can make a menu entry: appends the
// decomposition of valid UTF-8 `utf8` to `out` (room for `room` code points)
// and gives its length, or gives room + 1 when it is longer than that or
// holds a code point that no menu entry holds (so it equals none).
std::size_t decompose_for_menu(std::string_view utf8, char32_t* out, std::size_t room);

// The classes of the text between words: a space separator (general
// category Zs), a decimal digit (Nd), punctuation (P).
bool is_space(char32_t c);
bool is_digit(char32_t c);
bool is_punctuation(char32_t c);

}  // namespace tarnel::unicode
