// The analysis of a word of text as the publishing formats' model has it:
// each reading's morphs with their roles and glosses, its stem (or set of
// stems), meaning, persons and whether the form is inverse.
#include <tarnel/analyser.hpp>

#include "engine/analyse.h"
#include "engine/gloss.h"
#include "engine/notation.h"
#include "lib/src/forms/person_number.h"
#include "lib/src/glossing/gloss_lines.h"

namespace tarnel {
namespace {

std::string pairing_gloss(int agent, int patient) {
  return std::to_string(agent) + ">" + std::to_string(patient);
}

}  // namespace

void Analyser::write_gloss_word(std::string_view token, bool capitalised) {
  GlossLines& lines = *gloss_lines_;
  std::size_t shown = 0;
  const auto show = [&](bool lowered) {
    for_each_chosen([&](const Entry& entry) {
      const Reading& reading = *entry.reading;
      ++shown;
      GlossReading* const kept = lines.add_reading();
      if (kept == nullptr) return;
      GlossReading& out = *kept;
      if (entry.listed) {
        out.stem.assign(entry.stem);
        out.meaning.assign(entry.meaning);
      } else {
        // Reserved at once: the base (twice with the əɣ rule) and a few letters.
        const bool twice = reading.stems.schwa_gamma != StemSet::SchwaGamma::none;
        out.stem.reserve(reading.stems.base.size() * (twice ? 2 : 1) + 64);
        append_stem_set(reading.stems, out.stem);
      }
      out.listed = entry.listed;
      out.agent_person = person_number(reading.agent_person);
      out.patient_person = person_number(reading.patient_person);
      out.lowered = lowered;
      // The stem's gloss: its meaning, the stem itself, or STEM for a set.
      // Only a meaning's label is made: the others are views.
      std::string_view label;
      if (!entry.listed) {
        label = reading.stems.exact ? reading.stems.base : std::string_view("STEM");
      } else if (entry.meaning.empty()) {
        label = entry.stem;
      } else {
        label_.clear();
        append_meaning_label(entry.meaning, label_);
        label = label_;
      }
      const std::string pairing = pairing_gloss(out.agent_person, out.patient_person);
      bool zero = false;
      for (std::size_t i = 0; i < reading.morphs.count; ++i) {
        const Morph& morph = reading.morphs.items[i];
        GlossMorph& into = out.morphs.emplace_back();
        into.text.assign(morph.text);
        switch (morph.kind) {
          case MorphKind::prefix:
            into.role = MorphRole::prefix;
            into.gloss = "ORI";
            break;
          case MorphKind::marker:
            into.role = MorphRole::prefix;
            into.gloss = "INV";
            out.inverse = true;
            break;
          case MorphKind::base:
            into.role = MorphRole::stem;
            into.gloss.assign(label);
            break;
          case MorphKind::rhyme:
            into.role = MorphRole::suffix;
            into.gloss = pairing;
            break;
          case MorphKind::stem:
            into.role = MorphRole::stem;
            into.gloss.assign(label);
            zero = true;
            break;
        }
      }
      if (zero) out.morphs.push_back({MorphRole::suffix, "\u00D8", pairing});  // Ø
    });
  };
  analyse(token, readings_);
  show(false);
  if (capitalised) {
    analyse(lowered_, readings_);
    show(true);
  }
  lines.end_word();
  if (shown == 0) ++unread_;
}

}  // namespace tarnel
