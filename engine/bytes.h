// Copying the short byte strings that rows are made of. A call to memcpy
// per field costs more than the copy itself when fields are a few bytes
// long, as stems, forms and menu texts are.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarnel {

// Copies `bytes` to `at` and gives the end of the copy. Up to 16 bytes are
// copied with two overlapping loads and stores, never touching a byte
// outside either range.
inline char* put_bytes(char* at, std::string_view bytes) {
  const std::size_t n = bytes.size();
  const char* from = bytes.data();
  if (n >= 8 && n <= 16) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(at, &head, 8);
    std::memcpy(at + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(at, &head, 4);
    std::memcpy(at + n - 4, &tail, 4);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) at[i] = from[i];
  } else {
    std::memcpy(at, from, n);
  }
  return at + n;
}

// Whether two byte strings are equal; inline for the short ones, as put_bytes.
inline bool equal_bytes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8 && n <= 16) {
    std::uint64_t a_head = 0, a_tail = 0, b_head = 0, b_tail = 0;
    std::memcpy(&a_head, a.data(), 8);
    std::memcpy(&b_head, b.data(), 8);
    std::memcpy(&a_tail, a.data() + n - 8, 8);
    std::memcpy(&b_tail, b.data() + n - 8, 8);
    return a_head == b_head && a_tail == b_tail;
  }
  if (n >= 4 && n < 8) {
    std::uint32_t a_head = 0, a_tail = 0, b_head = 0, b_tail = 0;
    std::memcpy(&a_head, a.data(), 4);
    std::memcpy(&b_head, b.data(), 4);
    std::memcpy(&a_tail, a.data() + n - 4, 4);
    std::memcpy(&b_tail, b.data() + n - 4, 4);
    return a_head == b_head && a_tail == b_tail;
  }
  if (n < 4) {
    for (std::size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  return std::memcmp(a.data(), b.data(), n) == 0;
}

// The positions of every `byte` in `text`, in order, handed to
// on_found(std::size_t); eight bytes are looked at in one step.
template <typename OnFound>
void for_each_byte(std::string_view text, char byte, OnFound&& on_found) {
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(byte);
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t x = word ^ pattern;                   // a zero byte where `byte` is
    std::uint64_t zeros = ~(((x & low7) + low7) | x | low7);  // exactly their high bits
    while (zeros != 0) {
      on_found(i + static_cast<std::size_t>(__builtin_ctzll(zeros)) / 8);  // little-endian
      zeros &= zeros - 1;
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] == byte) on_found(i);
}

}  // namespace tarnel
