// The rows come out in --expand's order (agent, then patient, then prefix,
// form rows only). The forms of a chunk of stems are made without the GIL;
// a stem's distinct forms (one per class of pairing and prefix) become str
// once and are shared by the rows that show them.
#include "python/expand.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/grammar_utf8.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "python/choices.h"
#include "python/stem_items.h"
#include "python/types.h"

namespace tarnel::python {
namespace {

constexpr std::size_t class_count = 7;  // direct and inverse by suffix, and third on third
constexpr std::size_t chunk_stems = 256;

std::size_t class_of(Pairing pairing) {
  if (pairing.kind == Pairing::Kind::third_on_third) return 6;
  return (pairing.kind == Pairing::Kind::inverse ? 3 : 0) +
         static_cast<std::size_t>(pairing.ending);
}

struct Pair {
  std::size_t form_class;
  PyObject* agent;  // borrowed from ARGUMENTS
  PyObject* patient;
};

struct Expansion {
  PyObject_HEAD PyObject* source;  // the iterator of stems
  std::vector<Pair>* pairs;
  std::array<Pairing, class_count>* class_pairings;
  std::vector<std::string>* prefix_bytes;
  std::vector<PyObject*>* prefix_strs;  // owned
  // The chunk: stems (owned), their UTF-8, and every form as (offset, size).
  std::vector<PyObject*>* stems;
  std::vector<PyObject*>* meanings;  // by stem, owned; nullptr for a stem without one
  std::vector<std::string_view>* stem_bytes;
  std::string* forms;
  std::vector<std::pair<std::size_t, std::size_t>>* spans;
  std::size_t next_stem;  // in the chunk, the one after the current stem
  // The current stem's forms as str (owned; nullptr where there is none).
  std::vector<PyObject*>* current;
  PyObject* current_stem;     // borrowed from `stems`
  PyObject* current_meaning;  // borrowed from `meanings`
  std::size_t pair, prefix;
  bool exhausted;
  bool busy;               // a row is being made: no other next() meanwhile
  PyObject* pending_type;  // an error met while filling the chunk, raised after it
  PyObject* pending_value;
  PyObject* pending_traceback;
};

PyTypeObject* expansion_type = nullptr;

void drop_current(Expansion* self) {
  for (PyObject*& form : *self->current) Py_CLEAR(form);
  self->current_stem = nullptr;
  self->current_meaning = nullptr;
}

void drop_chunk(Expansion* self) {
  for (PyObject* stem : *self->stems) Py_DECREF(stem);
  for (PyObject* meaning : *self->meanings) Py_XDECREF(meaning);
  self->stems->clear();
  self->meanings->clear();
  self->stem_bytes->clear();
  self->next_stem = 0;
}

// The stem of `item` as a str (a new reference), its meaning as one too
// (nullptr when it has none), and the stem's UTF-8; or false with an error
// set. A str is read as a line "stem" or "stem TAB meaning" is.
bool take_item(PyObject* item, PyObject*& stem, PyObject*& meaning, std::string_view& bytes) {
  std::string line;
  StemItem parts;
  stem = meaning = nullptr;
  if (!read_stem_item(item, line, parts)) return false;
  bytes = {};
  if (parts.stem.empty()) return true;  // a blank line
  Py_ssize_t whole = 0;
  if (PyTuple_Check(item)) {
    stem = Py_NewRef(PyTuple_GET_ITEM(item, 0));
  } else if (PyUnicode_AsUTF8AndSize(item, &whole) != nullptr &&
             parts.stem.size() == static_cast<std::size_t>(whole)) {
    stem = Py_NewRef(item);  // the whole line is the stem
  } else {
    stem = str_of(parts.stem);
    if (stem == nullptr) return false;
  }
  if (!parts.meaning.empty()) {
    meaning = str_of(parts.meaning);
    if (meaning == nullptr) {
      Py_CLEAR(stem);
      return false;
    }
  }
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(stem, &size);
  if (data == nullptr) {
    Py_CLEAR(stem);
    Py_CLEAR(meaning);
    return false;
  }
  bytes = std::string_view(data, static_cast<std::size_t>(size));
  return true;
}

// Reads up to chunk_stems stems and makes their forms. Gives false with an
// error set only for a failure before any stem was read.
bool fill(Expansion* self) {
  drop_chunk(self);
  while (self->stems->size() < chunk_stems) {
    PyObject* item = PyIter_Next(self->source);
    if (item == nullptr) {
      if (PyErr_Occurred()) break;
      self->exhausted = true;
      break;
    }
    PyObject* stem = nullptr;
    PyObject* meaning = nullptr;
    std::string_view bytes;
    const bool taken = take_item(item, stem, meaning, bytes);
    Py_DECREF(item);
    if (!taken) break;
    if (stem == nullptr) continue;  // a blank line: skipped, as --expand skips it
    try {
      self->stems->push_back(stem);
      self->meanings->push_back(meaning);
      self->stem_bytes->push_back(bytes);
    } catch (const std::bad_alloc&) {
      PyErr_NoMemory();
      break;
    }
  }
  if (PyErr_Occurred()) {
    if (self->stems->empty()) return false;
    PyErr_Fetch(&self->pending_type, &self->pending_value, &self->pending_traceback);
    self->exhausted = true;
  }
  const std::size_t prefix_count = self->prefix_bytes->size();
  bool out_of_memory = false;
  Py_BEGIN_ALLOW_THREADS try {
    std::string& forms = *self->forms;
    forms.clear();
    self->spans->assign(self->stems->size() * class_count * prefix_count, {0, 0});
    std::size_t span = 0;
    for (const std::string_view bytes : *self->stem_bytes) {
      const PreparedStem stem(bytes);
      for (std::size_t c = 0; c < class_count; ++c)
        for (std::size_t x = 0; x < prefix_count; ++x, ++span) {
          const std::size_t start = forms.size();
          if (stem.append_form((*self->class_pairings)[c], (*self->prefix_bytes)[x], forms) ==
              Built::form)
            (*self->spans)[span] = {start, forms.size() - start};
        }
    }
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  }
  Py_END_ALLOW_THREADS;
  if (out_of_memory) {
    PyErr_NoMemory();
    return false;
  }
  return true;
}

// Makes the next stem of the chunk the current one.
bool load_stem(Expansion* self) {
  drop_current(self);
  const std::size_t index = self->next_stem++;
  const std::size_t per_stem = class_count * self->prefix_bytes->size();
  for (std::size_t i = 0; i < per_stem; ++i) {
    const auto [offset, size] = (*self->spans)[index * per_stem + i];
    if (size == 0) continue;
    PyObject* form = str_of(std::string_view(*self->forms).substr(offset, size));
    if (form == nullptr) return false;
    (*self->current)[i] = form;
  }
  self->current_stem = (*self->stems)[index];
  self->current_meaning = (*self->meanings)[index];
  self->pair = 0;
  self->prefix = 0;
  return true;
}

PyObject* next_row_of(Expansion* self) {
  const std::size_t prefix_count = self->prefix_bytes->size();
  for (;;) {
    if (self->current_stem != nullptr) {
      const std::vector<Pair>& pairs = *self->pairs;
      while (self->pair < pairs.size()) {
        const Pair& pair = pairs[self->pair];
        PyObject* const* forms = self->current->data() + pair.form_class * prefix_count;
        while (self->prefix < prefix_count) {
          const std::size_t x = self->prefix++;
          PyObject* form = forms[x];
          if (form == nullptr) continue;
          const Py_ssize_t fields = self->current_meaning == nullptr ? 5 : 6;
          PyObject* row = PyTuple_New(fields);
          if (row == nullptr) return nullptr;
          PyObject* items[] = {self->current_stem,      pair.agent, pair.patient,
                               (*self->prefix_strs)[x], form,       self->current_meaning};
          for (Py_ssize_t i = 0; i < fields; ++i) {
            Py_INCREF(items[i]);
            PyTuple_SET_ITEM(row, i, items[i]);
          }
          return row;
        }
        self->prefix = 0;
        ++self->pair;
      }
      drop_current(self);
    }
    if (self->next_stem < self->stems->size()) {
      if (!load_stem(self)) return nullptr;
      continue;
    }
    if (self->pending_type != nullptr) {
      PyErr_Restore(self->pending_type, self->pending_value, self->pending_traceback);
      self->pending_type = self->pending_value = self->pending_traceback = nullptr;
      return nullptr;
    }
    if (self->exhausted) return nullptr;
    if (!fill(self)) return nullptr;
  }
}

// The source's own code, a thread switch or the cycle collector may ask for
// the next row while this one is being made: refused, as a generator does.
PyObject* next_row(PyObject* object) {
  auto* self = reinterpret_cast<Expansion*>(object);
  if (self->busy) {
    PyErr_SetString(PyExc_ValueError, "expand iterator already executing");
    return nullptr;
  }
  self->busy = true;
  PyObject* row = next_row_of(self);
  self->busy = false;
  return row;
}

void dealloc(PyObject* object) {
  auto* self = reinterpret_cast<Expansion*>(object);
  if (self->current != nullptr) drop_current(self);
  if (self->stems != nullptr && self->meanings != nullptr) drop_chunk(self);
  if (self->prefix_strs != nullptr)
    for (PyObject* prefix : *self->prefix_strs) Py_DECREF(prefix);
  Py_XDECREF(self->source);
  Py_XDECREF(self->pending_type);
  Py_XDECREF(self->pending_value);
  Py_XDECREF(self->pending_traceback);
  delete self->pairs;
  delete self->class_pairings;
  delete self->prefix_bytes;
  delete self->prefix_strs;
  delete self->stems;
  delete self->meanings;
  delete self->stem_bytes;
  delete self->forms;
  delete self->spans;
  delete self->current;
  PyTypeObject* type = Py_TYPE(object);
  type->tp_free(object);
  Py_DECREF(type);
}

constexpr std::array<const char*, 3> expand_names = {"stems", "prefix", "as_typed"};

PyObject* expand(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject* stems = nullptr;
  PyObject* prefix = Py_None;
  int as_typed = 0;
  char* names[] = {const_cast<char*>(expand_names[0]), const_cast<char*>(expand_names[1]),
                   const_cast<char*>(expand_names[2]), nullptr};
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O$p:expand", names, &stems, &prefix, &as_typed))
    return nullptr;
  if (PyUnicode_Check(stems) || PyBytes_Check(stems)) {
    PyErr_Format(PyExc_TypeError, "expand takes an iterable of str stems, not one %.50s",
                 Py_TYPE(stems)->tp_name);
    return nullptr;
  }
  std::vector<std::string> prefix_bytes;
  if (prefix == Py_None) {
    for (const std::string_view entry : prefixes_utf8) prefix_bytes.emplace_back(entry);
  } else {
    Field field;
    if (!resolve(prefix, Menu::prefix, as_typed != 0, "PREFIX", field)) return nullptr;
    prefix_bytes.emplace_back(field.bytes);
  }
  PyObject* iterator = PyObject_GetIter(stems);
  if (iterator == nullptr) return nullptr;
  auto* self = PyObject_New(Expansion, expansion_type);
  if (self == nullptr) {
    Py_DECREF(iterator);
    return nullptr;
  }
  self->source = iterator;
  self->pairs = nullptr;
  self->class_pairings = nullptr;
  self->prefix_bytes = nullptr;
  self->prefix_strs = nullptr;
  self->stems = nullptr;
  self->meanings = nullptr;
  self->stem_bytes = nullptr;
  self->forms = nullptr;
  self->spans = nullptr;
  self->current = nullptr;
  self->current_stem = nullptr;
  self->current_meaning = nullptr;
  self->next_stem = 0;
  self->pair = self->prefix = 0;
  self->exhausted = false;
  self->busy = false;
  self->pending_type = self->pending_value = self->pending_traceback = nullptr;
  try {
    self->pairs = new std::vector<Pair>;
    self->class_pairings = new std::array<Pairing, class_count>{};
    self->prefix_bytes = new std::vector<std::string>(std::move(prefix_bytes));
    self->prefix_strs = new std::vector<PyObject*>;
    self->stems = new std::vector<PyObject*>;
    self->meanings = new std::vector<PyObject*>;
    self->stem_bytes = new std::vector<std::string_view>;
    self->forms = new std::string;
    self->spans = new std::vector<std::pair<std::size_t, std::size_t>>;
    self->current = new std::vector<PyObject*>(class_count * self->prefix_bytes->size(), nullptr);
    PyObject* menu = arguments_tuple();
    for (std::size_t a = 0; a < arguments_utf8.size(); ++a)
      for (std::size_t p = 0; p < arguments_utf8.size(); ++p) {
        const Pairing pairing = pairing_of(a, p);
        if (pairing.kind == Pairing::Kind::none) continue;
        self->pairs->push_back({class_of(pairing),
                                PyTuple_GET_ITEM(menu, static_cast<Py_ssize_t>(a)),
                                PyTuple_GET_ITEM(menu, static_cast<Py_ssize_t>(p))});
        (*self->class_pairings)[class_of(pairing)] = pairing;
      }
    for (const std::string& bytes : *self->prefix_bytes) {
      PyObject* text = str_of(bytes);
      if (text == nullptr) {
        Py_DECREF(self);
        return nullptr;
      }
      self->prefix_strs->push_back(text);
    }
  } catch (const std::bad_alloc&) {
    Py_DECREF(self);
    return PyErr_NoMemory();
  }
  return reinterpret_cast<PyObject*>(self);
}

// Rows being made are not written out: every protocol refuses.
PyObject* refuse_pickle(PyObject* object, PyObject*) {
  return PyErr_Format(PyExc_TypeError, "cannot pickle '%.100s' object", Py_TYPE(object)->tp_name);
}

PyMethodDef expansion_methods[] = {
    {"__reduce_ex__", &refuse_pickle, METH_O, "An expand() iterator cannot be pickled."},
    {"__reduce__", &refuse_pickle, METH_NOARGS, "An expand() iterator cannot be pickled."},
    {nullptr, nullptr, 0, nullptr}};

PyType_Slot expansion_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(&dealloc)},
    {Py_tp_methods, expansion_methods},
    {Py_tp_iter, reinterpret_cast<void*>(&PyObject_SelfIter)},
    {Py_tp_iternext, reinterpret_cast<void*>(&next_row)},
    {Py_tp_doc, const_cast<char*>("An iterator of expand()'s rows, made by expand().")},
    {0, nullptr}};
