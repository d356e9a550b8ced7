#include "cli/tokens.h"

#include <utf8proc.h>

namespace tarnel::cli {
namespace {

bool ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char32_t code_point_at(std::string_view line, std::size_t at, std::size_t& size) {
  utf8proc_int32_t c = 0;
  const utf8proc_ssize_t n =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(line.data() + at),
                       static_cast<utf8proc_ssize_t>(line.size() - at), &c);
  size = n > 0 ? static_cast<std::size_t>(n) : 1;
  return n > 0 ? static_cast<char32_t>(c) : U'\uFFFD';
}

}  // namespace

bool word_code_point(std::string_view line, std::size_t at, std::size_t& size) {
  const auto lead = static_cast<unsigned char>(line[at]);
  if (lead < 0x80) {
    size = 1;
    return ascii_letter(static_cast<char>(lead));
  }
  const char32_t c = code_point_at(line, at, size);
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
      return true;
    default:
      return false;
  }
}

bool append_lowered(std::string_view word, std::string& out) {
  bool changed = false;
  std::size_t at = 0;
  while (at < word.size()) {
    const char lead = word[at];
    if (static_cast<unsigned char>(lead) < 0x80) {
      const bool upper = lead >= 'A' && lead <= 'Z';
      out += upper ? static_cast<char>(lead - 'A' + 'a') : lead;
      changed = changed || upper;
      ++at;
      continue;
    }
    std::size_t size = 1;
    const char32_t c = code_point_at(word, at, size);
    const auto lower = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
    if (lower == c) {
      out.append(word.substr(at, size));
    } else {
      utf8proc_uint8_t bytes[4];
      const utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(lower), bytes);
      out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
      changed = true;
    }
    at += size;
  }
  return changed;
}

}  // namespace tarnel::cli
