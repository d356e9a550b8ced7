#include "lib/src/text/unicode.h"

#include <algorithm>
#include <cstdint>

#include "lib/src/text/columns.h"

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

#include "lib/src/text/unicode_data.inc"

// Reads a table's numbers (unsigned LEB128) in order.
class Numbers {
 public:
  explicit Numbers(const unsigned char* at) : at_(at) {}

  std::uint32_t number() {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
      const unsigned char byte = *at_++;
      value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return value;
    }
  }

  // The next range, from `after` (one past the end of the range before)
  // on: a gap, then its length less one, whose lowest bit is the range's
  // own `low_bit` when the table has one.
  void range(char32_t& after, char32_t& first, char32_t& last, bool with_bit, bool& low_bit) {
    first = after + number();
    std::uint32_t length = number();
    low_bit = with_bit && (length & 1) != 0;
    if (with_bit) length >>= 1;
    last = first + length;
    after = last + 1;
  }

 private:
  const unsigned char* at_;
};

// The tables, read from their compact form once: the module of the page
// carries a quarter of their bytes, and lookups search them as plain
// sorted ranges.
struct Tables {
  CodeRange word[word_count];
  WidthRange width[width_count];
  CaseRange lower[lower_count];
  CodeRange space[space_count];
  CodeRange digit[digit_count];
  CodeRange punctuation[punctuation_count];
};

template <std::size_t N>
void read_ranges(const unsigned char* data, CodeRange (&ranges)[N]) {
  Numbers numbers(data);
  char32_t next = 0;
  bool unused = false;
  for (CodeRange& r : ranges) numbers.range(next, r.first, r.last, false, unused);
}

const Tables& tables() {
  static const Tables once = [] {
    Tables made{};
    read_ranges(word_data, made.word);
    read_ranges(space_data, made.space);
    read_ranges(digit_data, made.digit);
    read_ranges(punctuation_data, made.punctuation);
    Numbers widths(width_data);
    char32_t next = 0;
    for (WidthRange& r : made.width) {
      bool wide = false;
      widths.range(next, r.first, r.last, true, wide);
      r.width = wide ? 2 : 0;
    }
    Numbers lowers(lower_data);
    next = 0;
    for (CaseRange& r : made.lower) {
      bool step_two = false;
      lowers.range(next, r.first, r.last, true, step_two);
      r.step = step_two ? 2 : 1;
      const std::uint32_t zigzag = lowers.number();
      const int half = static_cast<int>(zigzag >> 1);
      r.delta = (zigzag & 1) != 0 ? -half - 1 : half;
    }
    return made;
  }();
  return once;
}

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
  return range_of(tables().word, c) != nullptr;
}

char32_t to_lower_searched(char32_t c) {
  const CaseRange* range = range_of(tables().lower, c);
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
  const WidthRange* range = range_of(tables().width, c);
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
  return range_of(tables().space, c) != nullptr;
}

bool is_digit(char32_t c) {
  return range_of(tables().digit, c) != nullptr;
}

bool is_punctuation(char32_t c) {
  return range_of(tables().punctuation, c) != nullptr;
}

}  // namespace tarnel::unicode
