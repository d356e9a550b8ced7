// The readings of a form, or of a line of running text, as
// `tarnel-forms --analyse [--text]` writes them: one writer under the C
// interface and the C++ one alike.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <tarnel/stem_list.hpp>

namespace tarnel {

struct ReadingsRendering {
  bool tsv = false;        // rows for scripts, exact data; else text for a person
  bool segment = false;    // with TSV: the morphs and gloss columns
  bool header = false;     // the explaining lines, or the TSV column names
  bool text = false;       // `input` is a line of running text, not one form
  std::size_t number = 1;  // the line's number
  std::size_t width = 0;   // running text: the columns a block may take; 0: no limit
};

// Whether `input` can be rendered so: a form holds no TAB or line break
// (its rows would break), a line of text no LF.
inline bool renderable(std::string_view input, bool text) {
  return input.find_first_of(text ? "\n" : "\t\r\n") == std::string_view::npos;
}

// Writes the rendering of `input` (valid UTF-8, renderable) into `out`, and
// gives the number of words with no reading.
std::size_t render_readings(std::string_view input, const StemList* stems,
                            const ReadingsRendering& how, std::string& out);

}  // namespace tarnel
