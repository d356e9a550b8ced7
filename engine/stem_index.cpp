#include "engine/stem_index.h"

#include <algorithm>

#include "engine/vowels_utf8.h"

namespace tarnel {

std::string_view StemIndex::keep(std::string_view stem) {
  constexpr std::size_t block_size = std::size_t{1} << 16;
  if (stem.size() > block_capacity_ - block_used_) {
    block_capacity_ = std::max(block_size, stem.size());
    // Left uninitialised, as make_unique_for_overwrite would, which not every
    // standard library this builds with has yet.
    blocks_.push_back(std::unique_ptr<char[]>(new char[block_capacity_]));
    block_used_ = 0;
  }
  char* const at = blocks_.back().get() + block_used_;
  std::copy(stem.begin(), stem.end(), at);
  block_used_ += stem.size();
  return {at, stem.size()};
}

void StemIndex::reserve(std::size_t count) {
  stems_.reserve(count);
  next_with_base_.reserve(count);
  by_stem_.reserve(count);
  by_base_.reserve(count);
  last_vowel_.reserve(count);
}

void StemIndex::add(std::string_view stem, std::string_view meaning_text) {
  if (stem.empty()) return;
  const auto id = static_cast<std::uint32_t>(stems_.size());
  const std::uint32_t first = find(by_stem_, stem);
  if (first != none) {
    // Another meaning of a stem already there: chained after its last one.
    std::uint32_t last = first;
    while (true) {
      if (meaning(last) == meaning_text) return;
      const std::uint32_t next = next_meaning(last);
      if (next == none) break;
      last = next;
    }
    next_meaning_.resize(stems_.size() + 1, none);
    next_meaning_[last] = id;
    stems_.push_back(stems_[first]);
    next_with_base_.push_back(none);  // only first entries are chained by base
    last_vowel_.push_back(last_vowel_[first]);
  } else {
    const std::string_view kept = keep(stem);
    stems_.push_back(kept);
    next_with_base_.push_back(none);
    by_stem_.emplace(kept, id);
    const Utf8Vowel vowel = last_vowel(kept);
    last_vowel_.push_back(static_cast<std::uint8_t>(vowel.position));
    if (vowel.size > 0) {
      auto [slot, added] = by_base_.try_emplace(kept.substr(0, vowel.at), Chain{id, id});
      if (!added) {
        next_with_base_[slot->second.last] = id;
        slot->second.last = id;
      }
    }
  }
  if (!next_meaning_.empty()) next_meaning_.resize(stems_.size(), none);
  if (!meaning_text.empty()) {
    meanings_.resize(stems_.size());
    meanings_.back() = keep(meaning_text);
  }
}

}  // namespace tarnel
