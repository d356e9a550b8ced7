#include "engine/stem_index.h"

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

void StemIndex::add(std::string_view stem) {
  if (stem.empty() || by_stem_.contains(stem)) return;
  const auto id = static_cast<std::uint32_t>(stems_.size());
  const std::string_view kept = stems_.emplace_back(stem);
  by_stem_[kept].push_back(id);
  if (const std::size_t head = head_size(kept); head > 0)
    by_head_[kept.substr(0, head)].push_back(id);
}

}  // namespace tarnel
