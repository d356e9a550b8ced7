// Runs a module function's work and gives CPython what it expects back: the
// result as a new reference, or nullptr with the Python error set, whatever
// pybind11 or the allocator threw.
#pragma once

#include <pybind11/pybind11.h>

#include <new>

namespace tarnel::python {

template <typename Work>
PyObject* guarded(Work&& work) {
  try {
    return work().release().ptr();
  } catch (pybind11::error_already_set& error) {
    error.restore();
  } catch (const pybind11::builtin_exception& error) {
    error.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  }
  return nullptr;
}

}  // namespace tarnel::python
