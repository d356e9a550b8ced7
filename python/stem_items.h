// The stems and meanings that come from Python, checked as the command line
// checks a line of a stem list: a str is such a line ("stem", or "stem TAB
// meaning"), a (stem, meaning) pair the line it stands for. Neither may
// hold a line feed, which no line of a file can.
#pragma once

#include <Python.h>

#include <string>
#include <string_view>

namespace tarnel::python {

struct StemItem {
  std::string_view stem;     // may be empty: a blank line
  std::string_view meaning;  // empty when there is none, spaces around it dropped
};

// Reads `item`. The views point into the str's own UTF-8 or into `line`,
// which must outlive them. Gives false with an error set: TypeError for a
// wrong type, UnicodeEncodeError for a lone surrogate, ValueError with the
// command line's reason for a line it would skip.
bool read_stem_item(PyObject* item, std::string& line, StemItem& out);

// Sets ValueError to the whole of `message`, NUL bytes included.
void set_value_error(std::string_view message);

}  // namespace tarnel::python
