// Agents, patients and prefixes from Python: a menu text (str) or a menu
// number (int, from 1 as in --list), with the command line's explanations.
#pragma once

#include <Python.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <tarnel/choices.hpp>

namespace tarnel::python {

struct Field {
  std::optional<std::size_t> position;  // in its menu; nothing for a text taken as typed
  std::string_view bytes;               // what the engine gets: the entry or the typed text
};

// Resolves `object` for the field named `what` ("AGENT", "PATIENT",
// "PREFIX"). Gives false with a Python error set: TypeError for a wrong
// type, ValueError for an unknown text or a number out of range,
// UnicodeEncodeError (a ValueError) for a lone surrogate.
bool resolve(PyObject* object, Menu menu, bool as_typed, const char* what, Field& field);

// A width in columns, 0 for no limit: an int from 0 to PY_SSIZE_T_MAX. Gives
// false with TypeError (not an int) or ValueError (out of that range, never
// cut down to fit) set.
bool width_of(PyObject* object, std::size_t& width);

// The UTF-8 of a str, or nullptr with TypeError or UnicodeEncodeError set.
const char* utf8_of(PyObject* object, const char* what, Py_ssize_t& size);

}  // namespace tarnel::python
