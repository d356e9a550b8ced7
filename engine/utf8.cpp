#include "engine/utf8.h"

#include <utf8/core.h>

#include <cstdint>
#include <cstring>

// Builds without exceptions (the WebAssembly page) cannot include utfcpp's
// checked functions, which throw; the reading side here needs none of them.
#if defined(__cpp_exceptions)
#include <utf8/checked.h>
#else
#include <utf8/unchecked.h>

#include <cstdlib>
#endif

namespace tarnel {

std::optional<std::size_t> decode_utf8_into(std::string_view bytes, Text& out) {
  // A code point takes at least one byte: size for the most, then trim.
  out.resize(bytes.size());
  std::size_t count = 0;
  const char* it = bytes.data();
  const char* const end = it + bytes.size();
  while (it != end) {
    if (static_cast<unsigned char>(*it) < 0x80) {  // ASCII needs no checking
      out[count++] = static_cast<char32_t>(*it++);
      continue;
    }
    // One pass checks and decodes, reporting invalid bytes by a code.
    const char* const sequence = it;
    std::uint32_t code_point = 0;
    if (utf8::internal::validate_next(it, end, code_point) != utf8::internal::UTF8_OK) {
      out.clear();
      return static_cast<std::size_t>(sequence - bytes.data());
    }
    out[count++] = static_cast<char32_t>(code_point);
  }
  out.resize(count);
  return std::nullopt;
}

std::optional<std::size_t> find_invalid_utf8(std::string_view bytes) {
  // Most text here is ASCII: skip it, eight bytes at a time, before asking
  // utfcpp.
  std::size_t ascii = 0;
  for (std::uint64_t word = 0; ascii + sizeof word <= bytes.size(); ascii += sizeof word) {
    std::memcpy(&word, bytes.data() + ascii, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  // Then ASCII and the two-byte letters of IPA and Latin-1 (C2..DF and one
  // continuation byte) cheaply; anything else goes to utfcpp.
  while (ascii < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[ascii]);
    if (byte < 0x80) {
      ++ascii;
    } else if (byte >= 0xC2 && byte <= 0xDF && ascii + 1 < bytes.size() &&
               (static_cast<unsigned char>(bytes[ascii + 1]) & 0xC0) == 0x80) {
      ascii += 2;
    } else {
      break;
    }
  }
  if (ascii == bytes.size()) return std::nullopt;
  const char* const invalid = utf8::find_invalid(bytes.data() + ascii, bytes.data() + bytes.size());
  if (invalid == bytes.data() + bytes.size()) return std::nullopt;
  return static_cast<std::size_t>(invalid - bytes.data());
}

Decoded decode_utf8(std::string_view bytes) {
  Decoded decoded;
  decoded.invalid_at = decode_utf8_into(bytes, decoded.text);
  return decoded;
}

void encode_utf8_append(TextView text, std::string& out) {
  // A code point takes at most four bytes: size for the most, then trim.
  const std::size_t start = out.size();
  out.resize(start + 4 * text.size());
#if defined(__cpp_exceptions)
  try {
    char* end = utf8::utf32to8(text.begin(), text.end(), out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
  } catch (...) {
    out.resize(start);
    throw;
  }
#else
  // Without exceptions an invalid code point, which the engine never makes,
  // ends the program rather than writing bytes that are not UTF-8.
  for (const char32_t c : text)
    if (!utf8::internal::is_code_point_valid(static_cast<std::uint32_t>(c))) std::abort();
  char* end = utf8::unchecked::utf32to8(text.begin(), text.end(), out.data() + start);
  out.resize(static_cast<std::size_t>(end - out.data()));
#endif
}

std::string encode_utf8(TextView text) {
  std::string out;
  encode_utf8_append(text, out);
  return out;
}

}  // namespace tarnel
