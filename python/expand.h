// tarnel.expand: every form of every stem, as an iterator of rows.
#pragma once

#include <Python.h>

namespace tarnel::python {

// Adds the function expand and its iterator type to the module.
bool add_expand(PyObject* module);

}  // namespace tarnel::python
