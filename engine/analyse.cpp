#include "engine/analyse.h"

#include <array>

#include "engine/grammar_utf8.h"
#include "engine/prepared_stem.h"
#include "engine/vowels_utf8.h"

namespace tarnel {
namespace {

constexpr MenuSet bits(std::size_t first, std::size_t last) {  // [first, last]
  MenuSet set = 0;
  for (std::size_t i = first; i <= last; ++i) set = static_cast<MenuSet>(set | (1u << i));
  return set;
}

// Argument-menu positions by person, and the first-person forms by suffix.
constexpr MenuSet first_person = bits(0, one.size() - 1);
constexpr MenuSet second_person = bits(one.size(), one.size() + two.size() - 1);
constexpr MenuSet third_person = bits(one.size() + two.size(), arguments.size() - 1);
constexpr MenuSet first_with_ng = bits(0, 0);  // ŋô
constexpr MenuSet first_with_j = bits(1, one.size() - 1);

// Positions in `vowels`: i e æ ɑ o a u ə.
constexpr std::uint8_t vowel_bit(char32_t v) {
  for (std::size_t i = 0; i < vowels.size(); ++i)
    if (vowels.at(i) == v) return static_cast<std::uint8_t>(1u << i);
  return 0;
}
constexpr std::uint8_t class_bits(const auto& list) {
  std::uint8_t set = 0;
  for (char32_t v : list) set = static_cast<std::uint8_t>(set | vowel_bit(v));
  return set;
}
constexpr std::uint8_t u_bit = vowel_bit(U'u');
constexpr std::uint8_t schwa_bit = vowel_bit(U'\u0259');

// The vowel that valid UTF-8 text starts with: its bit and its length in
// bytes; bit 0 when the text does not start with a vowel.
struct LeadingVowel {
  std::uint8_t bit = 0;
  std::size_t size = 0;
};

LeadingVowel vowel_at(std::string_view text) {
  const Utf8Vowel vowel = first_code_point_vowel(text);
  if (vowel.size == 0) return {};
  return {static_cast<std::uint8_t>(1u << vowel.position), vowel.size};
}

bool has_vowel(std::string_view text) {
  return last_vowel(text).size > 0;
}

// What may come before the rest of a form: a prefix part and the prefixes
// that give it. Inverse and third-on-third parts end in the inv_utf8.
struct PrefixPart {
  std::array<char, 8> bytes{};
  std::size_t size = 0;
  MenuSet prefixes = 0;

  std::string_view view() const { return {bytes.data(), size}; }
};

template <std::size_t N>
struct PrefixParts {
  std::array<PrefixPart, N> parts{};
  std::size_t count = 0;

