// Terminal columns of a text, for aligning tables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text.h"

namespace tarnel::cli {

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

}  // namespace tarnel::cli
