#include "engine/gloss.h"

namespace tarnel {
namespace {

char person_digit(Person person) {
  switch (person) {
    case Person::first:
      return '1';
    case Person::second:
      return '2';
    case Person::third:
      return '3';
    case Person::none:
      break;
  }
  return '?';
}

void append_pairing(std::string& gloss, Person agent, Person patient) {
  gloss += person_digit(agent);
  gloss += '>';
  gloss += person_digit(patient);
}

}  // namespace

void append_glossed(const Morphs& morphs, Person agent, Person patient, std::string_view stem_label,
                    std::string& segmented, std::string& gloss) {
  bool third_on_third = false;
  for (std::size_t i = 0; i < morphs.count; ++i) {
    const Morph& morph = morphs.items[i];
    if (i > 0) {
      segmented += '-';
      gloss += '-';
    }
    segmented += morph.text;
    switch (morph.kind) {
      case MorphKind::prefix:
        gloss += "ORI";
        break;
      case MorphKind::marker:
        gloss += "INV";
        break;
      case MorphKind::base:
        gloss += stem_label;
        break;
      case MorphKind::rhyme:
        append_pairing(gloss, agent, patient);
        break;
      case MorphKind::stem:
        gloss += stem_label;
        third_on_third = true;
        break;
    }
  }
  if (third_on_third) {
    segmented += "-\u00D8";  // Ø
    gloss += '-';
    append_pairing(gloss, agent, patient);
  }
}

void append_meaning_label(std::string_view meaning, std::string& out) {
  bool gap = false;  // spaces seen since the last word
  bool started = false;
  for (char c : meaning) {
    if (c == ' ') {
      gap = true;
      continue;
    }
    if (gap && started) out += '.';
    gap = false;
    started = true;
    out += c;
  }
}

void append_glossed_form(const PreparedStem& stem, std::string_view form, std::size_t agent,
                         std::size_t patient, std::string_view prefix, std::string& segmented,
                         std::string& gloss, std::string_view stem_label) {
  append_glossed(stem.morphs_of(form, pairing_of(agent, patient), prefix), person_at(agent),
                 person_at(patient), stem_label.empty() ? stem.stem() : stem_label, segmented,
                 gloss);
}

}  // namespace tarnel
