#include "python/speller.h"

#include <new>
#include <string>
#include <tarnel/speller.hpp>

#include "python/stem_list.h"

namespace tarnel::python {
namespace {

PyObject* text_of(const std::string& text) {
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
}

PyObject* speller(PyObject*, PyObject* stems) {
  bool failed = false;
  StemListObject* list = stem_list_of(stems, "speller()", failed);
  if (failed) return nullptr;
  if (list == nullptr) {
    PyErr_SetString(PyExc_TypeError, "speller(): stems must be a tarnel.StemList, not None");
    return nullptr;
  }
  Speller made;
  try {
    made = make_speller(*list->list);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
  // Stems left out are a warning, as the command line reports them and
  // still writes the dictionary of the others.
  for (const SpellerLeftOut& left : made.left_out) {
    const std::string message =
        "stem \"" + left.stem + "\" left out of the spelling dictionary: " + left.reason;
    if (PyErr_WarnEx(PyExc_UserWarning, message.c_str(), 1) < 0) return nullptr;
  }
  PyObject* aff = text_of(made.aff);
  if (aff == nullptr) return nullptr;
  PyObject* dic = text_of(made.dic);
  if (dic == nullptr) {
    Py_DECREF(aff);
    return nullptr;
  }
  PyObject* pair = PyTuple_Pack(2, aff, dic);
  Py_DECREF(aff);
  Py_DECREF(dic);
  return pair;
}

PyMethodDef methods[] = {
    {"speller", speller, METH_O,
     "speller(stems) -> tuple[str, str]\n\n"
     "The Hunspell spelling dictionary of a tarnel.StemList: the texts of NAME.aff and\n"
     "NAME.dic (UTF-8), as `tarnel-forms --speller NAME --stems LIST` writes them. It\n"
     "accepts exactly the forms of expand() for the list, with every prefix (and their\n"
     "capitalised and upper-case spellings), and holds one line per stem. A stem that\n"
     "a spelling checker cannot take (a character that is not a letter or a mark, a\n"
     "form over 299 bytes) is left out with a UserWarning naming it."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

bool add_speller(PyObject* module) {
  return PyModule_AddFunctions(module, methods) == 0;
}

}  // namespace tarnel::python
