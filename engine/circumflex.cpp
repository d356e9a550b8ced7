#include "engine/circumflex.h"

namespace tarnel {
namespace {

// Every one of the ten letters is two bytes, C3 and a second byte; the
// vowel it stands for, or 0.
char base_vowel(unsigned char second) {
  switch (second) {
    case 0xA2:
      return 'a';
    case 0xAA:
      return 'e';
    case 0xAE:
      return 'i';
    case 0xB4:
      return 'o';
    case 0xBB:
      return 'u';
    case 0x82:
      return 'A';
    case 0x8A:
      return 'E';
    case 0x8E:
      return 'I';
    case 0x94:
      return 'O';
    case 0x9B:
      return 'U';
    default:
      return 0;
  }
}

}  // namespace

std::size_t append_decomposed_circumflex(std::string_view text, std::string& out) {
  std::size_t changes = 0;
  std::size_t copied = 0;  // text before this offset is in `out`
  // C3 is always a lead byte, so a C3 pair is the start of a letter.
  for (std::size_t at = text.find('\xC3'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('\xC3', at + 1)) {
    const char vowel = base_vowel(static_cast<unsigned char>(text[at + 1]));
    if (vowel == 0) continue;
    out.append(text.substr(copied, at - copied));
    out += vowel;
    out += combining_circumflex_utf8;
    copied = at + 2;
    ++changes;
  }
  out.append(text.substr(copied));
  return changes;
}

std::size_t count_precomposed_circumflex(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find('\xC3'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('\xC3', at + 1))
    if (base_vowel(static_cast<unsigned char>(text[at + 1])) != 0) ++count;
  return count;
}

std::optional<char32_t> find_precomposed_circumflex(std::string_view text) {
  for (std::size_t at = text.find('\xC3'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('\xC3', at + 1)) {
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (base_vowel(second) != 0) return static_cast<char32_t>(0xC0 + (second & 0x3F));
  }
  return std::nullopt;
}

}  // namespace tarnel
