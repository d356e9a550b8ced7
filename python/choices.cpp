#include "python/choices.h"

#include <string>

#include "lib/src/menu_lookup.h"
#include "python/stem_items.h"

namespace tarnel::python {
namespace {

// The command line's reasons name its own options; from Python, the hint
// names the module's menus and keyword instead.
std::string python_hint(std::string reason, Menu menu) {
  const std::string menu_name =
      menu == Menu::argument ? "tarnel.ARGUMENTS" : "tarnel.PREFIXES";
  const std::string_view with_typed = "(see --list; --as-typed takes it as typed)";
  if (const auto at = reason.find(with_typed); at != std::string::npos)
    return reason.replace(at, with_typed.size(),
                          "(see " + menu_name + "; as_typed=True takes it as typed)");
  if (const auto at = reason.find("(see --list)"); at != std::string::npos)
    return reason.replace(at, std::string_view("(see --list)").size(), "(see " + menu_name + ")");
  return reason;
}

// The whole reason, a NUL byte of the field included.
bool value_error(const std::string& reason, Menu menu) {
  set_value_error(python_hint(reason, menu));
  return false;
}

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

const char* utf8_of(PyObject* object, const char* what, Py_ssize_t& size) {
  if (!PyUnicode_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s must be str, not %.100s", what, Py_TYPE(object)->tp_name);
    return nullptr;
  }
  return PyUnicode_AsUTF8AndSize(object, &size);
}

bool resolve(PyObject* object, Menu menu, bool as_typed, const char* what, Field& field) {
  const std::size_t size = menu_size(menu);
  if (PyLong_Check(object) && !PyBool_Check(object)) {
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(object, &overflow);
    if (number == -1 && PyErr_Occurred()) return false;
    if (overflow != 0 || number < 1 || static_cast<unsigned long long>(number) > size) {
      std::string shown = std::to_string(number);
      if (overflow != 0) shown = overflow > 0 ? "a number too large" : "a number too small";
      return value_error(std::string(what) + " number must be 1 to " + std::to_string(size) +
                             " (see --list), not " + shown,
                         menu);
    }
    const auto position = static_cast<std::size_t>(number - 1);
    field = {position, menu_entry(menu, position)};
    return true;
  }
  if (!PyUnicode_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s must be str (a menu text) or int (a menu number), not %.100s",
                 what, Py_TYPE(object)->tp_name);
    return false;
  }
  Py_ssize_t length = 0;
  const char* data = PyUnicode_AsUTF8AndSize(object, &length);
  if (data == nullptr) return false;
  const std::string_view text(data, static_cast<std::size_t>(length));
  const std::optional<std::size_t> exact =
      menu == Menu::argument ? argument_lookup.find(text) : prefix_lookup.find(text);
  if (exact) {
    field = {exact, menu_entry(menu, *exact)};
    return true;
  }
  if (as_typed) {
    field = {std::nullopt, text};
    return true;
  }
  // A str is always a text: digits are not read as a number here, so the
  // explanation is the one the command line gives any other unknown text.
  if (all_digits(text))
    return value_error(std::string(what) + " \"" + excerpt(text) + "\" (" +
                           code_points(text) + ") is not " +
                           (menu == Menu::argument ? "an argument form" : "a prefix") +
                           " (see --list; --as-typed takes it as typed)",
                       menu);
  Choice choice;
  if (auto reason = choose_other(text, menu, false, what, choice, {}, true))
    return value_error(*reason, menu);
  field = {choice.position, choice.bytes};  // not reached: only numbers succeed there
  return true;
}

}  // namespace tarnel::python
