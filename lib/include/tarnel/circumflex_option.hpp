// --decompose-circumflex: precomposed circumflex vowels in the input turned
// into the vowel and U+0302 before anything else reads it, with a count of
// the changes for the closing report.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class TARNEL_API CircumflexOption {
 public:
  explicit CircumflexOption(bool on = false) : on_(on) {}

  bool on() const { return on_; }
  std::size_t changes() const { return changes_; }

  // The text as it is to be read: decomposed when the option is on. The
  // view is valid until the next call.
  std::string_view apply(std::string_view text);

  // The same, unless the decomposed text would be longer than `limit`
  // bytes: then nothing is decomposed, nothing allocated, and nothing is
  // given, so that a line within the line limit stays within it.
  std::optional<std::string_view> apply_within(std::string_view text, std::size_t limit) {
    if (!on_) return text;  // the common case, decided inline
    return decompose_within(text, limit);
  }

  // The same in place, for a text the caller keeps.
  void apply_in_place(std::string& text);

 private:
  std::optional<std::string_view> decompose_within(std::string_view text, std::size_t limit);

  bool on_;
  std::size_t changes_ = 0;
  std::string buffer_;
};

}  // namespace tarnel
