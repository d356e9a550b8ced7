#include "engine/build_form.h"

#include <optional>

#include "engine/inventories.h"

namespace tarnel {
namespace {

constexpr TextView schwa_gamma = U"\u0259\u0263";  // əɣ
constexpr TextView suffix_ng = U"\u014B";          // ŋ
constexpr TextView suffix_j = U"\u006A";           // j

enum class Direction { direct, inverse };

struct Pairing {
  Direction direction;
  TextView ending;
};

// The pairing table; nothing where agent and patient make no pairing.
// Third on third is handled before this is asked.
std::optional<Pairing> pair(Person agent_person, Person patient_person, TextView agent,
                            TextView patient) {
  using P = Person;
  if (agent_person == P::first && patient_person == P::third)
    return Pairing{Direction::direct, *first_person_suffix(agent)};
  if (agent_person == P::third && patient_person == P::first)
    return Pairing{Direction::inverse, *first_person_suffix(patient)};
  if (agent_person == P::second && patient_person == P::third)
    return Pairing{Direction::direct, sf2};
  if (agent_person == P::third && patient_person == P::second)
    return Pairing{Direction::inverse, sf2};
  if (agent_person == P::first && patient_person == P::second)
    return Pairing{Direction::direct, sf2};
  if (agent_person == P::second && patient_person == P::first)
    return Pairing{Direction::inverse, *first_person_suffix(patient)};
  return std::nullopt;
}

// A prefix before the inverse marker loses its last code point (its vowel).
void append_cut_prefix_and_marker(Text& out, TextView prefix) {
  if (!prefix.empty()) out.append(prefix.substr(0, prefix.size() - 1));
  out.append(inv);
}

// The rhyme table: the last vowel fused with the suffix; false where the
// table has no rhyme.
bool append_rhyme(Text& out, char32_t vowel, TextView ending) {
  if (ending == suffix_ng) {
    out.append(has_uvowel(vowel) ? U"\u028A\u014B" /* ʊŋ */ : U"\u0251\u014B" /* ɑŋ */);
    return true;
  }
  if (ending == suffix_j) {
    if (has_aevowel(vowel)) {
      out.append(U"\u00E6\u006A");  // æj
      return true;
    }
    if (has_ivowel(vowel)) {
      out.append(U"\u026A\u006A");  // ɪj
      return true;
    }
    return false;
  }
  out.push_back(vowel);  // "n" leaves the vowel as it is
  out.append(ending);
  return true;
}

}  // namespace

Outcome build_form(TextView stem, TextView agent, TextView patient, TextView prefix) {
  if (stem.empty()) return Outcome::message(message_empty_stem);

  const Person agent_person = person_of(agent);
  const Person patient_person = person_of(patient);

  if (agent_person == Person::third && patient_person == Person::third) {
    Text form;
    if (!prefix.empty()) append_cut_prefix_and_marker(form, prefix);
    form.append(stem);
    return Outcome::form(std::move(form));
  }

  const std::optional<Pairing> pairing = pair(agent_person, patient_person, agent, patient);
  if (!pairing) return Outcome::message(message_no_pairing);

  // The stem minus a final "əɣ" is followed by "u"; the working stem is
  // then that base plus "u", whose last vowel is that "u".
  TextView base = stem;
  bool ends_in_u = false;
  if (stem.ends_with(schwa_gamma)) {
    base = stem.substr(0, stem.size() - schwa_gamma.size());
    ends_in_u = true;
  }

  char32_t vowel = U'\u0075';  // u
  if (!ends_in_u) {
    std::size_t p = base.size();
    while (p > 0 && !is_vowel(base[p - 1])) --p;
    if (p == 0) return Outcome::nothing();  // no vowel to carry the suffix
    vowel = base[p - 1];
    base = base.substr(0, p - 1);
  }

  Text form;
  form.reserve(prefix.size() + base.size() + 3);
  if (pairing->direction == Direction::direct) {
    form.append(prefix);
  } else {
    append_cut_prefix_and_marker(form, prefix);
  }
  form.append(base);
  if (!append_rhyme(form, vowel, pairing->ending)) return Outcome::nothing();
  return Outcome::form(std::move(form));
}

}  // namespace tarnel
