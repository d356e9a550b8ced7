#include <array>
#include <tarnel/features.hpp>

#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/morphs.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "lib/src/forms/form_features.h"

namespace tarnel {
namespace {

// Names in bit order: the tags of an Anki deck and the words of the
// command line's --features line are these.
constexpr std::array<std::string_view, feature_count> names = {
    "direct",        "inverse",  "third-on-third", "prefix", "no-prefix",
    "\u0259\u0263",   // əɣ
    "ending-\u014B",  // ending-ŋ
    "ending-n",      "ending-j", "no-ending",
};

// The suffix an ending adds, as the inventories write it.
std::string_view ending_text(Ending ending) {
  switch (ending) {
    case Ending::ng:
      return "\u014B";  // ŋ
    case Ending::j:
      return "j";
    case Ending::n:
      return "n";
  }
  return {};
}

std::uint32_t ending_feature(Ending ending) {
  switch (ending) {
    case Ending::ng:
      return feature_ending_ng;
    case Ending::j:
      return feature_ending_j;
    case Ending::n:
      return feature_ending_n;
  }
  return 0;
}

std::string_view rhyme_of(const Morphs& morphs) {
  for (std::size_t i = 0; i < morphs.count; ++i)
    if (morphs.items.at(i).kind == MorphKind::rhyme) return morphs.items.at(i).text;
  return {};
}

// The reason, clause by clause, from the pairing and the form's own morphs:
// what the pairing puts before the stem, what becomes of the prefix and of
// a final əɣ, and what the ending makes of the last vowel.
void append_reason(Pairing pairing, std::uint32_t features, const Morphs& morphs, std::size_t agent,
                   std::size_t patient, std::string_view prefix, std::string& out) {
  const bool inverse = pairing.kind == Pairing::Kind::inverse;
  const bool third = pairing.kind == Pairing::Kind::third_on_third;
  out += inverse ? "inverse: " : third ? "third on third: " : "direct: ";
  out += arguments_utf8.at(agent);
  out += " acts on ";
  out += arguments_utf8.at(patient);
  if (third) {
    out += ", so the stem takes no ending";
    if (!prefix.empty()) out += ", and the prefix brings u- before it";
  } else {
    out += inverse ? ", so u- comes before the stem" : ", so no u- comes before the stem";
  }
  if (!prefix.empty()) {
    out += "; the prefix ";
    out += prefix;
    out += pairing.kind == Pairing::Kind::direct ? "- stays whole"
                                                 : "- drops its last vowel before u-";
  }
  if ((features & feature_schwa_gamma) != 0) {
    out += "; the stem's final ";
    out += schwa_gamma_utf8;
    out += " becomes ";
    out += inv_utf8;
  }
  if (!third) {
    out += "; the ending -";
    out += ending_text(pairing.ending);
    out += " joins the stem's last vowel as -";
    out += rhyme_of(morphs);
  }
}

}  // namespace

std::uint32_t features_of_built(const PreparedStem& stem, std::string_view form, std::size_t agent,
                                std::size_t patient, std::string_view prefix, std::string* reason) {
  const Pairing pairing = pairing_of(agent, patient);
  std::uint32_t features = prefix.empty() ? feature_no_prefix : feature_prefix;
  switch (pairing.kind) {
    case Pairing::Kind::direct:
      features |= feature_direct | ending_feature(pairing.ending);
      break;
    case Pairing::Kind::inverse:
      features |= feature_inverse | ending_feature(pairing.ending);
      break;
    case Pairing::Kind::third_on_third:
      features |= feature_third_on_third | feature_no_ending;
      break;
    case Pairing::Kind::none:
      return 0;
  }
  // Third on third keeps the stem whole: the rule works only where an
  // ending follows.
  if (pairing.kind != Pairing::Kind::third_on_third && stem.stem().ends_with(schwa_gamma_utf8))
    features |= feature_schwa_gamma;
  if (reason != nullptr)
    append_reason(pairing, features, stem.morphs_of(form, pairing, prefix), agent, patient, prefix,
                  *reason);
  return features;
}

FormFeatures features_of(std::string_view stem, std::optional<std::size_t> agent,
                         std::optional<std::size_t> patient, std::string_view prefix) {
  FormFeatures result;
  const Stem made(stem);
  std::string form;
  const FormView view = made.form_into(agent, patient, prefix, form);
  result.status = view.status;
  if (view.status != FormStatus::form) return result;
  const PreparedStem prepared(made.text());
  result.features = features_of_built(prepared, form, *agent, *patient, prefix, &result.reason);
  return result;
}

FormFeatures features_of(std::string_view stem, const Choice& agent, const Choice& patient,
                         const Choice& prefix) {
  return features_of(stem, agent.position, patient.position, prefix.bytes);
}

std::string_view feature_name(std::uint32_t feature) {
  for (std::size_t bit = 0; bit < names.size(); ++bit)
    if (feature == (std::uint32_t{1} << bit)) return names.at(bit);
  return {};
}

std::string feature_names(std::uint32_t features) {
  std::string out;
  for (std::size_t bit = 0; bit < names.size(); ++bit) {
    if ((features & (std::uint32_t{1} << bit)) == 0) continue;
    if (!out.empty()) out += ' ';
    out += names.at(bit);
  }
  return out;
}

std::string person_pairing(std::size_t agent, std::size_t patient) {
  return {person_digit(person_at(agent)), '>', person_digit(person_at(patient))};
}

}  // namespace tarnel
