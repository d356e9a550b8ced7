// The rows come out in --expand's order (agent, then patient, then prefix,
// form rows only), made by the library's generator. The forms of a chunk of
// stems are made without the GIL; the forms a stem shares between rows (one
// per class of pairing and prefix) become str once and are shared by the
// rows that show them. A stem's rows are walked from the library's row plan
// over its table of forms; only a stem too long to share its forms, or an
// expansion with segmentation, has its rows listed one by one.
#include "python/expand.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/expand.hpp>
#include <vector>

#include "python/choices.h"
#include "python/stem_items.h"
#include "python/types.h"

namespace tarnel::python {
namespace {

// Enough stems to make releasing the GIL worth it, few enough that their
// rows stay in the processor's cache until they become tuples.
constexpr std::size_t chunk_stems = 32;

// A row of the chunk: menu positions, and its form among the chunk's
// distinct forms.
struct RawRow {
  unsigned char agent, patient, prefix;
  std::uint32_t form;
};

// A pair of the library's row plan, with its argument texts as str.
struct PlannedPair {
  std::size_t form_class;
  PyObject* agent;  // borrowed from ARGUMENTS
  PyObject* patient;
};

struct Expansion {
  PyObject_HEAD PyObject* source;  // the iterator of stems
  ExpandConverter* converter;
  std::vector<PlannedPair>* plan;
  std::string* prefix_bytes;            // the one prefix, when there is one
  std::vector<PyObject*>* prefix_strs;  // owned; by prefix position, or the one prefix
  bool every_prefix;
  bool segment;
  std::string* cuts;  // with segmentation: each row's morphs and gloss, each NUL-ended
  std::vector<std::size_t>* cut_offsets;  // with segmentation: each row's morphs in `cuts`
  // The chunk: stems (owned), their UTF-8, meanings (owned; nullptr for
  // none) and their UTF-8, the rows and their distinct forms' text.
  std::vector<PyObject*>* stems;
  std::vector<PyObject*>* meanings;
  std::vector<std::string_view>* stem_bytes;
  std::vector<std::string_view>* meaning_bytes;
  std::vector<RawRow>* rows;
  std::vector<std::size_t>* row_ends;  // each stem's end in `rows`
  // Each stem's table of forms: its first form among `spans`, or no_table
  // for a stem whose rows are listed in `rows`.
  std::vector<std::size_t>* table_starts;
  std::string* forms;
  std::vector<std::pair<std::size_t, std::size_t>>* spans;  // each distinct form in `forms`
  std::vector<PyObject*>* form_strs;  // owned, made as rows reach them; nullptr before
  std::size_t next_stem;              // in the chunk, the one after the current stem
  std::size_t next_row;
  // With a table of forms, the current stem's forms as str (its slice of
  // `form_strs`, nullptr where it has none) and its place in the plan.
  PyObject* const* current_table;
  // The pair of the plan being walked: its forms by prefix in the current
  // table (nullptr between pairs) and its argument texts, so that a row
  // asks nothing of the plan.
  PyObject* const* pair_forms;
  PyObject* pair_agent;
  PyObject* pair_patient;
  std::size_t prefix_count;  // the converter's, asked once
  // The last row made with 5 fields and with 6 (owned), refilled when no
  // one else holds it.
  PyObject* spare_rows[2];
  std::size_t next_pair, next_prefix;
  PyObject* current_stem;     // borrowed from `stems`
  PyObject* current_meaning;  // borrowed from `meanings`
  bool exhausted;
  bool busy;               // a row is being made: no other next() meanwhile
  PyObject* pending_type;  // an error met while filling the chunk, raised after it
  PyObject* pending_value;
  PyObject* pending_traceback;
};

PyTypeObject* expansion_type = nullptr;

constexpr std::size_t no_table = static_cast<std::size_t>(-1);

void drop_chunk(Expansion* self) {
  for (PyObject* stem : *self->stems) Py_DECREF(stem);
  for (PyObject* meaning : *self->meanings) Py_XDECREF(meaning);
  for (PyObject*& form : *self->form_strs) Py_CLEAR(form);
  self->stems->clear();
  self->meanings->clear();
  self->stem_bytes->clear();
  self->meaning_bytes->clear();
  self->rows->clear();
  self->row_ends->clear();
  self->table_starts->clear();
  self->forms->clear();
  self->cuts->clear();
  self->cut_offsets->clear();
  self->spans->clear();
  self->form_strs->clear();
  self->next_stem = 0;
  self->next_row = 0;
  self->current_table = nullptr;
  self->pair_forms = nullptr;
  self->next_pair = self->next_prefix = 0;
  self->current_stem = nullptr;
  self->current_meaning = nullptr;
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
// Out of line, as are load_stem and make_row: once a chunk or a stem, they
// would otherwise crowd a row's own path with their registers.
[[gnu::noinline]] bool fill(Expansion* self) {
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
      Py_ssize_t size = 0;
      const char* data = meaning == nullptr ? "" : PyUnicode_AsUTF8AndSize(meaning, &size);
      self->meaning_bytes->push_back(std::string_view(data, static_cast<std::size_t>(size)));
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
  bool out_of_memory = false;
  std::string problem;
  Py_BEGIN_ALLOW_THREADS try {
    // The form of each class and prefix, made once per stem: its index
    // among the chunk's distinct forms, or none yet.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    constexpr std::size_t class_count = ExpandConverter::class_count;
    const std::size_t prefix_count = self->converter->prefix_count();
    std::vector<std::size_t> made(class_count * prefix_count, none);
    for (std::size_t s = 0; s < self->stem_bytes->size(); ++s) {
      std::fill(made.begin(), made.end(), none);
      const std::string_view stem = (*self->stem_bytes)[s];
      const std::string_view meaning = (*self->meaning_bytes)[s];
      if (auto reason = ExpandConverter::stem_problem(stem, meaning)) {
        problem = *reason;
        break;
      }
      if (const auto* table = self->converter->stem_forms(stem)) {
        self->table_starts->push_back(self->spans->size());
        for (const std::string_view form : *table) {
          self->spans->push_back({self->forms->size(), form.size()});
          self->forms->append(form);
        }
        self->row_ends->push_back(self->rows->size());
        continue;
      }
      self->table_starts->push_back(no_table);
      self->converter->expand_stem(stem, meaning, [&](const ExpandConverter::Row& row) {
        std::size_t& form = made[row.form_class * prefix_count + row.prefix_index];
        if (form == none) {
          form = self->spans->size();
          self->spans->push_back({self->forms->size(), row.form.size()});
          self->forms->append(row.form);
        }
        if (self->segment) {
          self->cut_offsets->push_back(self->cuts->size());
          self->cuts->append(row.morphs);
          self->cuts->push_back('\0');
          self->cuts->append(row.gloss);
          self->cuts->push_back('\0');
        }
        self->rows->push_back(
            {static_cast<unsigned char>(row.agent), static_cast<unsigned char>(row.patient),
             static_cast<unsigned char>(row.prefix_index), static_cast<std::uint32_t>(form)});
        return true;
      });
      self->row_ends->push_back(self->rows->size());
    }
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  }
  Py_END_ALLOW_THREADS;
  if (out_of_memory) {
    PyErr_NoMemory();
    return false;
  }
  self->form_strs->assign(self->spans->size(), nullptr);
  if (!problem.empty()) {
    // The stems before it keep their rows; the reason comes after them.
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    if (self->pending_type != nullptr) {  // an error of a later item goes
      Py_CLEAR(self->pending_type);
      Py_CLEAR(self->pending_value);
      Py_CLEAR(self->pending_traceback);
    }
    set_value_error(problem);
    PyErr_Fetch(&type, &value, &traceback);
    self->pending_type = type;
    self->pending_value = value;
    self->pending_traceback = traceback;
    self->exhausted = true;
    const std::size_t kept = self->row_ends->size();
    for (std::size_t s = kept; s < self->stems->size(); ++s) {
      Py_DECREF((*self->stems)[s]);
      Py_XDECREF((*self->meanings)[s]);
    }
    self->stems->resize(kept);
    self->meanings->resize(kept);
  }
  return true;
}

// The row of the current stem with these menu positions and distinct form;
// `cut` is its morphs and gloss with segmentation, else nullptr.
[[gnu::noinline]] PyObject* make_row(Expansion* self, std::size_t agent, std::size_t patient,
                                     std::size_t prefix, std::size_t form_index, const char* cut) {
  PyObject*& form = (*self->form_strs)[form_index];
  if (form == nullptr) {
    const auto [offset, size] = (*self->spans)[form_index];
    form = str_of(std::string_view(*self->forms).substr(offset, size));
    if (form == nullptr) return nullptr;
  }
  const Py_ssize_t cuts = cut != nullptr ? 2 : 0;
  const Py_ssize_t fields = (self->current_meaning == nullptr ? 5 : 6) + cuts;
  PyObject* row = PyTuple_New(fields);
  if (row == nullptr) return nullptr;
  if (cut != nullptr) {
    PyObject* morphs = str_of(cut);
    PyObject* gloss = morphs == nullptr ? nullptr : str_of(cut + std::strlen(cut) + 1);
    PyTuple_SET_ITEM(row, 5, morphs);
    PyTuple_SET_ITEM(row, 6, gloss);
    if (gloss == nullptr) {
      Py_DECREF(row);
      return nullptr;
    }
  }
  PyObject* menu = arguments_tuple();
  PyObject* items[] = {self->current_stem,
                       PyTuple_GET_ITEM(menu, static_cast<Py_ssize_t>(agent)),
                       PyTuple_GET_ITEM(menu, static_cast<Py_ssize_t>(patient)),
                       (*self->prefix_strs)[prefix],
                       form,
                       self->current_meaning};
  for (Py_ssize_t i = 0; i < fields - cuts; ++i) {
    Py_INCREF(items[i]);
    PyTuple_SET_ITEM(row, i < 5 ? i : i + cuts, items[i]);
  }
  return row;
}

// A row of `Fields` fields: the spare one refilled where its reader let it
// go (csv's writerows, a deque), as zip() does, only where a field differs
// (rows of one stem and pairing differ in prefix and form); else a new one,
// kept as the spare. The spare's old items are str held elsewhere too, so
// dropping them runs no code; and a tuple of str alone may stay untracked
// by the cycle collector, which may have untracked it.
template <Py_ssize_t Fields>
PyObject* planned_row(PyObject*& spare, PyObject* const (&items)[6]) {
  if (spare != nullptr && Py_REFCNT(spare) == 1) {
    PyObject* row = Py_NewRef(spare);
    for (Py_ssize_t i = 0; i < Fields; ++i) {
      PyObject* old = PyTuple_GET_ITEM(row, i);
      if (old == items[i]) continue;
      PyTuple_SET_ITEM(row, i, Py_NewRef(items[i]));
      Py_DECREF(old);
    }
    return row;
  }
  PyObject* row = PyTuple_New(Fields);
  if (row == nullptr) return nullptr;
  for (Py_ssize_t i = 0; i < Fields; ++i) PyTuple_SET_ITEM(row, i, Py_NewRef(items[i]));
  Py_XSETREF(spare, Py_NewRef(row));
  return row;
}

// The current stem's next row from its table of forms, or nullptr with no
// error set when it has no more.
PyObject* next_planned_row(Expansion* self) {
  const std::size_t prefix_count = self->prefix_count;
  for (;;) {
    if (self->pair_forms == nullptr) {
      if (self->next_pair == self->plan->size()) return nullptr;
      const PlannedPair& pair = (*self->plan)[self->next_pair++];
      self->pair_forms = self->current_table + pair.form_class * prefix_count;
      self->pair_agent = pair.agent;
      self->pair_patient = pair.patient;
      self->next_prefix = 0;
    }
    while (self->next_prefix < prefix_count) {
      const std::size_t prefix = self->next_prefix++;
      PyObject* form = self->pair_forms[prefix];
      if (form == nullptr) continue;  // no form: no row
      PyObject* const items[6] = {self->current_stem,
                                  self->pair_agent,
                                  self->pair_patient,
                                  (*self->prefix_strs)[prefix],
                                  form,
                                  self->current_meaning};
      return self->current_meaning == nullptr ? planned_row<5>(self->spare_rows[0], items)
                                              : planned_row<6>(self->spare_rows[1], items);
    }
    self->pair_forms = nullptr;
  }
}

// Makes the chunk's next stem the current one: with a table, its forms
// become str, each once for all its rows.
[[gnu::noinline]] bool load_stem(Expansion* self) {
  const std::size_t index = self->next_stem++;
  self->current_stem = (*self->stems)[index];
  self->current_meaning = (*self->meanings)[index];
  self->current_table = nullptr;
  self->pair_forms = nullptr;
  self->next_pair = self->next_prefix = 0;
  const std::size_t table_start = (*self->table_starts)[index];
  if (table_start == no_table) return true;
  const std::size_t table_size = ExpandConverter::class_count * self->converter->prefix_count();
  for (std::size_t i = table_start; i < table_start + table_size; ++i) {
    const auto [offset, size] = (*self->spans)[i];
    if (size == 0) continue;
    PyObject* form = str_of(std::string_view(*self->forms).substr(offset, size));
    if (form == nullptr) return false;
    (*self->form_strs)[i] = form;
  }
  self->current_table = self->form_strs->data() + table_start;
  return true;
}

PyObject* next_row_of(Expansion* self) {
  for (;;) {
    if (self->current_table != nullptr) {
      if (PyObject* row = next_planned_row(self)) return row;
      if (PyErr_Occurred()) return nullptr;
      self->current_table = nullptr;
    } else if (self->next_stem > 0 && self->next_row < (*self->row_ends)[self->next_stem - 1]) {
      const std::size_t row_index = self->next_row++;
      const RawRow& raw = (*self->rows)[row_index];
      const char* cut =
          self->segment ? self->cuts->c_str() + (*self->cut_offsets)[row_index] : nullptr;
      return make_row(self, raw.agent, raw.patient, raw.prefix, raw.form, cut);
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
  if (self->form_strs != nullptr) drop_chunk(self);  // every buffer was made
  if (self->prefix_strs != nullptr)
    for (PyObject* prefix : *self->prefix_strs) Py_DECREF(prefix);
  Py_XDECREF(self->source);
  Py_XDECREF(self->spare_rows[0]);
  Py_XDECREF(self->spare_rows[1]);
  Py_XDECREF(self->pending_type);
  Py_XDECREF(self->pending_value);
  Py_XDECREF(self->pending_traceback);
  delete self->converter;
  delete self->plan;
  delete self->prefix_bytes;
  delete self->prefix_strs;
  delete self->stems;
  delete self->meanings;
  delete self->stem_bytes;
  delete self->meaning_bytes;
  delete self->rows;
  delete self->row_ends;
  delete self->table_starts;
  delete self->forms;
  delete self->cuts;
  delete self->cut_offsets;
  delete self->spans;
  delete self->form_strs;
  PyTypeObject* type = Py_TYPE(object);
  type->tp_free(object);
  Py_DECREF(type);
}

constexpr std::array<const char*, 4> expand_names = {"stems", "prefix", "as_typed", "segment"};

PyObject* expand(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject* stems = nullptr;
  PyObject* prefix = Py_None;
  int as_typed = 0;
  int segment = 0;
  char* names[] = {const_cast<char*>(expand_names[0]), const_cast<char*>(expand_names[1]),
                   const_cast<char*>(expand_names[2]), const_cast<char*>(expand_names[3]), nullptr};
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O$pp:expand", names, &stems, &prefix, &as_typed,
                                   &segment))
    return nullptr;
  if (PyUnicode_Check(stems) || PyBytes_Check(stems)) {
    PyErr_Format(PyExc_TypeError, "expand takes an iterable of str stems, not one %.50s",
                 Py_TYPE(stems)->tp_name);
    return nullptr;
  }
  Field field;
  const bool every_prefix = prefix == Py_None;
  if (!every_prefix && !resolve(prefix, Menu::prefix, as_typed != 0, "PREFIX", field))
    return nullptr;
  PyObject* iterator = PyObject_GetIter(stems);
  if (iterator == nullptr) return nullptr;
  auto* self = PyObject_New(Expansion, expansion_type);
  if (self == nullptr) {
    Py_DECREF(iterator);
    return nullptr;
  }
  self->source = iterator;
  self->converter = nullptr;
  self->plan = nullptr;
  self->prefix_bytes = nullptr;
  self->prefix_strs = nullptr;
  self->every_prefix = every_prefix;
  self->segment = segment != 0;
  self->cuts = nullptr;
  self->cut_offsets = nullptr;
  self->stems = nullptr;
  self->meanings = nullptr;
  self->stem_bytes = nullptr;
  self->meaning_bytes = nullptr;
  self->rows = nullptr;
  self->row_ends = nullptr;
  self->table_starts = nullptr;
  self->forms = nullptr;
  self->spans = nullptr;
  self->form_strs = nullptr;
  self->next_stem = 0;
  self->next_row = 0;
  self->current_table = nullptr;
  self->pair_forms = nullptr;
  self->pair_agent = self->pair_patient = nullptr;
  self->prefix_count = 0;
  self->spare_rows[0] = self->spare_rows[1] = nullptr;
  self->next_pair = self->next_prefix = 0;
  self->current_stem = nullptr;
  self->current_meaning = nullptr;
  self->exhausted = false;
  self->busy = false;
  self->pending_type = self->pending_value = self->pending_traceback = nullptr;
  try {
    self->prefix_bytes = new std::string(field.bytes);
    self->prefix_strs = new std::vector<PyObject*>;
    self->stems = new std::vector<PyObject*>;
    self->meanings = new std::vector<PyObject*>;
    self->stem_bytes = new std::vector<std::string_view>;
    self->meaning_bytes = new std::vector<std::string_view>;
    self->rows = new std::vector<RawRow>;
    self->row_ends = new std::vector<std::size_t>;
    self->table_starts = new std::vector<std::size_t>;
    self->forms = new std::string;
    self->cuts = new std::string;
    self->cut_offsets = new std::vector<std::size_t>;
    self->spans = new std::vector<std::pair<std::size_t, std::size_t>>;
    self->form_strs = new std::vector<PyObject*>;
    std::optional<Choice> only;
    if (!every_prefix) only = Choice{field.position, *self->prefix_bytes, false};
    self->converter = new ExpandConverter(only, self->segment);
    self->prefix_count = self->converter->prefix_count();
    self->plan = new std::vector<PlannedPair>;
    PyObject* menu = arguments_tuple();
    for (const ExpandConverter::PlannedPair& pair : self->converter->plan())
      self->plan->push_back({pair.form_class,
                             PyTuple_GET_ITEM(menu, static_cast<Py_ssize_t>(pair.agent)),
                             PyTuple_GET_ITEM(menu, static_cast<Py_ssize_t>(pair.patient))});
    if (every_prefix) {
      PyObject* menu = prefixes_tuple();
      for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(menu); ++i)
        self->prefix_strs->push_back(Py_NewRef(PyTuple_GET_ITEM(menu, i)));
    } else {
      PyObject* text = str_of(*self->prefix_bytes);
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
     "expand(stems, prefix=None, *, as_typed=False, segment=False) -> Iterator[tuple[str, ...]]\n\n"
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
     "as for build) keeps to that one prefix. segment=True adds the form cut\n"
     "into morphs and its gloss after the form, as --segment does. The forms are made in chunks\n"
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
