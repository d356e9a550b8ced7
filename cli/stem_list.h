// Stem lists: one stem per line, or a stem, a TAB and its meaning (free
// text for glosses), as --stems and --expand read them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/circumflex_option.h"
#include "cli/line_splitter.h"
#include "engine/stem_index.h"

namespace tarnel::cli {

struct StemLine {
  std::string_view stem;
  std::string_view meaning;  // empty when the line has none
  bool has_tab = false;      // a TAB followed the stem (the meaning may be empty)
};

// Splits a line (valid UTF-8 or not) at its first TAB. Gives the reason
// when the line cannot be a stem line: no stem before the TAB, or a TAB or
// CR in the meaning, which would add fields to the rows or break them.
std::optional<std::string> split_stem_line(std::string_view line, StemLine& out);

// Reads a stem list into `index`: blank lines skipped, a trailing CR
// dropped, duplicates harmless. A bad line is reported on `err` as
// "FILE: line N: reason" and skipped. With `circumflex` on, the stems (never
// the meanings) are decomposed first. Gives 0, or the errno of a failed
// open or read; `bad_lines` counts the lines skipped.
int load_stems(const std::string& path, StemIndex& index, int err, std::size_t& bad_lines,
               CircumflexOption* circumflex = nullptr);

}  // namespace tarnel::cli
