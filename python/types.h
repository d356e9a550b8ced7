// The module's result types, as struct sequences: named fields that also
// unpack like tuples, cheap to make by the million.
#pragma once

#include <Python.h>
#include <tarnel/tarnel.h>

#include <string_view>
#include <tarnel/forms.hpp>

namespace tarnel::python {

// Makes Outcome, Segmented and Reading and adds them to the module.
bool add_types(PyObject* module);

// The menus as tuples of str, made once (borrowed references).
PyObject* arguments_tuple();
PyObject* prefixes_tuple();

// New references, or nullptr with an error set.
// `text` is the form for a form, else the message the window shows.
PyObject* new_outcome(FormStatus status, std::string_view text);
PyObject* new_segmented(FormStatus status, std::string_view text, std::string_view morphs,
                        std::string_view gloss);
// The kind of an outcome as the module names it ("form", "no stem", ...),
// a borrowed reference.
PyObject* kind_str(FormStatus status);
// A reading of the library's; its meaning when `has_meaning`, else None.
PyObject* new_reading(const tarnel_reading& reading, std::string_view meaning, bool has_meaning);

// A str from valid UTF-8 (a new reference); UTF-8 that is not valid raises
// UnicodeDecodeError.
PyObject* str_of(std::string_view utf8);

}  // namespace tarnel::python
