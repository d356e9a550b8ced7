// tarnel.gloss_text's compiled part: running text cut into words and read
// by the library, and rendered as the command line renders it.
#pragma once

#include <Python.h>

namespace tarnel::python {

// Adds _gloss_lines and _render_text to the module.
bool add_text(PyObject* module);

}  // namespace tarnel::python
