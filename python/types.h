// The module's result types, as struct sequences: named fields that also
// unpack like tuples, cheap to make by the million.
#pragma once

#include <Python.h>
#include <tarnel/tarnel.h>

#include <string_view>

namespace tarnel::python {

// Makes Outcome, Segmented and Reading and adds them to the module.
bool add_types(PyObject* module);

// The menus as tuples of str, made once (borrowed references).
PyObject* arguments_tuple();
PyObject* prefixes_tuple();

// New references, or nullptr with an error set.
// `text` is the form when `is_form`, else the message the window shows.
PyObject* new_outcome(bool is_form, std::string_view text);
PyObject* new_segmented(bool is_form, std::string_view text, std::string_view morphs,
                        std::string_view gloss);
// A reading of the library's; its meaning when `has_meaning`, else None.
PyObject* new_reading(const tarnel_reading& reading, std::string_view meaning, bool has_meaning);

// A str from valid UTF-8 (a new reference); UTF-8 that is not valid raises
// UnicodeDecodeError.
PyObject* str_of(std::string_view utf8);

}  // namespace tarnel::python