  // Adds the part, or the prefix to an equal part already there.
  void add(std::string_view text, std::size_t prefix) {
    for (std::size_t i = 0; i < count; ++i)
      if (parts.at(i).view() == text) {
        parts.at(i).prefixes = static_cast<MenuSet>(parts.at(i).prefixes | (1u << prefix));
        return;
      }
    PrefixPart& part = parts.at(count++);
    for (char c : text) part.bytes.at(part.size++) = c;
    part.prefixes = static_cast<MenuSet>(1u << prefix);
  }
};

struct AllPrefixParts {
  PrefixParts<8> direct, inverse, third_on_third;
};

const AllPrefixParts& prefix_parts() {
  static const AllPrefixParts parts = [] {
    AllPrefixParts all;
    for (std::size_t x = 0; x < prefixes_utf8.size(); ++x) {
      const std::string_view prefix = prefixes_utf8.at(x);
      const std::string cut = std::string(cut_prefix(prefix)) + std::string(inv_utf8);
      all.direct.add(prefix, x);
      all.inverse.add(cut, x);
      all.third_on_third.add(prefix.empty() ? std::string_view() : std::string_view(cut), x);
    }
    return all;
  }();
  return parts;
}

// The rhyme at the end of the rest of a form, after its prefix part.
struct FoundRhyme {
  bool found = false;
  Ending ending = Ending::n;
  std::uint8_t vowels = 0;
  std::size_t size = 0;  // bytes
};

FoundRhyme rhyme_at_end(std::string_view rest) {
  if (rest.ends_with(rhyme_u_ng_utf8))
    return {true, Ending::ng, class_bits(uvowel), rhyme_u_ng_utf8.size()};
  if (rest.ends_with(rhyme_a_ng_utf8))
    return {true, Ending::ng, class_bits(avowel), rhyme_a_ng_utf8.size()};
  if (rest.ends_with(rhyme_ae_j_utf8))
    return {true, Ending::j, class_bits(aevowel), rhyme_ae_j_utf8.size()};
  if (rest.ends_with(rhyme_i_j_utf8))
    return {true, Ending::j, class_bits(ivowel), rhyme_i_j_utf8.size()};
  if (rest.ends_with('n') && rest.size() >= 2) {
    // The vowel before "n" is one byte, or two whose first is a lead byte.
    const std::string_view before = rest.substr(0, rest.size() - 1);
    for (std::size_t size : {std::size_t{1}, std::size_t{2}}) {
      if (before.size() < size) break;
      const LeadingVowel vowel = vowel_at(before.substr(before.size() - size));
      if (vowel.bit != 0 && vowel.size == size) return {true, Ending::n, vowel.bit, size + 1};
    }
  }
  return {};
}

// The agent and patient groups of a direction and suffix, by person pair.
struct PersonGroup {
  Person agent, patient;
  MenuSet agents, patients;
};

void add_reading(std::vector<Reading>& readings, const Reading& base, const PersonGroup& group) {
  Reading reading = base;
  reading.agent_person = group.agent;
  reading.patient_person = group.patient;
  reading.agents = group.agents;
  reading.patients = group.patients;
  readings.push_back(reading);
}

void add_direct_and_inverse(std::string_view form, const PrefixPart& part, bool inverse,
                            std::vector<Reading>& readings) {
  const std::string_view prefix_part = part.view();
  if (!form.starts_with(prefix_part)) return;
  const std::string_view rest = form.substr(prefix_part.size());
  const FoundRhyme rhyme = rhyme_at_end(rest);
  if (!rhyme.found) return;

  Reading reading;
  reading.pairing = {inverse ? Pairing::Kind::inverse : Pairing::Kind::direct, rhyme.ending};
  reading.prefixes = part.prefixes;
  reading.stems.base = rest.substr(0, rest.size() - rhyme.size);
  reading.stems.vowels = rhyme.vowels;
  if (rhyme.ending == Ending::n && rhyme.vowels == u_bit)
    reading.stems.schwa_gamma = StemSet::SchwaGamma::added;  // base + "əɣ" builds as base + "u"
  if (rhyme.ending == Ending::n && rhyme.vowels == schwa_bit)
    reading.stems.schwa_gamma = StemSet::SchwaGamma::excluded;  // base + "əɣ" builds as base + "u"
  if (inverse) {
    reading.morphs.add(MorphKind::prefix, prefix_part.substr(0, prefix_part.size() - 1));
    reading.morphs.add(MorphKind::marker, prefix_part.substr(prefix_part.size() - 1));
  } else {
    reading.morphs.add(MorphKind::prefix, prefix_part);
  }
  reading.morphs.add(MorphKind::base, reading.stems.base);
  reading.morphs.add(MorphKind::rhyme, rest.substr(rest.size() - rhyme.size));

  using P = Person;
  const MenuSet first_with_ending = rhyme.ending == Ending::ng ? first_with_ng : first_with_j;
  if (!inverse && rhyme.ending != Ending::n) {
    add_reading(readings, reading, {P::first, P::third, first_with_ending, third_person});
  } else if (!inverse) {
    add_reading(readings, reading, {P::second, P::third, second_person, third_person});
    add_reading(readings, reading, {P::first, P::second, first_person, second_person});
  } else if (rhyme.ending != Ending::n) {
    add_reading(readings, reading, {P::third, P::first, third_person, first_with_ending});
    add_reading(readings, reading, {P::second, P::first, second_person, first_with_ending});
  } else {
    add_reading(readings, reading, {P::third, P::second, third_person, second_person});
  }
}

}  // namespace

bool StemSet::contains(std::string_view stem) const {
  if (exact) return stem == base;
  if (schwa_gamma == SchwaGamma::added && stem.size() == base.size() + schwa_gamma_utf8.size() &&
      stem.starts_with(base) && stem.ends_with(schwa_gamma_utf8))
    return true;
  if (!stem.starts_with(base)) return false;
  const std::string_view rest = stem.substr(base.size());
  const LeadingVowel vowel = vowel_at(rest);
  if ((vowel.bit & vowels) == 0) return false;
  const std::string_view tail = rest.substr(vowel.size);
  if (has_vowel(tail)) return false;
  return !(schwa_gamma == SchwaGamma::excluded && rest == schwa_gamma_utf8);
}

void analyse(std::string_view form, std::vector<Reading>& readings) {
  readings.clear();
  const AllPrefixParts& parts = prefix_parts();

  // Third on third: the prefix part, then the stem as it stands.
  for (std::size_t i = 0; i < parts.third_on_third.count; ++i) {
    const PrefixPart& part = parts.third_on_third.parts.at(i);
    const std::string_view prefix_part = part.view();
    if (!form.starts_with(prefix_part) || form.size() == prefix_part.size()) continue;
    Reading reading;
    reading.pairing = {Pairing::Kind::third_on_third, Ending::n};
    reading.agent_person = Person::third;
    reading.patient_person = Person::third;
    reading.agents = third_person;
    reading.patients = third_person;
    reading.prefixes = part.prefixes;
    reading.stems.exact = true;
    reading.stems.base = form.substr(prefix_part.size());
    if (!prefix_part.empty()) {
      reading.morphs.add(MorphKind::prefix, prefix_part.substr(0, prefix_part.size() - 1));
      reading.morphs.add(MorphKind::marker, prefix_part.substr(prefix_part.size() - 1));
    }
    reading.morphs.add(MorphKind::stem, reading.stems.base);
    readings.push_back(reading);
  }
  for (std::size_t i = 0; i < parts.direct.count; ++i)
    add_direct_and_inverse(form, parts.direct.parts.at(i), false, readings);
  for (std::size_t i = 0; i < parts.inverse.count; ++i)
    add_direct_and_inverse(form, parts.inverse.parts.at(i), true, readings);
}

std::vector<Reading> analyse(std::string_view form) {
  std::vector<Reading> readings;
  analyse(form, readings);
  return readings;
}

}  // namespace tarnel
