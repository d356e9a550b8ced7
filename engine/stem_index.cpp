#include "engine/stem_index.h"

#include <algorithm>

namespace tarnel {
namespace {

// The length of the stem up to and including its last vowel; 0 without one.
std::size_t head_size(std::string_view stem) {
  for (std::size_t i = stem.size(); i-- > 0;) {
    const auto byte = static_cast<unsigned char>(stem[i]);
    if (byte < 0x80) {
      if (is_vowel(byte)) return i + 1;
    } else if ((byte == 0xC3 || byte == 0xC9) && i + 1 < stem.size()) {
      const char32_t code_point =
          (char32_t{byte & 0x1Fu} << 6) | (static_cast<unsigned char>(stem[i + 1]) & 0x3Fu);
      if (is_vowel(code_point)) return i + 2;
    }
  }
  return 0;
}

}  // namespace

std::string_view StemIndex::keep(std::string_view stem) {
  constexpr std::size_t block_size = std::size_t{1} << 16;
  if (stem.size() > block_capacity_ - block_used_) {
    block_capacity_ = std::max(block_size, stem.size());
    blocks_.push_back(std::make_unique<char[]>(block_capacity_));
    block_used_ = 0;
  }
  char* const at = blocks_.back().get() + block_used_;
  std::copy(stem.begin(), stem.end(), at);
  block_used_ += stem.size();
  return {at, stem.size()};
}

void StemIndex::add(std::string_view stem) {
  if (stem.empty() || by_stem_.contains(stem)) return;
  const auto id = static_cast<std::uint32_t>(stems_.size());
  const std::string_view kept = keep(stem);
  stems_.push_back(kept);
  next_with_head_.push_back(none);
  by_stem_.emplace(kept, id);
  if (const std::size_t head = head_size(kept); head > 0) {
    auto [slot, added] = by_head_.try_emplace(kept.substr(0, head), Chain{id, id});
    if (!added) {
      next_with_head_[slot->second.last] = id;
      slot->second.last = id;
    }
  }
}

}  // namespace tarnel
