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

#include <tarnel/stem_list.hpp>
#include "engine/grammar_utf8.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "python/choices.h"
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
  bool filling;            // the GIL is released while a chunk is made: no other next() meanwhile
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

// A (stem, meaning) pair becomes its stem in `item` and its meaning, checked
// and trimmed as --expand takes a line "stem TAB meaning" (nullptr when it
// is empty). A str is left as it is. Gives false with an error set.
bool split_item(PyObject*& item, PyObject*& meaning) {
  meaning = nullptr;
  if (!PyTuple_Check(item)) return true;
  if (PyTuple_GET_SIZE(item) != 2) {
    PyErr_Format(PyExc_ValueError, "a stem's pair must be (stem, meaning), not %zd items",
                 PyTuple_GET_SIZE(item));
    return false;
  }
  PyObject* stem = PyTuple_GET_ITEM(item, 0);
  Py_ssize_t stem_size = 0, meaning_size = 0;
  const char* stem_data = utf8_of(stem, "a stem", stem_size);
  if (stem_data == nullptr) return false;
  const char* meaning_data = utf8_of(PyTuple_GET_ITEM(item, 1), "a meaning", meaning_size);
  if (meaning_data == nullptr) return false;
  const std::string_view stem_bytes(stem_data, static_cast<std::size_t>(stem_size));
  if (stem_bytes.find('\t') != std::string_view::npos) {
    PyErr_SetString(PyExc_ValueError, "a stem cannot hold a TAB");
    return false;
  }
  std::string line;
  StemLine parts;
  try {
    line.append(stem_bytes);
    line += '\t';
    line.append(meaning_data, static_cast<std::size_t>(meaning_size));
    if (auto reason = split_stem_line(line, parts)) {
      PyErr_SetString(PyExc_ValueError, reason->c_str());
      return false;
    }
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    return false;
  }
  if (!parts.meaning.empty()) {
    meaning = str_of(parts.meaning);
    if (meaning == nullptr) return false;
  }
  Py_INCREF(stem);
  Py_DECREF(item);
  item = stem;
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
    PyObject* meaning = nullptr;
    if (!split_item(item, meaning)) {
      Py_DECREF(item);
      break;
    }
    Py_ssize_t size = 0;
    const char* data = utf8_of(item, "a stem", size);
    if (data == nullptr) {
      Py_DECREF(item);
      Py_XDECREF(meaning);
      break;
    }
    if (size == 0) {  // a blank line: skipped, as --expand skips it
      Py_DECREF(item);
      continue;
    }
    self->stems->push_back(item);
    self->meanings->push_back(meaning);
    self->stem_bytes->push_back(std::string_view(data, static_cast<std::size_t>(size)));
  }
  if (PyErr_Occurred()) {
    if (self->stems->empty()) return false;
    PyErr_Fetch(&self->pending_type, &self->pending_value, &self->pending_traceback);
    self->exhausted = true;
  }
  const std::size_t prefix_count = self->prefix_bytes->size();
  bool out_of_memory = false;
  self->filling = true;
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
  self->filling = false;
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

PyObject* next_row(PyObject* object) {
  auto* self = reinterpret_cast<Expansion*>(object);
  if (self->filling) {
    PyErr_SetString(PyExc_ValueError, "expand iterator already executing in another thread");
    return nullptr;
  }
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
  self->filling = false;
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

PyType_Slot expansion_slots[] = {{Py_tp_dealloc, reinterpret_cast<void*>(&dealloc)},
                                 {Py_tp_iter, reinterpret_cast<void*>(&PyObject_SelfIter)},
                                 {Py_tp_iternext, reinterpret_cast<void*>(&next_row)},
                                 {Py_tp_doc, const_cast<char*>("An iterator of expand()'s rows.")},
                                 {0, nullptr}};
PyType_Spec expansion_spec = {"tarnel.Expansion", sizeof(Expansion), 0, Py_TPFLAGS_DEFAULT,
                              expansion_slots};

PyMethodDef expand_method[] = {
    {"expand", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&expand)),
     METH_VARARGS | METH_KEYWORDS,
     "expand(stems, prefix=None, *, as_typed=False) -> Iterator[tuple[str, ...]]\n\n"
     "Every form of every stem, as `tarnel-forms --expand` writes them: one row\n"
     "(stem, agent, patient, prefix, form) for each agent, patient and prefix\n"
     "that gives a form, in menu order (agent, then patient, then prefix).\n"
     "`stems` is any iterable of str, such as a list, or a file's lines with\n"
     "their line ends stripped; empty stems are skipped, as blank lines are.\n"
     "An item may also be a (stem, meaning) pair of str: its rows then end\n"
     "with the meaning, a sixth field, as --expand adds it for a line\n"
     "\"stem TAB meaning\" (spaces around it dropped; an empty meaning adds\n"
     "nothing; a TAB or CR in it raises ValueError when reached).\n"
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
