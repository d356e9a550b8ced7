#include "cli/choices.h"

#include <charconv>
#include <cstdio>

#include "cli/columns.h"
#include "engine/inventories.h"
#include "engine/utf8.h"

namespace tarnel::cli {
namespace {

const char* person_name(Person person) {
  switch (person) {
    case Person::first:
      return "first person";
    case Person::second:
      return "second person";
    case Person::third:
      return "third person";
    case Person::none:
      break;
  }
  return "";
}

// Whether the text is all ASCII digits; such a text is a menu number.
bool is_number(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

template <typename Menu>
std::variant<Text, std::string> choose(std::string_view utf8, const Menu& menu,
                                       std::string_view what) {
  if (!is_number(utf8)) return read_text(utf8, what);
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), number);
  if (error != std::errc() || end != utf8.data() + utf8.size() || number < 1 ||
      number > menu.size())
    return std::string(what) + " number must be 1 to " + std::to_string(menu.size()) +
           " (see --list), not " + std::string(utf8);
  return Text(menu.at(number - 1));
}

}  // namespace

std::variant<Text, std::string> read_text(std::string_view utf8, std::string_view what) {
  Decoded decoded = decode_utf8(utf8);
  if (!decoded.ok())
    return std::string(what) + " is not valid UTF-8 (byte " +
           std::to_string(*decoded.invalid_at + 1) + ")";
  return std::move(decoded.text);
}

std::variant<Text, std::string> choose_argument(std::string_view utf8) {
  return choose(utf8, arguments, "AGENT or PATIENT");
}

std::variant<Text, std::string> choose_prefix(std::string_view utf8) {
  return choose(utf8, prefixes, "PREFIX");
}

std::string menu_listing() {
  std::string out = "Argument forms (AGENT, PATIENT):\n";
  char number[8];
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::snprintf(number, sizeof number, "%4zu  ", i + 1);
    out += number;
    append_padded(out, arguments.at(i), 8);
    out += person_name(person_of(arguments.at(i)));
    out += '\n';
  }
  out += "Orientational prefixes (PREFIX):\n";
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    std::snprintf(number, sizeof number, "%4zu  ", i + 1);
    out += number;
    out += prefixes.at(i).empty() ? "(none)" : encode_utf8(prefixes.at(i));
    out += '\n';
  }
  return out;
}

}  // namespace tarnel::cli
