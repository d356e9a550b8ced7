#include <utf8proc.h>

#include <tarnel/gloss_formats.hpp>

namespace tarnel {
namespace {

struct CodePoint {
  utf8proc_int32_t value = 0;
  std::size_t size = 1;
};

CodePoint code_point_at(std::string_view text, std::size_t at) {
  CodePoint c;
  const utf8proc_ssize_t n =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                       static_cast<utf8proc_ssize_t>(text.size() - at), &c.value);
  if (n <= 0) return {0xFFFD, 1};
  c.size = static_cast<std::size_t>(n);
  return c;
}

bool white_space(utf8proc_int32_t c) {
  return c == ' ' || c == '\t' || utf8proc_category(c) == UTF8PROC_CATEGORY_ZS;
}

TokenKind kind_of(utf8proc_int32_t c) {
  switch (utf8proc_category(c)) {
    case UTF8PROC_CATEGORY_ND:
      return TokenKind::number;
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
      return TokenKind::punctuation;
    default:
      return TokenKind::symbol;
  }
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
