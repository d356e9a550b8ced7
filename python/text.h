// tarnel.gloss_text's compiled part: running text cut into words and read
// by the library, and rendered as the command line renders it.
#pragma once

#include <Python.h>

namespace tarnel::python {

// Adds the module's text functions (_gloss_lines, _render_formatted, _render_analysis).
bool add_text(PyObject* module);

}  // namespace tarnel::python
