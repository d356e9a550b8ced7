/*
 * Measures text in terminal columns and pads it with spaces, so that columns line up where byte or
 * code point counts would not. Both forms of input use utf8proc's widths; zero-width marks add
 * nothing.
 */
#include "cli/columns.h"

#include <utf8proc.h>

#include "engine/utf8.h"

namespace tarnel::cli {

std::size_t display_width(TextView text) {
  std::size_t width = 0;
  for (char32_t c : text) {
    const int columns = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
    if (columns > 0) width += static_cast<std::size_t>(columns);
  }
  return width;
}

std::size_t display_width(std::string_view utf8) {
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Valid UTF-8: the lead byte gives the length, the others six bits each.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves just the payload bits of the lead byte. For C5 8B the mask is 1F, giving 5,
    // and the next byte adds its low six bits: 5 * 64 + 11 = 14B in hex.
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += length;
    const int columns = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
    if (columns > 0) width += static_cast<std::size_t>(columns);
  }
  return width;
}

void append_padded(std::string& out, std::string_view utf8, std::size_t width) {
  out += utf8;
  const std::size_t used = display_width(utf8);
  // Text already at or past the width gets no space and is not cut.
  if (used < width) out.append(width - used, ' ');
}

void append_padded(std::string& out, TextView text, std::size_t width) {
  encode_utf8_append(text, out);
  const std::size_t used = display_width(text);
  if (used < width) out.append(width - used, ' ');
}

}  // namespace tarnel::cli
