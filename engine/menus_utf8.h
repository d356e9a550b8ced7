// The argument and prefix menus in UTF-8, encoded at compile time from the
// code-point lists, for front ends that work on bytes: equal bytes mean
// equal code points, so a field that matches one needs no decoding.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/inventories.h"

namespace tarnel {

class Utf8Entry {
 public:
  constexpr explicit Utf8Entry(TextView text) {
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
  // The longest entry, "ætə̂ɟi" and the like, takes 11 bytes.
  std::array<char, 16> bytes_{};
  std::size_t size_ = 0;

  constexpr void push(char32_t byte) { bytes_.at(size_++) = static_cast<char>(byte); }
};

template <std::size_t N>
constexpr std::array<std::string_view, N> views_of(const std::array<Utf8Entry, N>& entries) {
  std::array<std::string_view, N> views{};
  for (std::size_t i = 0; i < N; ++i) views.at(i) = entries.at(i).view();
  return views;
}

namespace detail {
template <std::size_t N>
constexpr std::array<Utf8Entry, N> encode_all(const std::array<TextView, N>& list) {
  return [&list]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Utf8Entry, N>{Utf8Entry(list[I])...};
  }
  (std::make_index_sequence<N>());
}
inline constexpr auto arguments_entries = encode_all(arguments);
inline constexpr auto prefixes_entries = encode_all(prefixes);
}  // namespace detail

inline constexpr std::array<std::string_view, arguments.size()> arguments_utf8 =
    views_of(detail::arguments_entries);
inline constexpr std::array<std::string_view, prefixes.size()> prefixes_utf8 =
    views_of(detail::prefixes_entries);

}  // namespace tarnel
