// What the aligned formats (LaTeX and Toolbox) share: a line's tokens
// gathered into aligned units and a word's readings as alternatives.
#pragma once

#include <cstddef>
#include <optional>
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

// `join(reading, gloss)`: a reading's morphs (gloss false) or gloss (true)
// as one text; by default joined with hyphens, "næ-t-ɑŋ".
using ReadingJoin = std::string (*)(const GlossReading& reading, bool gloss);
Alternatives alternatives_of(const GlossToken& word, ReadingJoin join = nullptr);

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

// text_of_tokens made a piece at a time: the state carried from one piece
// of the line to the next.
struct TokenText {
  bool gap = false;      // white space since the last text
  bool started = false;  // some text was written
};
void append_text_of_tokens(std::string_view piece, TokenText& state, std::string& out);

// append_tokens_between_words a code point at a time, so that its caller
// may let tokens out between any two: `joined` is whether the last token
// may still grow (a number with no space since).
class GapTokens {
 public:
  // Whether the code point `text` (one, valid UTF-8) would change the last
  // token of `tokens`: white space sets its space_after, and a digit joins
  // a number.
  bool touches_last(std::string_view text) const;
  // Adds the code point `text` to `tokens`.
  void add(std::string_view text, std::vector<GlossToken>& tokens);
  void reset() { joined_ = false; }

 private:
  bool joined_ = false;
};

// Why `format` cannot write a line of text with this translation, or
// nothing when it can. TSV is exact, so it refuses what its field cannot
// hold (a CR, which a reader takes for a row's end), and its rows are
// words; a CoNLL-U sentence is made of tokens. The other formats give a
// translation without words as an example or record of its own.
std::optional<std::string> translation_problem(GlossFormat format, std::string_view line,
                                               std::string_view translation);

// The unit a word without a reading shows.
inline constexpr std::string_view no_reading = "?";

}  // namespace tarnel::formats
