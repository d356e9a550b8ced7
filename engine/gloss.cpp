#include "engine/gloss.h"

namespace tarnel {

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

namespace {

void append_pairing(std::string& gloss, Person agent, Person patient) {
  gloss += person_digit(agent);
  gloss += '>';
  gloss += person_digit(patient);
}

}  // namespace

void append_glossed(const Morphs& morphs, Person agent, Person patient, std::string_view stem_label,
                    std::string& segmented, std::string& gloss) {
  std::size_t label_at = 0;
  append_glossed(morphs, agent, patient, stem_label, segmented, gloss, label_at);
}

void append_glossed(const Morphs& morphs, Person agent, Person patient, std::string_view stem_label,
                    std::string& segmented, std::string& gloss, std::size_t& label_at) {
  label_at = std::string::npos;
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
        if (label_at == std::string::npos) label_at = gloss.size();
        gloss += stem_label;
        break;
      case MorphKind::rhyme:
        append_pairing(gloss, agent, patient);
        break;
      case MorphKind::stem:
        if (label_at == std::string::npos) label_at = gloss.size();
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
  // Word by word, each appended whole: a label is made for every reading
  // of every word of a text.
  bool started = false;
  std::size_t at = 0;
  while (at < meaning.size()) {
    const std::size_t word = meaning.find_first_not_of(' ', at);
    if (word == std::string_view::npos) break;
    std::size_t end = meaning.find(' ', word);
    if (end == std::string_view::npos) end = meaning.size();
    if (started) out += '.';
    started = true;
    out.append(meaning, word, end - word);
    at = end;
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
