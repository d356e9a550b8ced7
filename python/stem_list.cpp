// A file is read here, a chunk at a time into the library's StemListReader
// (the rules of load_stems), rather than by load_stems itself, so that a
// signal (Control-C) stops a read that never ends, such as of /dev/zero:
// the GIL is released for each chunk and the signals are checked between
// chunks.
#include "python/stem_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <string>
#include <tarnel/lift.hpp>
#include <tarnel/stem_list.hpp>
#include <vector>

#include "python/signals.h"
#include "python/stem_items.h"

namespace tarnel::python {
namespace {

PyTypeObject* stem_list_type = nullptr;

constexpr std::size_t chunk_bytes = std::size_t{1} << 16;

// Reads the file at `path` into `list`, a bad line reported in `reports`
// as "PATH: line N: reason". Gives 0, an errno, or -1 with a Python error
// set (a signal's, or MemoryError).
int read_file(const std::string& path, StemList& list, std::string& reports, std::size_t& bad_lines,
              const LiftOptions& lift_options) {
  int fd = -1;
  int open_errno = 0;
  Py_BEGIN_ALLOW_THREADS fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  open_errno = errno;
  Py_END_ALLOW_THREADS;
  if (fd < 0) return open_errno;
  int result = 0;
  try {
    std::vector<char> buffer(chunk_bytes);
    StemListReader reader(
        list, path,
        [&](std::size_t line, std::string_view reason) {
          ++bad_lines;
          reports += path + ": line " + std::to_string(line) + ": " + std::string(reason) + "\n";
        },
        nullptr, &lift_options);
    for (;;) {
      ssize_t got = 0;
      int read_errno = 0;
      bool out_of_memory = false;
      Py_BEGIN_ALLOW_THREADS got = ::read(fd, buffer.data(), buffer.size());
      read_errno = errno;
      if (got > 0) try {
          reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        } catch (const std::bad_alloc&) {
          out_of_memory = true;
        }
      Py_END_ALLOW_THREADS;
      if (out_of_memory) throw std::bad_alloc();
      if (PyErr_CheckSignals() < 0) {
        result = -1;
        break;
      }
      if (got < 0 && read_errno == EINTR) continue;
      if (got < 0) {
        result = read_errno;
        break;
      }
      if (got == 0) {
        reader.finish();
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    result = -1;
  }
  ::close(fd);
  return result;
}

bool fill_from_file(PyObject* source, StemList& list, const LiftOptions& lift) {
  PyObject* path = PyOS_FSPath(source);
  if (path == nullptr) return false;
  if (!PyUnicode_Check(path)) {
    Py_DECREF(path);
    PyErr_SetString(PyExc_TypeError, "a stem list's path must be str, not bytes");
    return false;
  }
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(path, &size);
  if (data == nullptr) {
    Py_DECREF(path);
    return false;
  }
  std::string reports;
  std::size_t bad = 0;
  int error = 0;
  try {
    error = read_file(std::string(data, static_cast<std::size_t>(size)), list, reports, bad, lift);
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    error = -1;
  }
  if (error > 0) {
    errno = error;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path);
  }
  Py_DECREF(path);
  if (error != 0) return false;
  if (bad > 0) {
    while (!reports.empty() && reports.back() == '\n') reports.pop_back();
    PyObject* text =
        PyUnicode_DecodeUTF8(reports.data(), static_cast<Py_ssize_t>(reports.size()), "replace");
    if (text == nullptr) return false;
    const int warned = PyErr_WarnEx(PyExc_UserWarning, PyUnicode_AsUTF8(text), 2);
    Py_DECREF(text);
    if (warned < 0) return false;
  }
  return true;
}

bool fill_from_items(PyObject* source, StemList& list) {
  PyObject* iterator = PyObject_GetIter(source);
  if (iterator == nullptr) {
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError,
                 "StemList takes a path (str or os.PathLike) or an iterable of str or (str, str), "
                 "not %.100s",
                 Py_TYPE(source)->tp_name);
    return false;
  }
  std::string line;
  bool ok = true;
  SignalCheck signals;  // a list's iterator runs no bytecode that would see Control-C
  while (PyObject* item = PyIter_Next(iterator)) {
    StemItem parts;
    ok = signals.ask() && read_stem_item(item, line, parts);
    if (ok && parts.stem.empty()) {
      PyErr_SetString(PyExc_ValueError, "a stem is empty");
      ok = false;
    }
    if (ok) try {
        if (auto reason = list.add(parts.stem, parts.meaning)) {
          set_value_error(*reason);
          ok = false;
        }
      } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        ok = false;
      }
    Py_DECREF(item);
    if (!ok) break;
  }
  Py_DECREF(iterator);
  return ok && !PyErr_Occurred();
}

PyObject* stem_list_new(PyTypeObject* type, PyObject*, PyObject*) {
  auto* self = reinterpret_cast<StemListObject*>(type->tp_alloc(type, 0));
  if (self == nullptr) return nullptr;
  self->handle = tarnel_stems_new();
  self->list = self->handle == nullptr ? nullptr : &::tarnel::stem_list_of(*self->handle);
  self->replaced = nullptr;
  self->filled = false;
  if (self->handle == nullptr) {
    Py_DECREF(self);
    return PyErr_NoMemory();
  }
  return reinterpret_cast<PyObject*>(self);
}

int stem_list_init(PyObject* object, PyObject* args, PyObject* kwargs) {
  auto* self = reinterpret_cast<StemListObject*>(object);
  PyObject* source = nullptr;
  const char* language = nullptr;
  const char* gloss_language = nullptr;
  const char* category = nullptr;
  char name[] = "source";
  char language_name[] = "language";
  char gloss_name[] = "gloss_language";
  char category_name[] = "lift_category";
  char* names[] = {name, language_name, gloss_name, category_name, nullptr};
  // A LIFT lexicon's languages and category, keywords only.
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|$zzz:StemList", names, &source, &language,
                                   &gloss_language, &category))
    return -1;
  LiftOptions lift;
  if (language != nullptr) lift.language = language;
  if (gloss_language != nullptr) lift.gloss_language = gloss_language;
  if (category != nullptr) lift.category = category;
  if (self->filled) {
    PyErr_SetString(PyExc_TypeError, "a StemList is filled once, when it is made: make a new one");
    return -1;
  }
  if (PyBytes_Check(source) || PyByteArray_Check(source)) {
    PyErr_Format(PyExc_TypeError,
                 "StemList takes a path (str or os.PathLike) or an iterable of str, not %.100s",
                 Py_TYPE(source)->tp_name);
    return -1;
  }
  std::unique_ptr<tarnel_stems, void (*)(tarnel_stems*)> made(tarnel_stems_new(),
                                                              &tarnel_stems_free);
  if (made == nullptr) {
    PyErr_NoMemory();
    return -1;
  }
  StemList& list = ::tarnel::stem_list_of(*made);
  const bool is_path = PyUnicode_Check(source) || PyObject_HasAttrString(source, "__fspath__");
  if (!(is_path ? fill_from_file(source, list, lift) : fill_from_items(source, list))) return -1;
  // Filling ran Python code (an iterator, a warning filter) that may have
  // filled this list meanwhile.
  if (self->filled) {
    PyErr_SetString(PyExc_TypeError, "a StemList is filled once, when it is made: make a new one");
    return -1;
  }
  self->replaced = self->handle;
  self->handle = made.release();
  self->list = &list;
  self->filled = true;
  return 0;
}

