// Forms back to their readings, for C++ programs: every stem, agent,
// patient and prefix that builds a form, as the command line's --analyse
// gives them, optionally against a list of known stems.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tarnel/stem_list.hpp>
#include <vector>

namespace tarnel {

// One reading of a form. Texts are UTF-8.
struct FormReading {
  std::string stem;                   // the stem, or the set of stems: "t{a,o}…"
  bool exact = false;                 // whether `stem` is one stem
  std::vector<std::string> agents;    // the argument forms that build it, in menu order
  std::vector<std::string> patients;  // likewise
  std::vector<std::string> prefixes;  // the prefixes, in menu order ("" for no prefix)
  int agent_person = 0;               // 1, 2 or 3
  int patient_person = 0;
  std::string morphs;  // the form cut into morphs: "n-u-t-ɑŋ"
  std::string gloss;   // their gloss: "ORI-INV-ta-3>1"
};

// Every reading of `form` (valid UTF-8, else std::invalid_argument), in the
// command line's order; with `stems`, only readings with a stem of the list,
// one per stem, each exact.
TARNEL_API std::vector<FormReading> readings_of(std::string_view form,
                                                const StemList* stems = nullptr);

// A reading with what a stem list says of it.
struct GlossedReading {
  FormReading reading;
  std::string stems_text;  // its stems as the command line writes them: "ta (go)", "{ta,tap}"
  std::string meaning;     // the meaning of its one listed stem, "" for none
  bool lowered = false;    // in running text: a reading of the word in lower case
  // The agents, patients and prefixes as the command line writes them for a
  // person: "any 3rd person", "{ŋô,ŋgî}", "∅" for no prefix.
  std::string agent_text, patient_text, prefix_text;
};

// The readings of `form` with their meanings: with `grouped`, as a person
// reads them (each reading once, with all its listed stems: see
// tarnel_analysis_read_grouped); else as readings_of gives them.
TARNEL_API std::vector<GlossedReading> glossed_readings_of(std::string_view form,
                                                           const StemList* stems = nullptr,
                                                           bool grouped = false);

// One word of running text and its readings (those of the word, then those
// of its lower case when it is capitalised).
struct TextWord {
  std::string token;
  std::size_t offset = 0;  // in the line, in bytes
  std::string lowered;     // the word in lower case when capitalised, else ""
  std::vector<GlossedReading> readings;
};

// The words of a line of running text (valid UTF-8, else
// std::invalid_argument) with their readings, against `stems` when given.
TARNEL_API std::vector<TextWord> words_of(std::string_view line, const StemList* stems = nullptr);

// How a rendering is written.
struct RenderOptions {
  bool tsv = false;      // rows for scripts, exact data; else text for a person
  bool segment = false;  // with TSV: the morphs and gloss columns
  bool header = false;   // the explaining lines, or the TSV column names
};

// The readings of `form` as tarnel-forms --analyse writes them.
TARNEL_API std::string render_analysis(std::string_view form, const StemList* stems = nullptr,
                                       RenderOptions options = {});

// A line of running text numbered `number` as tarnel-forms --analyse --text
// writes it: interlinear within `width` columns (0: no limit; control
// characters escaped), or TSV rows.
TARNEL_API std::string render_text(std::string_view line, std::size_t number = 1,
                                   const StemList* stems = nullptr, RenderOptions options = {},
                                   std::size_t width = 80);

// The library's version, "2.0" and so on.
TARNEL_API std::string_view version();

}  // namespace tarnel
