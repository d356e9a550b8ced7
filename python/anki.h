// tarnel.features (through _features) and tarnel.anki_deck: a form's
// grammatical features and Anki decks, both made by the library.
#pragma once

#include <Python.h>

namespace tarnel::python {

// Adds _features and anki_deck to the module.
bool add_anki(PyObject* module);

}  // namespace tarnel::python
