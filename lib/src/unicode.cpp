#include "lib/src/unicode.h"

#include <algorithm>
#include <cstdint>
#include <tarnel/columns.hpp>

namespace tarnel::unicode {
namespace {

struct CodeRange {
  char32_t first, last;
};
struct WidthRange {
  char32_t first, last;
  int width;
};
struct CaseRange {
  char32_t first, last;
  int step, delta;
};
struct Decomposition {
  char32_t code_point;
  char32_t parts[3];
};

#include "lib/src/unicode_data.inc"

// The range holding `c`, or nullptr: binary search on the ranges' ends.
template <typename Range, std::size_t N>
const Range* range_of(const Range (&ranges)[N], char32_t c) {
  const Range* found = std::lower_bound(std::begin(ranges), std::end(ranges), c,
                                        [](const Range& r, char32_t v) { return r.last < v; });
  return found != std::end(ranges) && found->first <= c ? found : nullptr;
}

bool in_menus(char32_t c) {
  return std::binary_search(std::begin(menu_code_points), std::end(menu_code_points), c);
}

bool is_word_searched(char32_t c) {
  return range_of(word_ranges, c) != nullptr;
}

char32_t to_lower_searched(char32_t c) {
  const CaseRange* range = range_of(lower_ranges, c);
  if (range == nullptr || (c - range->first) % static_cast<char32_t>(range->step) != 0) return c;
  return static_cast<char32_t>(static_cast<std::int64_t>(c) + range->delta);
}

// The code points of one and two bytes (Latin, IPA, Greek, Cyrillic and
// their marks: nearly all of a text) looked up directly, made once.
constexpr char32_t direct_count = 0x800;
struct Direct {
  bool word[direct_count];
  char32_t lower[direct_count];
};

const Direct& direct() {
  static const Direct table = [] {
    Direct made{};
    for (char32_t c = 0; c < direct_count; ++c) {
      made.word[c] = is_word_searched(c);
      made.lower[c] = to_lower_searched(c);
    }
    return made;
  }();
  return table;
}

}  // namespace

bool is_word(char32_t c) {
  return c < direct_count ? direct().word[c] : is_word_searched(c);
}

char32_t to_lower(char32_t c) {
  return c < direct_count ? direct().lower[c] : to_lower_searched(c);
}

int width(char32_t c) {
  const WidthRange* range = range_of(width_ranges, c);
  return range == nullptr ? 1 : range->width;
}

std::size_t decompose_for_menu(std::string_view utf8, char32_t* out, std::size_t room) {
  std::size_t size = 0;
  const auto add = [&](char32_t c) {
    if (!in_menus(c) || size == room) return false;
    out[size++] = c;
    return true;
  };
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = next_code_point(utf8, at);
    const Decomposition* d = std::lower_bound(
        std::begin(menu_decompositions), std::end(menu_decompositions), c,
        [](const Decomposition& entry, char32_t v) { return entry.code_point < v; });
    if (d != std::end(menu_decompositions) && d->code_point == c) {
      for (const char32_t part : d->parts)
        if (part != 0 && !add(part)) return room + 1;
    } else if (!add(c)) {
      return room + 1;
    }
  }
  return size;
}

bool is_space(char32_t c) {
  return range_of(space_ranges, c) != nullptr;
}

bool is_digit(char32_t c) {
  return range_of(digit_ranges, c) != nullptr;
}

bool is_punctuation(char32_t c) {
  return range_of(punctuation_ranges, c) != nullptr;
}

}  // namespace tarnel::unicode
