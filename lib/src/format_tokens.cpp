// Running text between words as tokens, by the library's own Unicode
// tables: the same classes in every build, the WebAssembly page's included.
#include <tarnel/columns.hpp>
#include <tarnel/gloss_formats.hpp>

#include "lib/src/unicode.h"

namespace tarnel {
namespace {

struct CodePoint {
  char32_t value = 0;
  std::size_t size = 1;
};

// `text` is valid UTF-8.
CodePoint code_point_at(std::string_view text, std::size_t at) {
  const std::size_t start = at;
  CodePoint c;
  c.value = next_code_point(text, at);
  c.size = at - start;
  return c;
}

bool white_space(char32_t c) {
  return c == '\t' || unicode::is_space(c);
}

TokenKind kind_of(char32_t c) {
  if (unicode::is_digit(c)) return TokenKind::number;
  if (unicode::is_punctuation(c)) return TokenKind::punctuation;
  return TokenKind::symbol;
}

}  // namespace

void append_tokens_between_words(std::string_view gap, std::vector<GlossToken>& tokens) {
  bool joined = false;  // the last token may grow (a number, with no space since)
  std::size_t at = 0;
  while (at < gap.size()) {
    const CodePoint c = code_point_at(gap, at);
    const std::string_view text = gap.substr(at, c.size);
    at += c.size;
    if (white_space(c.value)) {
      if (!tokens.empty()) tokens.back().space_after = true;
      joined = false;
      continue;
    }
    const TokenKind kind = kind_of(c.value);
    if (joined && kind == TokenKind::number && tokens.back().kind == TokenKind::number) {
      tokens.back().text += text;
      continue;
    }
    GlossToken token;
    token.text = text;
    token.kind = kind;
    token.space_after = false;
    tokens.push_back(std::move(token));
    joined = true;
  }
}

std::string text_of_tokens(std::string_view line) {
  std::string text;
  bool gap = false;
  std::size_t at = 0;
  while (at < line.size()) {
    const CodePoint c = code_point_at(line, at);
    if (white_space(c.value)) {
      gap = true;
    } else {
      if (gap && !text.empty()) text += ' ';
      gap = false;
      text += line.substr(at, c.size);
    }
    at += c.size;
  }
  return text;
}

}  // namespace tarnel
