#include "cli/choices.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/columns.h"
#include "engine/grammar_utf8.h"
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

// A text of ASCII digits is a menu number; leading zeros are allowed.
std::optional<std::size_t> parse_number(std::string_view field) {
  if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::size_t value = 0;
  for (char digit : field) {
    value = value * 10 + static_cast<std::size_t>(digit - '0');
    if (value > 1000) return value;  // out of range anyway; no overflow
  }
  return value;
}

// Canonical decomposition, for the hint only: two texts that decompose
// alike were probably meant to be the same. Matching never uses it.
std::string decomposed(std::string_view utf8) {
  utf8proc_uint8_t* result = nullptr;
  const utf8proc_ssize_t size =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                   static_cast<utf8proc_ssize_t>(utf8.size()), &result, UTF8PROC_DECOMPOSE);
  if (size < 0) return std::string(utf8);
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(result, &std::free);
  return std::string(reinterpret_cast<const char*>(result), static_cast<std::size_t>(size));
}

// The menus' entries decomposed, made once: a batch may hold many bad
// fields, and each would otherwise decompose every entry again.
template <std::size_t N>
std::array<std::string, N> decomposed_entries(const std::array<std::string_view, N>& entries) {
  std::array<std::string, N> out;
  for (std::size_t i = 0; i < N; ++i) out[i] = decomposed(entries[i]);
  return out;
}

std::optional<std::size_t> probable_entry(std::string_view field, Menu menu) {
  static const auto arguments_decomposed = decomposed_entries(arguments_utf8);
  static const auto prefixes_decomposed = decomposed_entries(prefixes_utf8);
  // ASCII decomposes to itself.
  const bool ascii = std::all_of(field.begin(), field.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::string wanted = ascii ? std::string(field) : decomposed(field);
  const auto find = [&](const auto& entries) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!entries[i].empty() && entries[i] == wanted) return i;
    return std::nullopt;
  };
  return menu == Menu::argument ? find(arguments_decomposed) : find(prefixes_decomposed);
}

std::string unknown_text(std::string_view field, Menu menu, std::string_view what) {
  const char* kind = menu == Menu::argument ? "an argument form" : "a prefix";
  std::string reason(what);
  if (field.empty()) {
    reason += " is empty: give ";
    reason += kind;
    reason += " or its number (see --list)";
    return reason;
  }
  reason += " \"" + excerpt(field) + "\" (" + code_points(field) + ") is not " + kind;
  if (const auto entry = probable_entry(field, menu)) {
    const std::string_view text = menu_entry(menu, *entry);
    reason += "; did you mean " + std::to_string(*entry + 1) + ", \"" + std::string(text) + "\" (" +
              code_points(text) + ")?";
  }
  reason += " (see --list; --as-typed takes it as typed)";
  return reason;
}

}  // namespace

std::size_t menu_size(Menu menu) {
  return menu == Menu::argument ? arguments.size() : prefixes.size();
}

std::string_view menu_entry(Menu menu, std::size_t position) {
  return menu == Menu::argument ? arguments_utf8.at(position) : prefixes_utf8.at(position);
}

std::optional<std::string> check_utf8(std::string_view text, std::string_view what) {
  if (const auto invalid = find_invalid_utf8(text))
    return std::string(what) + " is not valid UTF-8 (byte " + std::to_string(*invalid + 1) + ")";
  return std::nullopt;
}

// Anything but a menu text: a number, typed text, or an error.
std::optional<std::string> choose_other(std::string_view field, Menu menu, bool as_typed,
                                        std::string_view what, Choice& choice) {
  if (const auto number = parse_number(field)) {
    if (*number < 1 || *number > menu_size(menu))
      return std::string(what) + " number must be 1 to " + std::to_string(menu_size(menu)) +
             " (see --list), not " + std::string(field);
    choice = {*number - 1, menu_entry(menu, *number - 1), true};
    return std::nullopt;
  }
  if (auto invalid = check_utf8(field, what)) return invalid;
  if (!as_typed) return unknown_text(field, menu, what);
  choice = {std::nullopt, field, false};
  return std::nullopt;
}

std::string excerpt(std::string_view utf8) {
  const Decoded decoded = decode_utf8(utf8);
  if (decoded.text.size() <= shown_code_points) return std::string(utf8);
  return encode_utf8(TextView(decoded.text).substr(0, shown_code_points)) + "\u2026";
}

std::string code_points(std::string_view utf8) {
  constexpr std::size_t shown = shown_code_points;
  const Decoded decoded = decode_utf8(utf8);
  std::string out;
  char number[16];
  for (std::size_t i = 0; i < decoded.text.size() && i < shown; ++i) {
    std::snprintf(number, sizeof number, "%sU+%04X", i == 0 ? "" : " ",
                  static_cast<unsigned>(decoded.text[i]));
    out += number;
  }
  if (decoded.text.size() > shown) out += " \u2026";  // …
  return out;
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
