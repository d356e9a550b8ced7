#include "python/choices.h"

#include <string>

#include "python/stem_items.h"
#include "python/types.h"

namespace tarnel::python {
namespace {

// The library's reasons in the module's words: its menus and keyword.
constexpr ChoiceWords python_words{"tarnel.ARGUMENTS", "tarnel.PREFIXES", "as_typed=True"};

// The whole reason, a NUL byte of the field included.
bool value_error(const std::string& reason) {
  set_value_error(reason);
  return false;
}

}  // namespace

const char* utf8_of(PyObject* object, const char* what, Py_ssize_t& size) {
  if (!PyUnicode_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s must be str, not %.100s", what, Py_TYPE(object)->tp_name);
    return nullptr;
  }
  return PyUnicode_AsUTF8AndSize(object, &size);
}

bool width_of(PyObject* object, std::size_t& width) {
  if (!PyLong_Check(object) || PyBool_Check(object)) {
    PyErr_Format(PyExc_TypeError, "width must be int, not %.100s", Py_TYPE(object)->tp_name);
    return false;
  }
  int overflow = 0;
  const long long number = PyLong_AsLongLongAndOverflow(object, &overflow);
  if (number == -1 && PyErr_Occurred()) return false;
  if (overflow != 0 || number < 0 || number > PY_SSIZE_T_MAX) {
    // The number itself only when it is short to write.
    if (overflow != 0)
      PyErr_Format(PyExc_ValueError, "width must be from 0 (no limit) to %zd, not a number %s",
                   PY_SSIZE_T_MAX, overflow > 0 ? "that large" : "below 0");
    else
      PyErr_Format(PyExc_ValueError, "width must be from 0 (no limit) to %zd, not %lld",
                   PY_SSIZE_T_MAX, number);
    return false;
  }
  width = static_cast<std::size_t>(number);
  return true;
}

bool resolve(PyObject* object, Menu menu, bool as_typed, const char* what, Field& field) {
  Choice choice;
  if (PyLong_Check(object) && !PyBool_Check(object)) {
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(object, &overflow);
    if (number == -1 && PyErr_Occurred()) return false;
    const std::string_view shown = overflow > 0   ? "a number too large"
                                   : overflow < 0 ? "a number too small"
                                                  : "";
    if (auto reason =
            choose_number(overflow != 0 ? 0 : number, menu, what, choice, python_words, shown))
      return value_error(*reason);
    field = {choice.position, choice.bytes};
    return true;
  }
  if (!PyUnicode_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s must be str (a menu text) or int (a menu number), not %.100s",
                 what, Py_TYPE(object)->tp_name);
    return false;
  }
  // One of the module's own menu texts (a script looping over
  // tarnel.ARGUMENTS), known by identity without reading it.
  PyObject* menu_texts = menu == Menu::argument ? arguments_tuple() : prefixes_tuple();
  for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(menu_texts); ++i)
    if (PyTuple_GET_ITEM(menu_texts, i) == object) {
      const auto position = static_cast<std::size_t>(i);
      field = {position, menu_entry(menu, position)};
      return true;
    }
  Py_ssize_t length = 0;
  const char* data = PyUnicode_AsUTF8AndSize(object, &length);
  if (data == nullptr) return false;
  const std::string_view text(data, static_cast<std::size_t>(length));
  if (const auto position = menu_position(text, menu)) {  // the usual case, decided at once
    field = {position, menu_entry(menu, *position)};
    return true;
  }
  // A str is always a text: digits are not read as a number here.
  if (auto reason = choose(text, menu, as_typed, what, choice, python_words, false))
    return value_error(*reason);
  field = {choice.position, choice.bytes};
  return true;
}

}  // namespace tarnel::python
