// The module's result types, as struct sequences: named fields that also
// unpack like tuples, cheap to make by the million.
#pragma once

#include <Python.h>

#include <string_view>

#include "engine/analyse.h"
#include "engine/prepared_stem.h"

namespace tarnel::python {

// Makes Outcome, Segmented and Reading and adds them to the module.
bool add_types(PyObject* module);

// The menus as tuples of str, made once (borrowed references).
PyObject* arguments_tuple();
PyObject* prefixes_tuple();

// New references, or nullptr with an error set.
PyObject* new_outcome(Built built, std::string_view form);
PyObject* new_segmented(Built built, std::string_view form, std::string_view morphs,
                        std::string_view gloss);
PyObject* new_reading(std::string_view stem, bool exact, MenuSet agents, MenuSet patients,
                      MenuSet prefixes, Person agent_person, Person patient_person,
                      std::string_view morphs, std::string_view gloss, std::string_view meaning,
                      bool has_meaning);

// A str from valid UTF-8 (a new reference).
inline PyObject* str_of(std::string_view utf8) {
  return PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "strict");
}

}  // namespace tarnel::python
