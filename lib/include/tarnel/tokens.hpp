// Running text cut into words, for glossing a text.
//
// A word is a run of letters and combining marks (Unicode general
// categories L and M), whatever the script, so a combining circumflex stays
// with its vowel and a modifier letter (ʰ, or the ʼ of a glottal stop) with
// its word. Everything else separates words: spaces, TABs, punctuation,
// symbols and digits. A hyphen or an apostrophe (' or ’) inside a word
// separates it too: no form of the grammar holds one, so a word is never
// lost by it, and quotes come off cleanly.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel {

// Calls on_word(std::string_view) for each word of `line` (valid UTF-8), in order.
template <typename OnWord>
void for_each_word(std::string_view line, OnWord&& on_word);

// Whether the code point at line[at] (valid UTF-8) is part of a word; sets
// `size` to its length in bytes.
TARNEL_API bool word_code_point(std::string_view line, std::size_t at, std::size_t& size);

// Whether `word` (valid UTF-8) has a code point that append_lowered changes.
TARNEL_API bool has_capital(std::string_view word);

// Appends `word` (valid UTF-8) in lower case to `out`: each code point by
// its simple lower-case mapping, nothing normalised. Gives whether anything
// changed.
TARNEL_API bool append_lowered(std::string_view word, std::string& out);

template <typename OnWord>
void for_each_word(std::string_view line, OnWord&& on_word) {
  std::size_t start = 0;
  bool in_word = false;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t size = 1;
    const bool letter = word_code_point(line, at, size);
    if (letter && !in_word) {
      start = at;
      in_word = true;
    } else if (!letter && in_word) {
      on_word(line.substr(start, at - start));
      in_word = false;
    }
    at += size;
  }
  if (in_word) on_word(line.substr(start));
}

}  // namespace tarnel
