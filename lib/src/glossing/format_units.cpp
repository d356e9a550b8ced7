#include "lib/src/glossing/format_units.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "lib/src/text/columns.h"
#include "lib/src/text/interlinear.h"

namespace tarnel::formats {

std::vector<Unit> units_of(const std::vector<GlossToken>& tokens) {
  std::vector<Unit> units;
  bool open = false;  // the last unit may take the next token (no space between)
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const GlossToken& token = tokens[i];
    const bool word = token.kind == TokenKind::word;
    // A word joins what was written against it only when that holds no
    // word yet ("«Kukəɣ"); punctuation joins whatever it follows.
    if (open && (!word || units.back().word == nullptr)) {
      units.back().last = i;
      if (word) units.back().word = &token;
    } else {
      units.push_back({i, i, word ? &token : nullptr});
    }
    open = !token.space_after;
  }
  return units;
}

std::string unit_text(const std::vector<GlossToken>& tokens, const Unit& unit) {
  std::string text;
  text.reserve(unit_bytes(tokens, unit));
  for (std::size_t i = unit.first; i <= unit.last; ++i) text += tokens[i].text;
  return text;
}

std::size_t unit_bytes(const std::vector<GlossToken>& tokens, const Unit& unit) {
  std::size_t bytes = 0;
  for (std::size_t i = unit.first; i <= unit.last; ++i) bytes += tokens[i].text.size();
  return bytes;
}

std::size_t unit_width(const std::vector<GlossToken>& tokens, const Unit& unit) {
  // Widths add up code point by code point: the tokens need not be joined.
  std::size_t width = 0;
  for (std::size_t i = unit.first; i <= unit.last; ++i) width += display_width_utf8(tokens[i].text);
  return width;
}

Alternatives alternatives_of(const GlossToken& word, ReadingJoin join) {
  // A word's readings repeat their pairs (a stem listed with several
  // meanings, a capitalised word read twice): each pair is hashed once,
  // and only pairs with the same hash are compared.
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::size_t> hashes;
  pairs.reserve(word.readings.size());
  hashes.reserve(word.readings.size());
  const std::hash<std::string_view> hash;
  for (const GlossReading& reading : word.readings) {
    std::pair<std::string, std::string> pair =
        join == nullptr ? std::pair{reading.joined_morphs(), reading.joined_gloss()}
                        : std::pair{join(reading, false), join(reading, true)};
    const std::size_t hashed = hash(pair.first) * 31 + hash(pair.second);
    bool seen = false;
    for (std::size_t i = 0; i < pairs.size() && !seen; ++i)
      seen = hashes[i] == hashed && pairs[i] == pair;
    if (seen) continue;
    pairs.push_back(std::move(pair));
    hashes.push_back(hashed);
  }
  Alternatives alternatives;
  if (pairs.empty() && word.readings_left_out == 0) {
    alternatives.morphs.emplace_back(no_reading);
    alternatives.glosses.emplace_back(no_reading);
    return alternatives;
  }
  const auto all_same = [&](auto member) {
    return std::all_of(pairs.begin(), pairs.end(),
                       [&](const auto& pair) { return pair.*member == pairs.front().*member; });
  };
  const bool same_morphs = all_same(&std::pair<std::string, std::string>::first);
  const bool same_glosses = all_same(&std::pair<std::string, std::string>::second);
  for (auto& [morphs, gloss] : pairs) {
    if (!same_morphs || alternatives.morphs.empty())
      alternatives.morphs.push_back(std::move(morphs));
    if (!same_glosses || alternatives.glosses.empty())
      alternatives.glosses.push_back(std::move(gloss));
  }
  if (word.readings_left_out > 0) {
    if (alternatives.morphs.empty()) alternatives.morphs.emplace_back("\u2026");  // …
    // Appended piece by piece: g++ 12 at -O3 warns falsely on "+" + string.
    std::string more(1, '+');
    more += std::to_string(word.readings_left_out);
    more += " more";
    alternatives.glosses.push_back(std::move(more));
  }
  return alternatives;
}

std::string joined_alternatives(std::vector<std::string>&& items, std::string_view open,
                                std::string_view separator, std::string_view close) {
  if (items.size() == 1) return std::move(items.front());
  return joined_alternatives(items, open, separator, close);
}

std::string joined_alternatives(const std::vector<std::string>& items, std::string_view open,
                                std::string_view separator, std::string_view close) {
  if (items.size() == 1) return items.front();
  std::size_t bytes = open.size() + close.size();
  for (const std::string& item : items) bytes += item.size() + separator.size();
  std::string joined;
  joined.reserve(bytes);
  joined += open;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += separator;
    joined += items[i];
  }
  joined += close;
  return joined;
}

}  // namespace tarnel::formats
