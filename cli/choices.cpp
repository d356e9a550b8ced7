#include "cli/choices.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdio>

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

// Canonical decompositions, for the hint only: two texts that decompose
// alike were probably meant to be the same. Matching never uses it. A menu
// entry decomposes to a few code points; a field that decomposes to more
// than fit here matches none.
constexpr std::size_t decomposed_room = 32;
struct Decomposed {
  std::array<utf8proc_int32_t, decomposed_room> code_points{};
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
  const utf8proc_ssize_t size =
      utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                         static_cast<utf8proc_ssize_t>(utf8.size()), out.code_points.data(),
                         static_cast<utf8proc_ssize_t>(decomposed_room), UTF8PROC_DECOMPOSE);
  out.size = size < 0 || static_cast<std::size_t>(size) > decomposed_room
                 ? decomposed_room + 1
                 : static_cast<std::size_t>(size);
  return out;
}

// The menus' entries decomposed, made once.
template <std::size_t N>
std::array<Decomposed, N> decomposed_entries(const std::array<std::string_view, N>& entries) {
  std::array<Decomposed, N> out;
  for (std::size_t i = 0; i < N; ++i) out[i] = decomposed(entries[i]);
  return out;
}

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

std::string unknown_text(std::string_view field, Menu menu, std::string_view what) {
  const char* kind = menu == Menu::argument ? "an argument form" : "a prefix";
  std::string reason;
  reason.reserve(192);
  reason += what;
  if (field.empty()) {
    reason += " is empty: give ";
    reason += kind;
    reason += " or its number (see --list)";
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
  reason += " (see --list; --as-typed takes it as typed)";
  return reason;
}

// The reasons for the last bad fields: a batch repeats its bad fields (a
// precomposed letter typed all along a column), and a bad row should cost
// about what a good one does. Direct-mapped on a cheap hash of the field.
const std::string& unknown_text_cached(std::string_view field, Menu menu, std::string_view what) {
  struct Entry {
    Menu menu = Menu::argument;
    std::string what, field, reason;
    bool used = false;
  };
  static std::array<Entry, 64> entries;
  // The field's name is not hashed: the same text in two columns shares a
  // slot, and the comparison below keeps their reasons apart.
  std::size_t hash = field.size() * 31 + static_cast<std::size_t>(menu) * 7;
  for (char byte : field.substr(0, 16)) hash = hash * 131 + static_cast<unsigned char>(byte);
  Entry& entry = entries[hash % entries.size()];
  if (!entry.used || entry.menu != menu || entry.field != field || entry.what != what) {
    entry.reason = unknown_text(field, menu, what);
    entry.menu = menu;
    entry.what = what;
    entry.field = field;
    entry.used = true;
  }
  return entry.reason;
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
  if (!as_typed) return unknown_text_cached(field, menu, what);
  choice = {std::nullopt, field, false};
  return std::nullopt;
}

// Both walk the UTF-8 itself: a batch may hold many bad fields, and each
// is shown in its reason.
std::string excerpt(std::string_view utf8) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < utf8.size() && count < shown_code_points; ++count)
    next_code_point(utf8, at);
  if (at >= utf8.size()) return std::string(utf8);
  std::string out(utf8.substr(0, at));
  out += "\u2026";  // …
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

}  // namespace tarnel::cli
