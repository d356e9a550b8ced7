#include "python/anki.h"

#include <pybind11/pybind11.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/anki.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/features.hpp>
#include <tarnel/output.hpp>

#include "python/choices.h"
#include "python/guarded.h"
#include "python/stem_items.h"
#include "python/types.h"

namespace py = pybind11;

namespace tarnel::python {
namespace {

bool strict_bool(py::handle value, const char* name) {
  if (!PyBool_Check(value.ptr()))
    throw py::type_error(std::string(name) + " must be bool, not " + Py_TYPE(value.ptr())->tp_name);
  return value.ptr() == Py_True;
}

std::string_view text_of(py::handle object, const char* what) {
  Py_ssize_t size = 0;
  const char* data = utf8_of(object.ptr(), what, size);
  if (data == nullptr) throw py::error_already_set();
  return {data, static_cast<std::size_t>(size)};
}

Field field_of(py::handle object, Menu menu, bool as_typed, const char* what) {
  Field field;
  if (!resolve(object.ptr(), menu, as_typed, what, field)) throw py::error_already_set();
  return field;
}

py::str str_from(std::string_view text) {
  return py::reinterpret_steal<py::str>(str_of(text));
}

// (kind, text, names, reason): the outcome's kind and the form or the
// message as build() gives them, the names of its features in the library's order, and why.
py::tuple features(py::handle stem, py::handle agent, py::handle patient, py::handle prefix,
                   py::handle as_typed_object) {
  const bool as_typed = strict_bool(as_typed_object, "as_typed");
  const std::string_view stem_text = text_of(stem, "stem");
  const Field a = field_of(agent, Menu::argument, as_typed, "AGENT");
  const Field p = field_of(patient, Menu::argument, as_typed, "PATIENT");
  const Field x =
      prefix.is_none() ? Field{0, {}} : field_of(prefix, Menu::prefix, as_typed, "PREFIX");
  const FormResult built = Stem(stem_text).form(a.position, p.position, x.bytes);
  const FormFeatures found = features_of(stem_text, a.position, p.position, x.bytes);
  py::list names;
  for (std::size_t bit = 0; bit < feature_count; ++bit) {
    const auto feature = std::uint32_t{1} << bit;
    if ((found.features & feature) != 0) names.append(str_from(feature_name(feature)));
  }
  return py::make_tuple(py::reinterpret_borrow<py::str>(kind_str(built.status)),
                        str_from(built.text), py::tuple(names), str_from(found.reason));
}

// The deck, header and notes, as `tarnel-forms --expand --format anki`
// writes it for the same stem lines.
py::str anki_deck(py::handle stems, py::handle prefix, py::handle deck,
                  py::handle as_typed_object) {
  const bool as_typed = strict_bool(as_typed_object, "as_typed");
  if (PyUnicode_Check(stems.ptr()))
    throw py::type_error("anki_deck takes an iterable of stems, not one str: put it in a list");
  std::string_view deck_name;
  if (!deck.is_none()) {
    deck_name = text_of(deck, "deck");
    if (auto reason = anki_deck_problem(deck_name)) {
      set_value_error(*reason);
      throw py::error_already_set();
    }
  }
  std::optional<Choice> only;
  if (!prefix.is_none()) {
    const Field x = field_of(prefix, Menu::prefix, as_typed, "PREFIX");
    only = Choice{x.position, x.bytes, false};
  }
  AnkiDeck notes(only);
  StringOutput sink;
  sink.write(anki_header(deck_name));
  std::string line;
  for (py::handle item : py::iter(stems)) {
    StemItem read;
    if (!read_stem_item(item.ptr(), line, read)) throw py::error_already_set();
    if (read.stem.empty()) continue;  // a blank line, as a stem list skips it
    if (auto reason = ExpandConverter::stem_problem(read.stem, read.meaning)) {
      set_value_error(*reason);
      throw py::error_already_set();
    }
    notes.write_stem(read.stem, read.meaning, sink);
  }
  return str_from(sink.take());
}

PyObject* features_call(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject *stem = nullptr, *agent = nullptr, *patient = nullptr, *prefix = Py_None;
  PyObject* as_typed = Py_False;
  char* names[] = {const_cast<char*>("stem"),     const_cast<char*>("agent"),
                   const_cast<char*>("patient"),  const_cast<char*>("prefix"),
                   const_cast<char*>("as_typed"), nullptr};
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OOO|O$O:_features", names, &stem, &agent,
                                   &patient, &prefix, &as_typed))
    return nullptr;
  return guarded([&] { return features(stem, agent, patient, prefix, as_typed); });
}

PyObject* anki_deck_call(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject *stems = nullptr, *prefix = Py_None, *deck = Py_None, *as_typed = Py_False;
  char* names[] = {const_cast<char*>("stems"), const_cast<char*>("prefix"),
                   const_cast<char*>("deck"), const_cast<char*>("as_typed"), nullptr};
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O$OO:anki_deck", names, &stems, &prefix, &deck,
                                   &as_typed))
    return nullptr;
  return guarded([&] { return anki_deck(stems, prefix, deck, as_typed); });
}

PyMethodDef methods[] = {
    {"_features", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&features_call)),
     METH_VARARGS | METH_KEYWORDS,
     "_features(stem, agent, patient, prefix=None, *, as_typed=False) -> tuple\n\n"
     "The form and its features for tarnel.features()."},
    {"anki_deck", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&anki_deck_call)),
     METH_VARARGS | METH_KEYWORDS,
     R"doc(anki_deck(stems, prefix=None, *, deck=None, as_typed=False) -> str

A deck for Anki's text import (2.1.54 and later), byte for byte what
`tarnel-forms --expand --format anki [--prefix PREFIX] [--deck DECK]`
writes for the same stem lines: the header lines (TAB-separated, HTML,
note type "Basic (and reversed card)", the deck `deck` or "Tarnel verbs",
the columns Front, Back, Tags and GUID), then one note per row of expand():
the stem (with its meaning) and the persons and prefix on the front; the
form, its morphs, its gloss and why it is so on the back; tags such as
tarnel::inverse, tarnel::3>1 and tarnel::prefix; and a GUID made from the
stem, agent, patient and prefix alone, so that a deck exported again
updates the notes already imported. `stems` as for expand(): str lines
("stem" or "stem TAB meaning") or (stem, meaning) pairs; a stem a stem
list refuses raises ValueError.)doc"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

bool add_anki(PyObject* module) {
  return PyModule_AddFunctions(module, methods) == 0;
}

}  // namespace tarnel::python
