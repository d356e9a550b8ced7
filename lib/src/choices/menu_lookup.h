// Finding a field among a menu's UTF-8 texts in one probe or two, for the
// rows of a batch: a small open-addressing table built at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/choices.hpp>

#include "engine/bytes.h"
#include "engine/grammar_utf8.h"

namespace tarnel {

template <std::size_t N>
class MenuLookup {
 public:
  constexpr explicit MenuLookup(const std::array<std::string_view, N>& entries)
      : entries_(entries) {
    slots_.fill(-1);
    for (std::size_t i = 0; i < N; ++i) {
      std::size_t slot = hash(entries[i]);
      while (slots_[slot] >= 0) slot = (slot + 1) & mask;
      slots_[slot] = static_cast<std::int8_t>(i);
    }
  }

  // The position of the entry whose bytes are `field`'s, or nothing.
  std::optional<std::size_t> find(std::string_view field) const {
    for (std::size_t slot = hash(field); slots_[slot] >= 0; slot = (slot + 1) & mask) {
      const auto position = static_cast<std::size_t>(slots_[slot]);
      if (equal_bytes(entries_[position], field)) return position;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t slot_count = 64;
  static constexpr std::size_t mask = slot_count - 1;
  static_assert(N < slot_count / 2, "the table must stay sparse");

  // Length, first and last byte: enough to set the menu's texts apart.
  static constexpr std::size_t hash(std::string_view text) {
    if (text.empty()) return 0;
    return (text.size() * 37 + static_cast<unsigned char>(text.front()) * 7 +
            static_cast<unsigned char>(text.back())) &
           mask;
  }

  std::array<std::string_view, N> entries_;
  std::array<std::int8_t, slot_count> slots_{};
};

inline constexpr MenuLookup argument_lookup(arguments_utf8);
inline constexpr MenuLookup prefix_lookup(prefixes_utf8);

// Anything but a menu text: a number, typed text, or an error.
std::optional<std::string> choose_other(std::string_view field, Menu menu, bool as_typed,
                                        std::string_view what, Choice& choice,
                                        const ChoiceWords& words, bool numbers);

// choose(), with the common case, a menu text, decided inline: the rows of
// a batch mostly hold menu texts.
// The command line's words, made once rather than at every call.
inline constexpr ChoiceWords command_line_words{};

inline std::optional<std::string> choose_inline(std::string_view field, Menu menu, bool as_typed,
                                                std::string_view what, Choice& choice,
                                                const ChoiceWords& words = command_line_words) {
  const std::optional<std::size_t> exact =
      menu == Menu::argument ? argument_lookup.find(field) : prefix_lookup.find(field);
  if (!exact) return choose_other(field, menu, as_typed, what, choice, words, true);
  choice.position = exact;
  choice.bytes = menu == Menu::argument ? arguments_utf8[*exact] : prefixes_utf8[*exact];
  choice.by_number = false;
  return std::nullopt;
}

}  // namespace tarnel
