// A form cut into its morphs, for segmentation and glosses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarnel {

// The morphs of a form in order, the empty ones left out: the prefix part
// (whole, or cut before the inverse marker), the inverse marker, the stem
// base and the rhyme; or, third on third, prefix part, marker and the stem.
enum class MorphKind : std::uint8_t { prefix, marker, base, rhyme, stem };

struct Morph {
  MorphKind kind;
  std::string_view text;
};

struct Morphs {
  std::array<Morph, 4> items{};
  std::size_t count = 0;

  void add(MorphKind kind, std::string_view text) {
    if (!text.empty()) items.at(count++) = {kind, text};
  }
};

}  // namespace tarnel