void stem_list_dealloc(PyObject* object) {
  auto* self = reinterpret_cast<StemListObject*>(object);
  tarnel_stems_free(self->handle);
  tarnel_stems_free(self->replaced);
  PyTypeObject* type = Py_TYPE(object);
  type->tp_free(object);
  Py_DECREF(type);
}

Py_ssize_t stem_list_length(PyObject* object) {
  return static_cast<Py_ssize_t>(reinterpret_cast<StemListObject*>(object)->list->size());
}

PyObject* stem_list_repr(PyObject* object) {
  const StemList& index = *reinterpret_cast<StemListObject*>(object)->list;
  // With meanings, a stem listed twice is two entries.
  return PyUnicode_FromFormat("<tarnel.StemList of %zu %s>", index.size(),
                              index.has_meanings() ? "entries" : "stems");
}

PyObject* has_meanings(PyObject* object, void*) {
  return PyBool_FromLong(reinterpret_cast<StemListObject*>(object)->list->has_meanings() ? 1 : 0);
}

// An index is not written out: every protocol refuses, as 2 and later
// already did, rather than making an object that was never filled.
PyObject* refuse_pickle(PyObject* object, PyObject*) {
  return PyErr_Format(PyExc_TypeError, "cannot pickle '%.100s' object", Py_TYPE(object)->tp_name);
}

