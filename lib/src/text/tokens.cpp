/*
 * Classifies and lowercases the code points of UTF-8 words. ASCII bytes are settled by plain
 * comparisons, and only other lead bytes are decoded and looked up in the Unicode functions. The
 * text must already be valid UTF-8, since nothing here checks it.
 */
#include <tarnel/tokens.hpp>

#include "lib/src/text/columns.h"
#include "lib/src/text/unicode.h"

namespace tarnel {
namespace {

bool ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The code point of valid UTF-8 at line[at], and its length in bytes.
char32_t code_point_at(std::string_view line, std::size_t at, std::size_t& size) {
  // next_code_point moves the position it is given, so a copy is passed and the distance it moved
  // is the length.
  std::size_t end = at;
  const char32_t c = next_code_point(line, end);
  size = end - at;
  return c;
}

// Picks the length by range, then puts six bits in each trailing byte: U+00E9 gives 0xC3 0xA9.
void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// `at` must be inside the line, as its byte is read at once. `size` is set whatever the answer, so
// a caller can step over a code point that is not part of a word.
bool word_code_point(std::string_view line, std::size_t at, std::size_t& size) {
  const auto lead = static_cast<unsigned char>(line[at]);
  if (lead < 0x80) {
    size = 1;
    return ascii_letter(static_cast<char>(lead));
  }
  const char32_t c = code_point_at(line, at, size);
  return unicode::is_word(c);
}

bool has_capital(std::string_view word) {
  std::size_t at = 0;
  while (at < word.size()) {
    const char lead = word[at];
    if (static_cast<unsigned char>(lead) < 0x80) {
      if (lead >= 'A' && lead <= 'Z') return true;
      ++at;
      continue;
    }
    std::size_t size = 1;
    const char32_t c = code_point_at(word, at, size);
    // Whatever lowercasing changes counts as a capital; letters without case do not.
    if (unicode::to_lower(c) != c) return true;
    at += size;
  }
  return false;
}

// Adds to what `out` already holds, and returns whether any code point changed.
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
    const char32_t lower = unicode::to_lower(c);
    if (lower == c) {
      out.append(word.substr(at, size));
    } else {
      append_utf8(lower, out);
      changed = true;
    }
    // Steps by the length read, as the lowered form may take a different number of bytes.
    at += size;
  }
  return changed;
}

}  // namespace tarnel
