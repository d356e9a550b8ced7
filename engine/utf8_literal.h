// Code-point literals encoded as UTF-8 at compile time, so that the byte
// front ends use the engine's own texts and no second spelling of them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/text.h"

namespace tarnel {

class Utf8Literal {
 public:
  constexpr explicit Utf8Literal(TextView text) {
    for (char32_t c : text) {
      if (c < 0x80) {
        push(c);
      } else if (c < 0x800) {
        push(0xC0 | (c >> 6));
        push(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        push(0xE0 | (c >> 12));
        push(0x80 | ((c >> 6) & 0x3F));
        push(0x80 | (c & 0x3F));
      } else {
        push(0xF0 | (c >> 18));
        push(0x80 | ((c >> 12) & 0x3F));
        push(0x80 | ((c >> 6) & 0x3F));
        push(0x80 | (c & 0x3F));
      }
    }
  }

  constexpr std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // The longest literal, a message, takes under 32 bytes.
  std::array<char, 32> bytes_{};
  std::size_t size_ = 0;

  constexpr void push(char32_t byte) { bytes_.at(size_++) = static_cast<char>(byte); }
};

// Every text of a list, encoded.
template <std::size_t N>
constexpr std::array<Utf8Literal, N> encode_all(const std::array<TextView, N>& list) {
  return [&list]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Utf8Literal, N>{Utf8Literal(list[I])...};
  }
  (std::make_index_sequence<N>());
}

// Views of encoded texts; the texts must outlive them (be static).
template <std::size_t N>
constexpr std::array<std::string_view, N> views_of(const std::array<Utf8Literal, N>& literals) {
  std::array<std::string_view, N> views{};
  for (std::size_t i = 0; i < N; ++i) views.at(i) = literals.at(i).view();
  return views;
}

}  // namespace tarnel
