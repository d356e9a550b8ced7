// Running text between words as tokens, by the library's own Unicode
// tables: the same classes in every build, the WebAssembly page's included.
#include <tarnel/gloss_formats.hpp>
#include <tarnel/tokens.hpp>

#include "lib/src/glossing/format_units.h"
#include "lib/src/text/columns.h"
#include "lib/src/text/unicode.h"

namespace tarnel {
namespace {

struct CodePoint {
  char32_t value = 0;
  std::size_t size = 1;
};

// `text` is valid UTF-8.
CodePoint code_point_at(std::string_view text, std::size_t at) {
  // next_code_point moves `at` past what it reads, so the distance from `start` is the code
  // point's length in bytes: 2 for "ɑ".
  const std::size_t start = at;
  CodePoint c;
  c.value = next_code_point(text, at);
  c.size = at - start;
  return c;
}

bool white_space(char32_t c) {
  return c == '\t' || unicode::is_space(c);
}

// Never gives TokenKind::word: whatever is neither digit nor punctuation, a stray letter included,
// falls to symbol.
TokenKind kind_of(char32_t c) {
  if (unicode::is_digit(c)) return TokenKind::number;
  if (unicode::is_punctuation(c)) return TokenKind::punctuation;
  return TokenKind::symbol;
}

}  // namespace

namespace formats {

bool GapTokens::touches_last(std::string_view text) const {
  const char32_t c = code_point_at(text, 0).value;
  // joined_ is set after a token of any kind, so a digit right after a comma also gives true,
  // though add() then starts a new token.
  return white_space(c) || (joined_ && kind_of(c) == TokenKind::number);
}

void GapTokens::add(std::string_view text, std::vector<GlossToken>& tokens) {
  const char32_t c = code_point_at(text, 0).value;
  if (white_space(c)) {
    // White space makes no token of its own. With no token before it, it leaves no trace.
    if (!tokens.empty()) tokens.back().space_after = true;
    joined_ = false;
    return;
  }
  const TokenKind kind = kind_of(c);
  // "12" becomes one token and "1 2" two. joined_ keeps a digit from growing a number that was in
  // `tokens` before this object added anything, and the empty check covers a caller that has taken
  // the tokens out.
  if (joined_ && kind == TokenKind::number && !tokens.empty() &&
      tokens.back().kind == TokenKind::number) {
    tokens.back().text += text;
    return;
  }
  GlossToken token;
  token.text = text;
  token.kind = kind;
  token.space_after = false;
  tokens.push_back(std::move(token));
  joined_ = true;
}

void append_text_of_tokens(std::string_view line, TokenText& state, std::string& out) {
  std::size_t at = 0;
  while (at < line.size()) {
    const CodePoint c = code_point_at(line, at);
    if (white_space(c.value)) {
      state.gap = true;
    } else {
      // The space is written only once more text follows, so "  a \t b " gives "a b". A gap at the
      // end of a piece waits in `state` for the next piece.
      if (state.gap && state.started) out += ' ';
      state.gap = false;
      state.started = true;
      out += line.substr(at, c.size);
    }
    at += c.size;
  }
}

std::optional<std::string> translation_problem(GlossFormat format, std::string_view line,
                                               std::string_view translation) {
  // An empty translation is accepted for every format, even where the line has no words.
  if (translation.empty()) return std::nullopt;
  if (format == GlossFormat::tsv) {
    // The byte is counted from 1: a CR at index 4 is reported as byte 5.
    if (const std::size_t cr = translation.find('\r'); cr != std::string_view::npos)
      return "a TSV field cannot hold a CR (byte " + std::to_string(cr + 1) +
             " of the translation): a reader would end the row there";
    bool word = false;
    std::size_t at = 0;
    for (std::size_t size = 1; at < line.size() && !word; at += size)
      word = word_code_point(line, at, size);
    if (!word)
      return std::string(
          "a translation without a word has no TSV row to go in (the rows are the words)");
  }
  if (format == GlossFormat::conllu) {
    std::size_t at = 0;
    bool token = false;
    while (at < line.size() && !token) token = !white_space(next_code_point(line, at));
    // One code point other than white space is enough here, so a line of only punctuation passes.
    if (!token)
      return std::string(
          "a translation without a token has no CoNLL-U sentence to go in (a sentence is "
          "made of tokens)");
  }
  return std::nullopt;
}

}  // namespace formats

void append_tokens_between_words(std::string_view gap, std::vector<GlossToken>& tokens) {
  // The adder starts unjoined, so a digit opening the gap begins a new token, while white space
  // there still sets space_after on the caller's last token.
  formats::GapTokens adder;
  std::size_t at = 0;
  while (at < gap.size()) {
    const std::size_t size = code_point_at(gap, at).size;
    adder.add(gap.substr(at, size), tokens);
    at += size;
  }
}

std::string text_of_tokens(std::string_view line) {
  std::string text;
  formats::TokenText state;
  formats::append_text_of_tokens(line, state, text);
  return text;
}

}  // namespace tarnel
