// A list of stems, indexed so that analysis can name the stems of a
// reading's set that the list holds: by the stem itself, and by its base
// (the stem before its last vowel), since an open set is a base, a choice of
// last vowels and any tail of non-vowels: one lookup gives every candidate.
//
// A stem may carry a meaning (free text, for glosses). A stem listed with
// several meanings is one entry per meaning, in the list's order; the same
// stem and meaning twice is kept once. A list without meanings costs nothing
// for them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/analyse.h"
#include "engine/grammar_utf8.h"
#include "engine/vowels_utf8.h"

namespace tarnel {

// Lookups (for_each_in and the other const members) never write to the
// index, so one index may be read from many threads at once; adding needs
// the index to itself.
class StemIndex {
 public:
  // Adds a stem (valid UTF-8, not empty) with its meaning (empty for none);
  // an entry already there is kept once.
  void add(std::string_view stem, std::string_view meaning = {});

  // The number of entries (a stem with two meanings counts twice).
  std::size_t size() const { return stems_.size(); }

  // The number of distinct stems, however many meanings each has.
  std::size_t stem_count() const { return by_stem_.size(); }

  // Whether any entry has a meaning.
  bool has_meanings() const { return !meanings_.empty(); }

  // Makes room for about `count` stems at once, instead of growing by steps.
  void reserve(std::size_t count);

  // Hands each stem of the list that is in `set` to on_stem(std::string_view),
  // each once; or, when on_stem also takes the meaning, each entry to
  // on_stem(std::string_view stem, std::string_view meaning).
  template <typename OnStem>
  void for_each_in(const StemSet& set, OnStem&& on_stem) const;

  // Hands each stem of the list to on_stem(std::string_view) once, in the
  // order the list first had it (a stem with several meanings is one stem).
  template <typename OnStem>
  void for_each_stem(OnStem&& on_stem) const {
    for (std::uint32_t id = 0; id < stems_.size(); ++id)
      if (find(by_stem_, stems_[id]) == id) on_stem(stems_[id]);
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  // Text to stem id; for bases, the first stem with that base, the others
  // chained through next_with_base_.
  using Map = std::unordered_map<std::string_view, std::uint32_t, Hash, std::equal_to<>>;
  struct Chain {
    std::uint32_t first, last;
  };
  using ChainMap = std::unordered_map<std::string_view, Chain, Hash, std::equal_to<>>;
  static constexpr std::uint32_t none = 0xFFFFFFFF;

  std::uint32_t find(const Map& map, std::string_view key) const {
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
  }

  std::string_view meaning(std::uint32_t id) const {
    return id < meanings_.size() ? meanings_[id] : std::string_view();
  }

  std::uint32_t next_meaning(std::uint32_t id) const {
    return id < next_meaning_.size() ? next_meaning_[id] : none;
  }

  // The stem's first entry, then its other meanings in the list's order.
  template <typename OnStem>
  void each_entry(std::uint32_t id, OnStem& on_stem) const;

  // The stems' bytes, in blocks that never move, so views stay valid.
  std::string_view keep(std::string_view stem);
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t block_used_ = 0;
  std::size_t block_capacity_ = 0;

  std::vector<std::string_view> stems_;
  std::vector<std::uint32_t> next_with_base_;
  Map by_stem_;                           // the stem's first entry
  ChainMap by_base_;                      // in the list's order, first entries only
  std::vector<std::uint8_t> last_vowel_;  // each stem's, as its position in `vowels`
  // Meanings by entry, from the first entry that has one (empty before it).
  std::vector<std::string_view> meanings_;
  // For a stem with several meanings: each entry's next one (none for the
  // last), by entry from the first stem listed twice (empty before it). A
  // vector, not a map: every entry of a text's words is looked up here.
  std::vector<std::uint32_t> next_meaning_;
};

template <typename OnStem>
void StemIndex::each_entry(std::uint32_t id, OnStem& on_stem) const {
  if constexpr (std::is_invocable_v<OnStem&, std::string_view, std::string_view>) {
    while (id != none) {
      on_stem(stems_[id], meaning(id));
      id = next_meaning(id);
    }
  } else {
    on_stem(stems_[id]);
  }
}

template <typename OnStem>
void StemIndex::for_each_in(const StemSet& set, OnStem&& on_stem) const {
  if (set.exact) {
    if (const std::uint32_t id = find(by_stem_, set.base); id != none) each_entry(id, on_stem);
    return;
  }
  constexpr std::size_t schwa = detail::position_in_vowels(U'\u0259');  // ə
  if (const auto chain = by_base_.find(set.base); chain != by_base_.end()) {
    for (std::uint32_t id = chain->second.first; id != none; id = next_with_base_[id]) {
      const std::uint8_t vowel = last_vowel_[id];
      if ((set.vowels & (1u << vowel)) == 0) continue;
      const std::string_view stem = stems_[id];
      if (set.schwa_gamma == StemSet::SchwaGamma::excluded && vowel == schwa &&
          stem.size() == set.base.size() + schwa_gamma_utf8.size() &&
          stem.ends_with(schwa_gamma_utf8))
        continue;  // base + "əɣ" builds as base + "u"
      each_entry(id, on_stem);
    }
  }
  if (set.schwa_gamma == StemSet::SchwaGamma::added) {
    // A local key: the index is shared between threads that look up at once.
    // Most bases are short enough for the string's own small buffer.
    std::string key;
    key.reserve(set.base.size() + schwa_gamma_utf8.size());
    key.append(set.base);
    key.append(schwa_gamma_utf8);
    if (const std::uint32_t id = find(by_stem_, key); id != none) each_entry(id, on_stem);
  }
}

}  // namespace tarnel
