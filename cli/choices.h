// The agent, patient and prefix menus outside the window: listed with
// numbers, and chosen by number or by the form itself, with one rule for
// the command line and for batch rows alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/menu_lookup.h"

namespace tarnel::cli {

enum class Menu { argument, prefix };

// The thirteen argument forms and the eight prefixes, numbered from 1 in
// menu order, as printed by --list.
std::string menu_listing();

// The UTF-8 of a menu entry.
std::string_view menu_entry(Menu menu, std::size_t position);
std::size_t menu_size(Menu menu);

// A resolved agent, patient or prefix.
struct Choice {
  std::optional<std::size_t> position;  // in its menu; nothing for a text taken as typed
  std::string_view bytes;               // the menu entry's UTF-8, or the typed text
  bool by_number = false;               // given as a number, so `bytes` differ from the field
};

// Resolves a field: one of the menu's texts (byte for byte, so code point
// for code point), or its number from 1 (prefix 1 is no prefix; an empty
// prefix is no prefix too). Any other text is an error, unless `as_typed`,
// which takes valid UTF-8 as it is, as the window's boxes do. `what` names
// the field in the reason. Gives nothing when `choice` is set, or the reason.
//
// The common case, a menu text, is decided inline: the rows of a batch
// mostly hold menu texts.
std::optional<std::string> choose_other(std::string_view field, Menu menu, bool as_typed,
                                        std::string_view what, Choice& choice);

inline std::optional<std::string> choose(std::string_view field, Menu menu, bool as_typed,
                                         std::string_view what, Choice& choice) {
  const std::optional<std::size_t> exact =
      menu == Menu::argument ? argument_lookup.find(field) : prefix_lookup.find(field);
  if (!exact) return choose_other(field, menu, as_typed, what, choice);
  choice.position = exact;
  choice.bytes = menu == Menu::argument ? arguments_utf8[*exact] : prefixes_utf8[*exact];
  choice.by_number = false;
  return std::nullopt;
}

// The reason a text is not valid UTF-8, or nothing when it is.
std::optional<std::string> check_utf8(std::string_view text, std::string_view what);

// Valid UTF-8 shown in a message: "U+014B U+006F U+0302", or the text
// itself; either is cut short with "…" after shown_code_points.
inline constexpr std::size_t shown_code_points = 12;
std::string code_points(std::string_view utf8);
void append_code_points(std::string_view utf8, std::string& out);
std::string excerpt(std::string_view utf8);

}  // namespace tarnel::cli
