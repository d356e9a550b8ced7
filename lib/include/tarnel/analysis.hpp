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

// The library's version, "1.0" and so on.
TARNEL_API std::string_view version();

}  // namespace tarnel
