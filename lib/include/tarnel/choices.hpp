// The agent, patient and prefix menus outside the window: listed with
// numbers, and chosen by number or by the form itself, with one rule for
// the command line and for batch rows alike.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

enum class Menu { argument, prefix };

// The thirteen argument forms and the eight prefixes, numbered from 1 in
// menu order, as printed by --list.
TARNEL_API std::string menu_listing();

// The UTF-8 of a menu entry.
TARNEL_API std::string_view menu_entry(Menu menu, std::size_t position);
TARNEL_API std::size_t menu_size(Menu menu);

// The position of `text` in the menu when it is one of its texts byte for
// byte; nothing otherwise (choose() says why, and takes numbers and typed
// texts). For a caller resolving many fields, most of them menu texts.
TARNEL_API std::optional<std::size_t> menu_position(std::string_view text, Menu menu);

// A resolved agent, patient or prefix.
struct Choice {
  std::optional<std::size_t> position;  // in its menu; nothing for a text taken as typed
  std::string_view bytes;               // the menu entry's UTF-8, or the typed text
  bool by_number = false;               // given as a number, so `bytes` differ from the field
};

// The words a reason names to help: where the menus are listed, and how to
// take a text as typed. The command line's are its options; a binding gives
// its own ("tarnel.ARGUMENTS", "as_typed=True").
struct ChoiceWords {
  std::string_view argument_menu = "--list";
  std::string_view prefix_menu = "--list";
  std::string_view as_typed = "--as-typed";
};

// Resolves a field: one of the menu's texts (byte for byte, so code point
// for code point), or, with `numbers`, its number from 1 (prefix 1 is no
// prefix; an empty prefix is no prefix too). Any other text is an error,
// unless `as_typed`, which takes valid UTF-8 as it is, as the window's boxes
// do. `what` names the field in the reason. Gives nothing when `choice` is
// set, or the reason (with the entry probably meant, when there is one).
// Safe to call from many threads at once.
TARNEL_API std::optional<std::string> choose(std::string_view field, Menu menu, bool as_typed,
                                             std::string_view what, Choice& choice,
                                             const ChoiceWords& words = {}, bool numbers = true);

// Resolves a menu number from 1, for a face whose numbers are not text. An
// out-of-range number gets the reason, showing `shown` in place of the
// number when given (a number too large for the face's integers, say).
TARNEL_API std::optional<std::string> choose_number(long long number, Menu menu,
                                                    std::string_view what, Choice& choice,
                                                    const ChoiceWords& words = {},
                                                    std::string_view shown = {});

// The menu entry probably meant by a text that is none: one that reads the
// same once both are decomposed (a precomposed ô for o and U+0302). Nothing
// when there is none.
TARNEL_API std::optional<std::size_t> probable_entry(std::string_view field, Menu menu);

// The reason a text is not valid UTF-8, or nothing when it is.
TARNEL_API std::optional<std::string> check_utf8(std::string_view text, std::string_view what);

// Valid UTF-8 shown in a message: "U+014B U+006F U+0302", or the text
// itself (its control characters escaped, as \x1B); either is cut short
// with "…" after shown_code_points.
inline constexpr std::size_t shown_code_points = 12;
TARNEL_API std::string code_points(std::string_view utf8);
TARNEL_API void append_code_points(std::string_view utf8, std::string& out);
TARNEL_API std::string excerpt(std::string_view utf8);

}  // namespace tarnel
