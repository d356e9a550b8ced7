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

void append_padded(std::string& out, TextView text, std::size_t width) {
  encode_utf8_append(text, out);
  const std::size_t used = display_width(text);
  if (used < width) out.append(width - used, ' ');
}

}  // namespace tarnel::cli
