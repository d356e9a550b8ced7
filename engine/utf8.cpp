#include "engine/utf8.h"

#include <iterator>
#include <utf8.h>

namespace tarnel {

std::optional<std::size_t> decode_utf8_into(std::string_view bytes, Text& out) {
  out.clear();
  const std::size_t invalid = utf8::find_invalid(bytes);
  if (invalid != std::string_view::npos) return invalid;
  utf8::unchecked::utf8to32(bytes.begin(), bytes.end(), std::back_inserter(out));
  return std::nullopt;
}

Decoded decode_utf8(std::string_view bytes) {
  Decoded decoded;
  decoded.invalid_at = decode_utf8_into(bytes, decoded.text);
  return decoded;
}

void encode_utf8_append(TextView text, std::string& out) {
  utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
}

std::string encode_utf8(TextView text) {
  std::string out;
  encode_utf8_append(text, out);
  return out;
}

}  // namespace tarnel
