// The engine's edges: UTF-8 bytes in, code points inside, UTF-8 bytes out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text.h"

namespace tarnel {

// Bytes read as UTF-8: the code points, or the offset of the first byte that
// does not start a valid sequence (truncated, overlong, a surrogate, or
// beyond U+10FFFF). Nothing is replaced or normalised.
struct Decoded {
  Text text;
  std::optional<std::size_t> invalid_at;

  bool ok() const { return !invalid_at.has_value(); }
};

Decoded decode_utf8(std::string_view bytes);

// The offset of the first byte that does not start a valid sequence, or
// nothing when all of `bytes` is valid UTF-8. Allocates nothing.
std::optional<std::size_t> find_invalid_utf8(std::string_view bytes);

// Same as decode_utf8, into a caller's buffer so that a loop over many rows
// reuses one allocation. Returns the offset of the first invalid byte (and
// leaves `out` empty), or nothing when every byte was valid.
std::optional<std::size_t> decode_utf8_into(std::string_view bytes, Text& out);

// Encodes code points as UTF-8. Every Text the engine makes holds only valid
// code points; a surrogate or a value beyond U+10FFFF throws utf8::exception
// (and encode_utf8_append then leaves `out` as it was).
std::string encode_utf8(TextView text);
void encode_utf8_append(TextView text, std::string& out);

}  // namespace tarnel