PyGetSetDef stem_list_getset[] = {{"has_meanings", &has_meanings, nullptr,
                                   "Whether any stem of the list has a meaning.", nullptr},
                                  {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyMethodDef stem_list_methods[] = {
    {"__reduce_ex__", &refuse_pickle, METH_O, "A StemList cannot be pickled: make it again."},
    {"__reduce__", &refuse_pickle, METH_NOARGS, "A StemList cannot be pickled: make it again."},
    {nullptr, nullptr, 0, nullptr}};

const char stem_list_doc[] =
    R"(StemList(source, *, language=None, gloss_language=None, lift_category=None)

A list of known stems, indexed once for many analyses.

`source` is a path (str or os.PathLike) to a file of one stem per line, or
of lines "stem TAB meaning", read as `tarnel-forms --stems` reads it
(UTF-8, blank lines skipped, a trailing CR dropped, a line over 1 MiB
skipped, duplicates kept once; a bad line is skipped with a UserWarning;
Control-C stops the reading), or any other iterable whose items are str
(each a line as in the file: "stem" or "stem\tmeaning") or (stem, meaning)
pairs of str. A meaning is free text that glosses the stem; spaces around
it are dropped, "" is no meaning, and a meaning holding a TAB, CR or line
feed raises ValueError, as the command line refuses such a line. A stem
listed with two meanings is two entries. A missing file raises OSError;
bytes raise TypeError. len() gives the number of entries.

A LIFT lexicon (a path ending in ".lift", or a file opening XML) is read as
`tarnel-forms --stems` reads one: each entry's lexical-unit form in
`language` (None: its first form) is a stem, and the glosses in
`gloss_language` (None: "en") of its first sense, joined with "; ", its
meaning; with `lift_category`, only senses of that grammatical category
count. An entry refused is skipped with a UserWarning naming it.)";

PyType_Slot stem_list_slots[] = {{Py_tp_new, reinterpret_cast<void*>(&stem_list_new)},
                                 {Py_tp_init, reinterpret_cast<void*>(&stem_list_init)},
                                 {Py_tp_dealloc, reinterpret_cast<void*>(&stem_list_dealloc)},
                                 {Py_tp_repr, reinterpret_cast<void*>(&stem_list_repr)},
                                 {Py_sq_length, reinterpret_cast<void*>(&stem_list_length)},
                                 {Py_tp_getset, stem_list_getset},
                                 {Py_tp_methods, stem_list_methods},
                                 {Py_tp_doc, const_cast<char*>(stem_list_doc)},
                                 {0, nullptr}};

PyType_Spec stem_list_spec = {"tarnel.StemList", sizeof(StemListObject), 0, Py_TPFLAGS_DEFAULT,
                              stem_list_slots};

}  // namespace

bool add_stem_list(PyObject* module) {
  stem_list_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&stem_list_spec));
  if (stem_list_type == nullptr) return false;
  Py_INCREF(stem_list_type);  // one reference kept here, the other by the module
  return PyModule_AddObject(module, "StemList", reinterpret_cast<PyObject*>(stem_list_type)) == 0;
}

StemListObject* stem_list_of(PyObject* stems, const char* function, bool& failed) {
  failed = false;
  if (stems == nullptr || stems == Py_None) return nullptr;
  if (!PyObject_TypeCheck(stems, stem_list_type)) {
    PyErr_Format(PyExc_TypeError, "%s: stems must be a tarnel.StemList or None, not %.100s",
                 function, Py_TYPE(stems)->tp_name);
    failed = true;
    return nullptr;
  }
  return reinterpret_cast<StemListObject*>(stems);
}

}  // namespace tarnel::python
