#include "engine/build_form.h"

#include "engine/inventories.h"
#include "engine/pairing.h"
#include "engine/rhymes.h"

namespace tarnel {
namespace {

// A prefix before the inverse marker loses its last code point (its vowel).
void append_cut_prefix_and_marker(Text& out, TextView prefix) {
  if (!prefix.empty()) out.append(prefix.substr(0, prefix.size() - 1));
  out.append(inv);
}

// The rhyme table: the last vowel fused with the suffix; false where the
// table has no rhyme.
bool append_rhyme(Text& out, char32_t vowel, Ending ending) {
  switch (ending) {
    case Ending::ng:
      out.append(has_uvowel(vowel) ? rhyme_u_ng : rhyme_a_ng);
      return true;
    case Ending::j:
      if (has_aevowel(vowel)) {
        out.append(rhyme_ae_j);
        return true;
      }
      if (has_ivowel(vowel)) {
        out.append(rhyme_i_j);
        return true;
      }
      return false;
    case Ending::n:
      out.push_back(vowel);  // "n" leaves the vowel as it is
      out.append(sf2);
      return true;
  }
  return false;
}

}  // namespace

Outcome build_form(TextView stem, TextView agent, TextView patient, TextView prefix) {
  if (stem.empty()) return Outcome::message(message_empty_stem);

  const Pairing pairing = pairing_of(argument_position(agent), argument_position(patient));

  if (pairing.kind == Pairing::Kind::third_on_third) {
    Text form;
    if (!prefix.empty()) append_cut_prefix_and_marker(form, prefix);
    form.append(stem);
    return Outcome::form(std::move(form));
  }
  if (pairing.kind == Pairing::Kind::none) return Outcome::message(message_no_pairing);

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
  if (pairing.kind == Pairing::Kind::direct) {
    form.append(prefix);
  } else {
    append_cut_prefix_and_marker(form, prefix);
  }
  form.append(base);
  if (!append_rhyme(form, vowel, pairing.ending)) return Outcome::nothing();
  return Outcome::form(std::move(form));
}

}  // namespace tarnel
