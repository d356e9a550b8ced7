// The agent, patient and prefix menus on the command line: listed with
// numbers, and chosen by number or by the form itself.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/text.h"

namespace tarnel::cli {

// The thirteen argument forms and the eight prefixes, numbered from 1 in
// menu order, as printed by --list.
std::string menu_listing();

// A command-line AGENT or PATIENT: a number from 1 to 13 picks that argument
// form; any other text is taken as it is, as the window's boxes take typed
// text. Gives the reason when the text is not UTF-8 or the number is out of
// range.
std::variant<Text, std::string> choose_argument(std::string_view utf8);

// A command-line PREFIX: a number from 1 to 8 (1 is no prefix), or the text.
std::variant<Text, std::string> choose_prefix(std::string_view utf8);

// A text that must be UTF-8 (the stem): the code points, or the reason.
std::variant<Text, std::string> read_text(std::string_view utf8, std::string_view what);

}  // namespace tarnel::cli
