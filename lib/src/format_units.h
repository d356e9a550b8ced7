// What the aligned formats (LaTeX and Toolbox) share: a line's tokens
// gathered into aligned units and a word's readings as alternatives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tarnel/gloss_formats.hpp>
#include <vector>

namespace tarnel::formats {

// One column of an aligned example: a word with the punctuation written
// against it ("kukəɣ."), or punctuation and numbers standing alone ("42.").
struct Unit {
  std::size_t first = 0, last = 0;   // tokens first..last
  const GlossToken* word = nullptr;  // none for a unit without a word
};

std::vector<Unit> units_of(const std::vector<GlossToken>& tokens);

// The text of tokens first..last as written.
std::string unit_text(const std::vector<GlossToken>& tokens, const Unit& unit);

// A word's readings as a reader sees them: the distinct pairs of morphs
// and gloss, in order. `morphs` has one entry when every pair has the same
// morphs, and so has `glosses`; a count of readings left out is added as
// "+N".
struct Alternatives {
  std::vector<std::string> morphs;
  std::vector<std::string> glosses;
  bool single() const { return morphs.size() <= 1 && glosses.size() <= 1; }
};

Alternatives alternatives_of(const GlossToken& word);

// Alternatives written as one unit: "a", or "{a / b}" with `open`,
// `separator` and `close`.
std::string joined_alternatives(const std::vector<std::string>& items, std::string_view open,
                                std::string_view separator, std::string_view close);
// The same, taking a single item over rather than copying it.
std::string joined_alternatives(std::vector<std::string>&& items, std::string_view open,
                                std::string_view separator, std::string_view close);

// The bytes and the display width of tokens first..last as written.
std::size_t unit_bytes(const std::vector<GlossToken>& tokens, const Unit& unit);
std::size_t unit_width(const std::vector<GlossToken>& tokens, const Unit& unit);

// The unit a word without a reading shows.
inline constexpr std::string_view no_reading = "?";

}  // namespace tarnel::formats
