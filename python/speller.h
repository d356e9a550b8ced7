// tarnel.speller(stems): the Hunspell spelling dictionary of a stem list.
#pragma once

#include <Python.h>

namespace tarnel::python {

bool add_speller(PyObject* module);

}  // namespace tarnel::python
