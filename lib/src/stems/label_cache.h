// The labels of listed stems in interlinear text: a stem's meaning as a
// gloss element (or the stem itself) and its width in columns. A word's
// readings name the same few stems again and again, so labels are kept by
// the address of their text in the list, which never moves while the list
// lives: a cache belongs to one list (it is made once, in the list's handle)
// and is used by one writer at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gloss.h"
#include "lib/src/text/interlinear.h"

namespace tarnel {

class LabelCache {
 public:
  struct Label {
    const char* source = nullptr;  // none: the label is the stem itself, not kept
    std::size_t size = 0;
    std::string text;
    std::size_t width = 0;
  };

  // The label of `stem` with `meaning` (empty for none), both texts of the
  // list. Valid until the next call.
  const Label& label_of(std::string_view stem, std::string_view meaning) {
    const std::string_view source = meaning.empty() ? stem : meaning;
    const auto make = [&](Label& label) -> const Label& {
      label.source = source.data();
      label.size = source.size();
      label.text.clear();
      if (meaning.empty()) {
        label.text.assign(stem);
      } else {
        append_meaning_label(meaning, label.text);
      }
      label.width = display_width_utf8(label.text);
      return label;
    };
    if (source.size() > kept_bytes) {
      if (!meaning.empty()) return make(long_label_);
      // A long stem is its own label, measured each time rather than copied.
      long_label_.text.clear();
      long_label_.source = nullptr;
      long_label_.width = display_width_utf8(stem);
      return long_label_;
    }
    // Made on first use: a writer with no listed stem in sight needs none.
    if (slots_.empty()) slots_.resize(slot_count);
    // The texts are packed one after the other: their addresses hash well.
    const auto address = reinterpret_cast<std::uintptr_t>(source.data());
    Label& slot = slots_[(address ^ (address >> 8)) % slot_count];
    if (slot.source == source.data() && slot.size == source.size()) return slot;
    return make(slot);
  }

  // Whether the slots have been made (for the tests of who makes them).
  bool made() const { return !slots_.empty(); }

 private:
  static constexpr std::size_t slot_count = 256;
  static constexpr std::size_t kept_bytes = 128;

  std::vector<Label> slots_;
  Label long_label_;  // one too long to keep
};

}  // namespace tarnel
