/*
 * Measures text in terminal columns, from code points or from UTF-8, and pads it by that measure
 * rather than by bytes.
 */
#include "lib/src/text/columns.h"

#include "engine/utf8.h"
#include "lib/src/text/unicode.h"

namespace tarnel {

std::size_t display_width(TextView text) {
  std::size_t width = 0;
  for (char32_t c : text) {
    const int columns = unicode::width(c);
    if (columns > 0) width += static_cast<std::size_t>(columns);
  }
  return width;
}

std::size_t display_width(std::string_view utf8) {
  std::size_t width = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    // Moves `at` past the code point, which is why the loop has no step of its own.
    const int columns = unicode::width(next_code_point(utf8, at));
    if (columns > 0) width += static_cast<std::size_t>(columns);
  }
  return width;
}

// Text that already fills `width` is kept whole with no space after it.
void append_padded(std::string& out, std::string_view utf8, std::size_t width) {
  out += utf8;
  const std::size_t used = display_width(utf8);
  if (used < width) out.append(width - used, ' ');
}

void append_padded(std::string& out, TextView text, std::size_t width) {
  encode_utf8_append(text, out);
  const std::size_t used = display_width(text);
  if (used < width) out.append(width - used, ' ');
}

}  // namespace tarnel
