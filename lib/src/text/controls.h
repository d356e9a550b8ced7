// The one rule for control characters in text written for people and for
// other programs' parsers: a C0 control, DEL or a C1 control (U+0080 to
// U+009F) never goes out raw, where it would command a terminal, end a
// line for a reader that splits at CR or U+0085, or stop XeLaTeX. Each
// format spells the escape in its own syntax (see the manual's PUBLISHING
// FORMATS); what is escaped is decided here once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel::controls {

// The bytes of the control character starting at text[at]: 1 for C0 and
// DEL, 2 for a C1 control (0xC2 0x80..0x9F), 0 for none.
inline std::size_t at(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F)
    return 2;
  return 0;
}

// The code point of the control character of `bytes` bytes at text[at].
inline unsigned code_of(std::string_view text, std::size_t at, std::size_t bytes) {
  return bytes == 1 ? static_cast<unsigned char>(text[at])
                    : static_cast<unsigned char>(text[at + 1]);  // 0x80..0x9F
}

// The visible escape of a control character, as a person reads it:
// \t, \r, \n, \x1B, \x7F, \u0085. ASCII, without a space.
inline void append_escape(unsigned code, std::string& out) {
  static constexpr char hex[] = "0123456789ABCDEF";
  if (code == '\t') {
    out += "\\t";
  } else if (code == '\r') {
    out += "\\r";
  } else if (code == '\n') {
    out += "\\n";
  } else {
    out += code >= 0x80 ? "\\u00" : "\\x";
    out += hex[code >> 4];
    out += hex[code & 0xF];
  }
}

// The columns (and bytes) the escape of the control `code` takes.
inline std::size_t escape_width(unsigned code) {
  if (code == '\t' || code == '\r' || code == '\n') return 2;
  return code >= 0x80 ? 6 : 4;
}

// Appends `text` to `out`, its plain runs by `plain(run, out)` and each
// control character by `control(code, out)`.
template <typename Plain, typename Control>
void append_each(std::string_view text, std::string& out, Plain&& plain, Control&& control) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t bytes = at(text, i);
    if (bytes == 0) {
      ++i;
      continue;
    }
    if (i > from) plain(text.substr(from, i - from), out);
    control(code_of(text, i, bytes), out);
    i += bytes;
    from = i;
  }
  if (text.size() > from) plain(text.substr(from), out);
}

// Whether `text` holds a control character.
inline bool any(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (at(text, i) != 0) return true;
  return false;
}

// Calls `put(piece)` for consecutive pieces of `text` of about `bytes`
// bytes each, never cut inside a UTF-8 sequence: a long text is escaped and
// written a piece at a time, never copied whole.
template <typename Put>
void for_each_piece(std::string_view text, std::size_t bytes, Put&& put) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at + bytes < text.size() ? at + bytes : text.size();
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    if (end == at) end = text.size();  // no lead byte: not UTF-8, taken whole
    put(text.substr(at, end - at));
    at = end;
  }
}

}  // namespace tarnel::controls
