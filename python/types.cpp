#include "python/types.h"

#include <utf8.h>

#include <array>

namespace tarnel::python {
namespace {

PyTypeObject* outcome_type = nullptr;
PyTypeObject* segmented_type = nullptr;
PyTypeObject* reading_type = nullptr;
PyObject* arguments = nullptr;  // tuple of str
PyObject* prefixes = nullptr;
// The kinds of an outcome, by the library's outcome (FormStatus), interned.
constexpr std::array<const char*, 4> kind_names = {"form", "no stem", "no pairing", "no form"};
std::array<PyObject*, 4> kinds{};
// The message of each outcome but a form, as the library gave it, kept as a
// str the first time so that a million cells share it.
std::array<PyObject*, 4> messages{};
// Sets of menu entries as tuples, made the first time each set is asked for.
std::array<PyObject*, 1u << 13> argument_sets{};
std::array<PyObject*, 1u << 8> prefix_sets{};

PyStructSequence_Field outcome_fields[] = {{"kind", "'form', 'no stem', 'no pairing' or 'no form'"},
                                           {"text", "the form, or the message the window shows"},
                                           {nullptr, nullptr}};
PyStructSequence_Desc outcome_desc = {
    "tarnel.Outcome",
    "What build() gives: .kind and .text. Unpacks as (kind, text). The kind\n"
    "is 'form'; 'no stem' (the stem is empty); 'no pairing' (agent and patient\n"
    "make no pairing); or 'no form' (the suffix has no rhyme with the stem's\n"
    "last vowel, or the stem has no vowel). The text is the form, or the\n"
    "message the window shows for the kind.",
    outcome_fields, 2};

PyStructSequence_Field segmented_fields[] = {
    {"kind", "'form', 'no stem', 'no pairing' or 'no form', as Outcome's"},
    {"text", "the form, or the message"},
    {"morphs", "the form cut into morphs with hyphens, or '' without a form"},
    {"gloss", "one gloss per morph, with hyphens, or '' without a form"},
    {nullptr, nullptr}};
PyStructSequence_Desc segmented_desc = {
    "tarnel.Segmented", "What segment() gives: the outcome, its morphs and their gloss.",
    segmented_fields, 4};

PyStructSequence_Field reading_fields[] = {
    {"stem", "the stem, or the set of stems such as 't{a,o}…'"},
    {"exact", "whether .stem is one stem"},
    {"agents", "the argument forms that can be the agent, in menu order"},
    {"patients", "the argument forms that can be the patient, in menu order"},
    {"prefixes", "the prefixes, in menu order ('' is no prefix)"},
    {"agent_person", "1, 2 or 3"},
    {"patient_person", "1, 2 or 3"},
    {"morphs", "the form cut into morphs with hyphens"},
    {"gloss",
     "their gloss (STEM where only a set of stems is known, the meaning where there is one)"},
    {"meaning", "the stem's meaning in the stem list, or None"},
    {nullptr, nullptr}};
PyStructSequence_Desc reading_desc = {
    "tarnel.Reading",
    "One reading of an analysed form: a stem (or set of stems), the agents,\n"
    "patients and prefixes that build the form from it, and the form glossed.",
    reading_fields, 10};

PyObject* tuple_of(const char* (*entry)(std::size_t), std::size_t count) {
  PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(count));
  if (tuple == nullptr) return nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    PyObject* text = PyUnicode_FromString(entry(i));
    if (text == nullptr) {
      Py_DECREF(tuple);
      return nullptr;
    }
    PyTuple_SET_ITEM(tuple, static_cast<Py_ssize_t>(i), text);
  }
  return tuple;
}

// The menu entries of `set` as a tuple (a new reference).
template <std::size_t N>
PyObject* set_tuple(std::array<PyObject*, N>& cache, PyObject* menu, unsigned set) {
  PyObject*& cached = cache.at(set);
  if (cached == nullptr) {
    const Py_ssize_t size = PyTuple_GET_SIZE(menu);
    Py_ssize_t count = 0;
    for (Py_ssize_t i = 0; i < size; ++i) count += (set >> i) & 1u;
    cached = PyTuple_New(count);
    if (cached == nullptr) return nullptr;
    Py_ssize_t at = 0;
    for (Py_ssize_t i = 0; i < size; ++i)
      if ((set >> i) & 1u) {
        PyObject* entry = PyTuple_GET_ITEM(menu, i);
        Py_INCREF(entry);
        PyTuple_SET_ITEM(cached, at++, entry);
      }
  }
  Py_INCREF(cached);
  return cached;
}

// The str of the message of `status` (not a form), made once.
PyObject* message_str(FormStatus status, std::string_view text) {
  PyObject*& kept = messages[static_cast<std::size_t>(status)];
  if (kept == nullptr) kept = str_of(text);
  return kept == nullptr ? nullptr : Py_NewRef(kept);
}

// The outcome's two fields, new references.
bool outcome_fields_of(FormStatus status, std::string_view form, PyObject*& kind, PyObject*& text) {
  text = status == FormStatus::form ? str_of(form) : message_str(status, form);
  if (text == nullptr) return false;
  kind = Py_NewRef(kinds[static_cast<std::size_t>(status)]);
  return true;
}

}  // namespace

