/*
 * Rewrites precomposed circumflex letters as decomposed ones, either in place or into buffer_, and
 * adds what it changed to changes_. A view into buffer_ lasts only until the next call that
 * refills it.
 */
#include <tarnel/circumflex_option.hpp>

#include "engine/circumflex.h"

namespace tarnel {

std::string_view CircumflexOption::apply(std::string_view text) {
  if (!on_ || !find_precomposed_circumflex(text)) return text;
  buffer_.clear();
  changes_ += append_decomposed_circumflex(text, buffer_);
  return buffer_;
}

std::optional<std::string_view> CircumflexOption::decompose_within(std::string_view text,
                                                                   std::size_t limit) {
  const std::size_t letters = count_precomposed_circumflex(text);
  if (letters == 0) return text;
  // Each letter grows by one byte: 10 bytes with 2 such letters need 12. A lower limit gives
  // nothing and leaves buffer_ as it was.
  if (text.size() + letters > limit) return std::nullopt;
  buffer_.clear();
  buffer_.reserve(text.size() + letters);
  changes_ += append_decomposed_circumflex(text, buffer_);
  return buffer_;
}

void CircumflexOption::apply_in_place(std::string& text) {
  if (!on_ || !find_precomposed_circumflex(text)) return;
  std::string decomposed;
  changes_ += append_decomposed_circumflex(text, decomposed);
  text = std::move(decomposed);
}

}  // namespace tarnel
