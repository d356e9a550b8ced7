// Glossed running text in the formats documenters publish in: LaTeX
// examples for gb4e (and langsci-gb4e) or expex, Toolbox records in
// standard format markers, CoNLL-U sentences, and FLExText for FLEx and
// ELAN. The input is a plain
// model of one glossed line of text, whatever made it; each renderer
// streams one line's output at a time, so a caller holds one line, never
// the text. Texts are UTF-8.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

enum class GlossFormat : std::uint8_t { interlinear, tsv, gb4e, expex, toolbox, conllu, flextext };

// "interlinear", "tsv", "gb4e", "expex", "toolbox", "conllu" or "flextext";
// nothing for any other name.
TARNEL_API std::optional<GlossFormat> gloss_format_from_name(std::string_view name);
TARNEL_API std::string_view gloss_format_name(GlossFormat format);

// A morph's place in its word: before the stem, the stem, or after it.
enum class MorphRole : std::uint8_t { prefix, stem, suffix };

struct GlossMorph {
  MorphRole role = MorphRole::stem;
  std::string text;   // "næ", "t", "ɑŋ", or "Ø" for the zero suffix
  std::string gloss;  // "ORI", "see", "1>3"
};

// One reading of a word.
struct TARNEL_API GlossReading {
  std::vector<GlossMorph> morphs;  // in order
  std::string stem;                // the stem, or only its set: "t{i,e,æ,ɑ,o,a}…"
  bool listed = false;             // `stem` is a stem of the stem list
  std::string meaning;             // the stem's meaning; empty for none
  int agent_person = 0;            // 1, 2 or 3
  int patient_person = 0;
  bool inverse = false;  // the form has the inverse marker
  bool lowered = false;  // a reading of the word in lower case

  // "næ-t-ɑŋ" and "ORI-see-1>3".
  std::string joined_morphs() const;
  std::string joined_gloss() const;
};

enum class TokenKind : std::uint8_t { word, number, punctuation, symbol };

struct GlossToken {
  std::string text;  // as written
  TokenKind kind = TokenKind::word;
  bool space_after = true;             // white space follows in the text
  std::vector<GlossReading> readings;  // a word's; none for the rest
  // Readings of the word past the bound its maker keeps; shown as a count.
  std::size_t readings_left_out = 0;
};

// One line of text, or one part of a line too long to hold at once: a
// line's parts come one after the other, the first with `continued` false,
// the last with `continues` false.
struct GlossLine {
  std::size_t number = 0;  // from 1
  std::string text;        // the line as written, without its translation (CoNLL-U reads it)
  std::optional<std::string> translation;
  std::vector<GlossToken> tokens;  // in order: words, numbers, punctuation
  bool continued = false;          // tokens of this line were rendered in an earlier part
  bool continues = false;          // more tokens of this line follow in a later part
};

// The text between two words of a line (or before the first, or after the
// last) as tokens: a run of decimal digits is a number, any other code
// point but white space is a token of its own (punctuation or a symbol).
// White space (space, TAB, the Unicode space separators) sets
// `space_after` of the token before it, the last of `tokens` when the gap
// starts with it. Appended to `tokens`, each with `space_after` false
// until white space follows. `gap` is valid UTF-8.
TARNEL_API void append_tokens_between_words(std::string_view gap, std::vector<GlossToken>& tokens);

// The line as its tokens rebuild it: each run of white space one space,
// none at either end (CoNLL-U's "# text").
TARNEL_API std::string text_of_tokens(std::string_view line);

// Where a renderer writes its bytes.
class TARNEL_API GlossOutput {
 public:
  virtual ~GlossOutput() = default;
  virtual void put(std::string_view bytes) = 0;
};

class StringGlossOutput final : public GlossOutput {
 public:
  explicit StringGlossOutput(std::string& out) : out_(out) {}
  void put(std::string_view bytes) override { out_ += bytes; }

 private:
  std::string& out_;
};

// The vernacular writing system FLExText names when none is given: a
// private-use code, for a language with no code of its own.
inline constexpr std::string_view default_vernacular_language = "qaa-x-tarnel";

struct GlossOptions {
  // CoNLL-U names the translation's comment "text_" and this code;
  // FLExText the language of a phrase's free translation.
  std::string translation_language = "en";
  // FLExText: the writing system of the text (vernacular) and of the
  // glosses (the meanings' language, the analysis one).
  std::string language = std::string(default_vernacular_language);
  std::string gloss_language = "en";
};

// Whether `code` can name a translation's language: ASCII letters, digits
// and hyphens, starting with a letter (as "en", "pt-BR").
TARNEL_API bool valid_translation_language(std::string_view code);

// Writes glossed lines in gb4e, expex, toolbox, conllu or flextext (interlinear and
// TSV are the analysis's own renderings): begin() once, then line() for each
// line or part of one, in order, then end().
class TARNEL_API GlossRenderer {
 public:
  // std::invalid_argument for interlinear or tsv, or a bad language code
  // (where the build has exceptions; else writes nothing for the first two).
  GlossRenderer(GlossFormat format, GlossOptions options = {});

  // The comment that opens the output: what it needs to be used.
  void begin(GlossOutput& out);
  void line(const GlossLine& line, GlossOutput& out);
  void end(GlossOutput& out);

  // FLExText: the words written so far with only their text (several
  // analyses, or none), which end() counts. A caller that renders each
  // line with a renderer of its own adds their counts to the one that ends.
  std::size_t undecided() const { return undecided_; }
  void add_undecided(std::size_t words) { undecided_ += words; }

 private:
  GlossFormat format_;
  GlossOptions options_;
  std::size_t tokens_before_ = 0;  // CoNLL-U: tokens of the line in earlier parts
  std::size_t undecided_ = 0;
};

// One whole line in `format`, with what opens the output when `with_begin`.
TARNEL_API std::string render_gloss_line(GlossFormat format, const GlossLine& line,
                                         const GlossOptions& options = {}, bool with_begin = false);

}  // namespace tarnel
