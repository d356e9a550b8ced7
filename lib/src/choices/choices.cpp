#include <algorithm>
#include <array>
#include <cstdio>
#include <tarnel/choices.hpp>

#include "engine/grammar_utf8.h"
#include "engine/inventories.h"
#include "engine/utf8.h"
#include "lib/src/choices/menu_lookup.h"
#include "lib/src/text/columns.h"
#include "lib/src/text/interlinear.h"
#include "lib/src/text/unicode.h"

namespace tarnel {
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

// Canonical decompositions, for the hint only: two texts that decompose
// alike were probably meant to be the same. Matching never uses it. A menu
// entry decomposes to a few code points; a field that decomposes to more
// than fit here matches none.
constexpr std::size_t decomposed_room = 32;
struct Decomposed {
  std::array<char32_t, decomposed_room> code_points{};
  std::size_t size = 0;  // decomposed_room + 1: too long for any entry
  bool operator==(const Decomposed& other) const {
    return size == other.size &&
           std::equal(code_points.begin(), code_points.begin() + static_cast<std::ptrdiff_t>(size),
                      other.code_points.begin());
  }
};

// Into a fixed buffer, allocating nothing: a batch may hold many bad fields.
Decomposed decomposed(std::string_view utf8) {
  Decomposed out;
  out.size = unicode::decompose_for_menu(utf8, out.code_points.data(), decomposed_room);
  return out;
}

// The menus' entries decomposed, made once.
template <std::size_t N>
std::array<Decomposed, N> decomposed_entries(const std::array<std::string_view, N>& entries) {
  std::array<Decomposed, N> out;
  for (std::size_t i = 0; i < N; ++i) out[i] = decomposed(entries[i]);
  return out;
}

std::string_view menu_word(Menu menu, const ChoiceWords& words) {
  return menu == Menu::argument ? words.argument_menu : words.prefix_menu;
}

// " (see --list; --as-typed takes it as typed)", in the face's words.
void append_help(std::string& reason, Menu menu, const ChoiceWords& words, bool with_typed) {
  reason += " (see ";
  reason += menu_word(menu, words);
  if (with_typed) {
    reason += "; ";
    reason += words.as_typed;
    reason += " takes it as typed";
  }
  reason += ')';
}

std::string unknown_text(std::string_view field, Menu menu, std::string_view what,
                         const ChoiceWords& words) {
  const char* kind = menu == Menu::argument ? "an argument form" : "a prefix";
  std::string reason;
  reason.reserve(192);
  reason += what;
  if (field.empty()) {
    reason += " is empty: give ";
    reason += kind;
    reason += " or its number";
    append_help(reason, menu, words, false);
    return reason;
  }
  reason += " \"";
  reason += excerpt(field);
  reason += "\" (";
  append_code_points(field, reason);
  reason += ") is not ";
  reason += kind;
  if (const auto entry = probable_entry(field, menu)) {
    const std::string_view text = menu_entry(menu, *entry);
    reason += "; did you mean ";
    reason += std::to_string(*entry + 1);
    reason += ", \"";
    reason += text;
    reason += "\" (";
    append_code_points(text, reason);
    reason += ")?";
  }
  append_help(reason, menu, words, true);
  return reason;
}

// The reasons for the last bad fields: a batch repeats its bad fields (a
// precomposed letter typed all along a column), and a bad row should cost
// about what a good one does. Direct-mapped on a cheap hash of the field.
// Per thread, so that faces may resolve from many threads at once.
const std::string& unknown_text_cached(std::string_view field, Menu menu, std::string_view what,
                                       const ChoiceWords& words) {
  struct Entry {
    Menu menu = Menu::argument;
    std::string what, field, reason;
    std::string_view argument_menu, prefix_menu, as_typed;
    bool used = false;
  };
  thread_local std::array<Entry, 64> entries;
  // The field's name is not hashed: the same text in two columns shares a
  // slot, and the comparison below keeps their reasons apart.
  std::size_t hash = field.size() * 31 + static_cast<std::size_t>(menu) * 7;
  for (char byte : field.substr(0, 16)) hash = hash * 131 + static_cast<unsigned char>(byte);
  Entry& entry = entries[hash % entries.size()];
  // The words are the face's constants: compared by address and size.
  const auto same_view = [](std::string_view a, std::string_view b) {
    return a.data() == b.data() && a.size() == b.size();
  };
  if (!entry.used || entry.menu != menu || entry.field != field || entry.what != what ||
      !same_view(entry.argument_menu, words.argument_menu) ||
      !same_view(entry.prefix_menu, words.prefix_menu) ||
      !same_view(entry.as_typed, words.as_typed)) {
    entry.reason = unknown_text(field, menu, what, words);
    entry.argument_menu = words.argument_menu;
    entry.prefix_menu = words.prefix_menu;
    entry.as_typed = words.as_typed;
    entry.menu = menu;
    entry.what = what;
    entry.field = field;
    entry.used = true;
  }
  return entry.reason;
}

}  // namespace

