// --header: the first row that names the columns of a TSV output.
#pragma once

#include <string>

namespace tarnel::cli {

inline std::string batch_tsv_header(bool segment) {
  return std::string("stem\tagent\tpatient\tprefix\tform\tmessage") +
         (segment ? "\tmorphs\tgloss\n" : "\n");
}

// A stem line with a meaning adds it as one more column of its rows, which
// the header cannot know of beforehand: it names the columns every row has.
inline std::string expand_tsv_header(bool segment) {
  return std::string("stem\tagent\tpatient\tprefix\tform") + (segment ? "\tmorphs\tgloss\n" : "\n");
}

}  // namespace tarnel::cli
