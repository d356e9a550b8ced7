#include "cli/columns.h"

#include "engine/utf8.h"

namespace tarnel::cli {
namespace {

bool is_combining_mark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||  // combining diacritical marks
         (c >= 0x1AB0 && c <= 0x1AFF) ||  // ... extended
         (c >= 0x1DC0 && c <= 0x1DFF) ||  // ... supplement
         (c >= 0x20D0 && c <= 0x20FF) ||  // ... for symbols
         (c >= 0xFE20 && c <= 0xFE2F);    // combining half marks
}

}  // namespace

std::size_t display_width(TextView text) {
  std::size_t width = 0;
  for (char32_t c : text)
    if (!is_combining_mark(c)) ++width;
  return width;
}

void append_padded(std::string& out, TextView text, std::size_t width) {
  encode_utf8_append(text, out);
  const std::size_t used = display_width(text);
  if (used < width) out.append(width - used, ' ');
}

}  // namespace tarnel::cli
