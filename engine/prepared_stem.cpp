#include "engine/prepared_stem.h"

#include <algorithm>

#include "engine/build_form.h"
#include "engine/inventories.h"

namespace tarnel {
namespace {

// The literals below are the UTF-8 of the engine's code-point literals;
// the tests build every form both ways and compare.
constexpr std::string_view schwa_gamma = "\xC9\x99\xC9\xA3";  // əɣ
constexpr std::string_view marker = "u";                     // inv
constexpr std::string_view rhyme_u_ng = "\xCA\x8A\xC5\x8B";  // ʊŋ
constexpr std::string_view rhyme_a_ng = "\xC9\x91\xC5\x8B";  // ɑŋ
constexpr std::string_view rhyme_ae_j = "\xC3\xA6j";         // æj
constexpr std::string_view rhyme_i_j = "\xC9\xAAj";          // ɪj

constexpr std::string_view empty_stem_utf8 = "Please enter a verb stem";
constexpr std::string_view no_pairing_utf8 = "Are you fucking kidding me?";
constexpr std::string_view no_form_utf8 = "No form for this stem";

bool is_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The last vowel of valid UTF-8 text: its offset, its length in bytes and
// its code point; size 0 when there is none. Only the eight vowels count,
// and they are one byte (i e o a u) or two (æ ɑ ə).
struct FoundVowel {
  std::size_t at = 0;
  std::size_t size = 0;
  char32_t code_point = 0;
};

FoundVowel last_vowel(std::string_view text) {
  for (std::size_t i = text.size(); i-- > 0;) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (is_vowel(byte)) return {i, 1, byte};
    } else if ((byte == 0xC3 || byte == 0xC9) && i + 1 < text.size()) {
      const char32_t code_point =
          (char32_t{byte & 0x1Fu} << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (is_vowel(code_point)) return {i, 2, code_point};
    }
  }
  return {};
}

}  // namespace

std::string_view message_utf8(Built built) {
  switch (built) {
    case Built::form:
      return {};
    case Built::empty_stem:
      return empty_stem_utf8;
    case Built::no_pairing:
      return no_pairing_utf8;
    case Built::no_form:
      return no_form_utf8;
  }
  return {};
}

std::string_view cut_prefix(std::string_view prefix) {
  if (prefix.empty()) return prefix;
  std::size_t end = prefix.size() - 1;
  while (end > 0 && is_continuation(prefix[end])) --end;
  return prefix.substr(0, end);
}

PreparedStem::PreparedStem(std::string_view stem) : stem_(stem) {
  std::string_view vowel;
  char32_t code_point = U'u';
  if (stem.ends_with(schwa_gamma)) {
    // The working stem is the stem without "əɣ", then "u": that "u" is its
    // last vowel.
    base_ = stem.substr(0, stem.size() - schwa_gamma.size());
    vowel = marker;
  } else {
    const FoundVowel found = last_vowel(stem);
    if (found.size == 0) return;  // no vowel: no rhyme at all
    base_ = stem.substr(0, found.at);
    vowel = stem.substr(found.at, found.size);
    code_point = found.code_point;
  }

  auto set = [this](Ending ending, std::string_view first, std::string_view second = {}) {
    Rhyme& rhyme = rhymes_.at(static_cast<std::size_t>(ending));
    std::copy(first.begin(), first.end(), rhyme.bytes.begin());
    std::copy(second.begin(), second.end(), rhyme.bytes.begin() + first.size());
    rhyme.size = static_cast<std::uint8_t>(first.size() + second.size());
    rhyme.exists = true;
  };
  set(Ending::ng, has_uvowel(code_point) ? rhyme_u_ng : rhyme_a_ng);
  if (has_aevowel(code_point)) set(Ending::j, rhyme_ae_j);
  if (has_ivowel(code_point)) set(Ending::j, rhyme_i_j);
  set(Ending::n, vowel, "n");  // "n" leaves the vowel as it is
}

Built PreparedStem::append_form(Pairing pairing, std::string_view prefix, std::string& out) const {
  if (stem_.empty()) return Built::empty_stem;
  switch (pairing.kind) {
    case Pairing::Kind::none:
      return Built::no_pairing;
    case Pairing::Kind::third_on_third:
      if (!prefix.empty()) {
        out += cut_prefix(prefix);
        out += marker;
      }
      out += stem_;
      return Built::form;
    case Pairing::Kind::direct:
    case Pairing::Kind::inverse:
      break;
  }
  const Rhyme& rhyme = rhymes_.at(static_cast<std::size_t>(pairing.ending));
  if (!rhyme.exists) return Built::no_form;
  if (pairing.kind == Pairing::Kind::direct) {
    out += prefix;
  } else {
    out += cut_prefix(prefix);
    out += marker;
  }
  out += base_;
  out += rhyme.view();
  return Built::form;
}

Built build_form_utf8(std::string_view stem, std::optional<std::size_t> agent,
                      std::optional<std::size_t> patient, std::string_view prefix,
                      std::string& out) {
  return PreparedStem(stem).append_form(pairing_of(agent, patient), prefix, out);
}

}  // namespace tarnel