std::optional<std::size_t> probable_entry(std::string_view field, Menu menu) {
  static const auto arguments_decomposed = decomposed_entries(arguments_utf8);
  static const auto prefixes_decomposed = decomposed_entries(prefixes_utf8);
  const Decomposed wanted = decomposed(field);
  if (wanted.size > decomposed_room) return std::nullopt;
  const auto find = [&](const auto& entries) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].size > 0 && entries[i] == wanted) return i;
    return std::nullopt;
  };
  return menu == Menu::argument ? find(arguments_decomposed) : find(prefixes_decomposed);
}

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

std::optional<std::size_t> menu_position(std::string_view text, Menu menu) {
  return menu == Menu::argument ? argument_lookup.find(text) : prefix_lookup.find(text);
}

std::optional<std::string> choose(std::string_view field, Menu menu, bool as_typed,
                                  std::string_view what, Choice& choice, const ChoiceWords& words,
                                  bool numbers) {
  const std::optional<std::size_t> exact = menu_position(field, menu);
  if (!exact) return choose_other(field, menu, as_typed, what, choice, words, numbers);
  choice = {exact, menu_entry(menu, *exact), false};
  return std::nullopt;
}

std::optional<std::string> choose_number(long long number, Menu menu, std::string_view what,
                                         Choice& choice, const ChoiceWords& words,
                                         std::string_view shown) {
  if (number < 1 || static_cast<unsigned long long>(number) > menu_size(menu)) {
    std::string reason =
        std::string(what) + " number must be 1 to " + std::to_string(menu_size(menu));
    append_help(reason, menu, words, false);
    reason += ", not ";
    reason += shown.empty() ? std::to_string(number) : std::string(shown);
    return reason;
  }
  const auto position = static_cast<std::size_t>(number - 1);
  choice = {position, menu_entry(menu, position), true};
  return std::nullopt;
}

// Anything but a menu text: a number, typed text, or an error.
std::optional<std::string> choose_other(std::string_view field, Menu menu, bool as_typed,
                                        std::string_view what, Choice& choice,
                                        const ChoiceWords& words, bool numbers) {
  if (const auto number = numbers ? parse_number(field) : std::nullopt) {
    if (*number < 1 || *number > menu_size(menu)) {
      std::string reason =
          std::string(what) + " number must be 1 to " + std::to_string(menu_size(menu));
      append_help(reason, menu, words, false);
      reason += ", not ";
      reason += field;
      return reason;
    }
    choice = {*number - 1, menu_entry(menu, *number - 1), true};
    return std::nullopt;
  }
  if (auto invalid = check_utf8(field, what)) return invalid;
  if (!as_typed) return unknown_text_cached(field, menu, what, words);
  choice = {std::nullopt, field, false};
  return std::nullopt;
}

// Both walk the UTF-8 itself: a batch may hold many bad fields, and each
// is shown in its reason.
std::string excerpt(std::string_view utf8) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < utf8.size() && count < shown_code_points; ++count)
    next_code_point(utf8, at);
  // Quoted in a message that a terminal shows: its controls escaped.
  std::string out;
  append_controls_escaped(utf8.substr(0, at), out);
  if (at < utf8.size()) out += "\u2026";  // …
  return out;
}

void append_code_points(std::string_view utf8, std::string& out) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::size_t at = 0;
  for (std::size_t count = 0; at < utf8.size(); ++count) {
    if (count == shown_code_points) {
      out += " \u2026";  // …
      break;
    }
    const char32_t c = next_code_point(utf8, at);
    if (count > 0) out += ' ';
    out += "U+";
    int digits = 4;
    while (digits < 6 && (c >> (4 * digits)) != 0) ++digits;
    for (int d = digits - 1; d >= 0; --d) out += hex[(c >> (4 * d)) & 0xFu];
  }
}

std::string code_points(std::string_view utf8) {
  std::string out;
  append_code_points(utf8, out);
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

}  // namespace tarnel