// Made only by expand(): an object allocated any other way would have none
// of its buffers.
PyType_Spec expansion_spec = {"tarnel.Expansion", sizeof(Expansion), 0,
                              Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION,
                              expansion_slots};

PyMethodDef expand_method[] = {
    {"expand", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&expand)),
     METH_VARARGS | METH_KEYWORDS,
     "expand(stems, prefix=None, *, as_typed=False) -> Iterator[tuple[str, ...]]\n\n"
     "Every form of every stem, as `tarnel-forms --expand` writes them: one row\n"
     "(stem, agent, patient, prefix, form) for each agent, patient and prefix\n"
     "that gives a form, in menu order (agent, then patient, then prefix).\n"
     "`stems` is any iterable of str, such as a list, or a file's lines with\n"
     "their line ends stripped: each str is read as --expand reads a line,\n"
     "\"stem\" or \"stem TAB meaning\", and an empty one is skipped, as blank\n"
     "lines are. An item may also be a (stem, meaning) pair of str. A meaning\n"
     "ends the stem's rows, a sixth field, as --expand adds it (spaces around\n"
     "it dropped; an empty meaning adds nothing). A line --expand would skip\n"
     "(no stem before the TAB, a TAB or CR in the meaning) or a line feed\n"
     "raises ValueError with the command line's reason when reached.\n"
     "`prefix` (a menu text or number,\n"
     "as for build) keeps to that one prefix. The forms are made in chunks\n"
     "without the GIL. A stem that is not str raises TypeError when reached."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

bool add_expand(PyObject* module) {
  expansion_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&expansion_spec));
  if (expansion_type == nullptr) return false;
  if (PyModule_AddObject(module, "Expansion", reinterpret_cast<PyObject*>(expansion_type)) < 0)
    return false;
  Py_INCREF(expansion_type);  // one reference kept here, the other by the module
  return PyModule_AddFunctions(module, expand_method) == 0;
}

}  // namespace tarnel::python