PyObject* arguments_tuple() {
  return arguments;
}
PyObject* prefixes_tuple() {
  return prefixes;
}

bool add_types(PyObject* module) {
  outcome_type = PyStructSequence_NewType(&outcome_desc);
  segmented_type = PyStructSequence_NewType(&segmented_desc);
  reading_type = PyStructSequence_NewType(&reading_desc);
  if (outcome_type == nullptr || segmented_type == nullptr || reading_type == nullptr) return false;
  arguments = tuple_of(&tarnel_menu_argument, tarnel_menu_argument_count());
  prefixes = tuple_of(&tarnel_menu_prefix, tarnel_menu_prefix_count());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    kinds[i] = PyUnicode_InternFromString(kind_names[i]);
    if (kinds[i] == nullptr) return false;
  }
  if (arguments == nullptr || prefixes == nullptr) return false;
  for (PyTypeObject* type : {outcome_type, segmented_type, reading_type}) {
    Py_INCREF(type);
    if (PyModule_AddObject(module, type->tp_name + 7, reinterpret_cast<PyObject*>(type)) < 0)
      return false;  // tp_name + 7: past "tarnel."
  }
  return true;
}

PyObject* kind_str(FormStatus status) {
  return kinds[static_cast<std::size_t>(status)];
}

PyObject* new_outcome(FormStatus status, std::string_view form) {
  PyObject* kind = nullptr;
  PyObject* text = nullptr;
  if (!outcome_fields_of(status, form, kind, text)) return nullptr;
  PyObject* outcome = PyStructSequence_New(outcome_type);
  if (outcome == nullptr) {
    Py_DECREF(kind);
    Py_DECREF(text);
    return nullptr;
  }
  PyStructSequence_SET_ITEM(outcome, 0, kind);
  PyStructSequence_SET_ITEM(outcome, 1, text);
  return outcome;
}

PyObject* new_segmented(FormStatus status, std::string_view form, std::string_view morphs,
                        std::string_view gloss) {
  PyObject* result = PyStructSequence_New(segmented_type);
  if (result == nullptr) return nullptr;
  PyObject* kind = nullptr;
  PyObject* text = nullptr;
  if (!outcome_fields_of(status, form, kind, text)) {
    Py_DECREF(result);
    return nullptr;
  }
  PyStructSequence_SET_ITEM(result, 0, kind);
  PyStructSequence_SET_ITEM(result, 1, text);
  PyObject* m = str_of(morphs);
  PyObject* g = m == nullptr ? nullptr : str_of(gloss);
  PyStructSequence_SET_ITEM(result, 2, m);
  PyStructSequence_SET_ITEM(result, 3, g);
  if (g == nullptr) {
    Py_DECREF(result);
    return nullptr;
  }
  return result;
}

PyObject* new_reading(const tarnel_reading& r, std::string_view meaning, bool has_meaning) {
  PyObject* reading = PyStructSequence_New(reading_type);
  if (reading == nullptr) return nullptr;
  PyObject* items[] = {str_of(r.stem),
                       PyBool_FromLong(r.exact ? 1 : 0),
                       set_tuple(argument_sets, arguments, r.agents),
                       set_tuple(argument_sets, arguments, r.patients),
                       set_tuple(prefix_sets, prefixes, r.prefixes),
                       PyLong_FromLong(r.agent_person),
                       PyLong_FromLong(r.patient_person),
                       str_of(r.morphs),
                       str_of(r.gloss),
                       has_meaning ? str_of(meaning) : Py_NewRef(Py_None)};
  bool failed = false;
  for (Py_ssize_t i = 0; i < 10; ++i) {
    failed = failed || items[i] == nullptr;
    PyStructSequence_SET_ITEM(reading, i, items[i]);
  }
  if (failed) {
    Py_DECREF(reading);
    return nullptr;
  }
  return reading;
}

// Measured, then made at its length and width and filled in one pass:
// PyUnicode_DecodeUTF8 widens a growing buffer as wider letters come, which
// is most of the cost of the short non-ASCII texts made here by the million
// (forms, morphs, glosses). What is not valid UTF-8 is left to it to raise.
PyObject* str_of(std::string_view utf8) {
  Py_ssize_t length = 0;
  Py_UCS4 widest = 0;
  try {
    for (auto at = utf8.begin(); at != utf8.end(); ++length) {
      const Py_UCS4 c = static_cast<Py_UCS4>(utf8::next(at, utf8.end()));
      if (c > widest) widest = c;
    }
  } catch (const utf8::exception&) {
    return PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "strict");
  }
  if (widest < 0x80)
    return PyUnicode_FromStringAndSize(utf8.data(), static_cast<Py_ssize_t>(utf8.size()));
  PyObject* text = PyUnicode_New(length, widest);
  if (text == nullptr) return nullptr;
  const int kind = PyUnicode_KIND(text);
  void* data = PyUnicode_DATA(text);
  Py_ssize_t i = 0;
  for (auto at = utf8.begin(); at != utf8.end(); ++i)
    PyUnicode_WRITE(kind, data, i, static_cast<Py_UCS4>(utf8::unchecked::next(at)));
  return text;
}

}  // namespace tarnel::python
