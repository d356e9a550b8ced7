// The Python module tarnel: the engine's UTF-8 path behind CPython's own
// calling convention where calls are many (build, expand, analysis), and
// pybind11 for the module and the stem list. Every str goes in as UTF-8;
// every failure is a Python exception.
#include <pybind11/pybind11.h>
#include <tarnel/tarnel.h>

#include <array>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/forms.hpp>
#include <tarnel/paradigm.hpp>
#include <tarnel/stem_list.hpp>
#include <utility>
#include <vector>

#include "python/anki.h"
#include "python/choices.h"
#include "python/expand.h"
#include "python/guarded.h"
#include "python/signals.h"
#include "python/speller.h"
#include "python/stem_list.h"
#include "python/text.h"
#include "python/types.h"

namespace py = pybind11;

namespace tarnel::python {
namespace {

// The four inputs of a build, resolved.
struct Request {
  std::string_view stem;
  Field agent, patient, prefix;
};

bool make_request(PyObject* stem, PyObject* agent, PyObject* patient, PyObject* prefix,
                  bool as_typed, Request& request) {
  Py_ssize_t size = 0;
  const char* data = utf8_of(stem, "stem", size);
  if (data == nullptr) return false;
  request.stem = std::string_view(data, static_cast<std::size_t>(size));
  if (!resolve(agent, Menu::argument, as_typed, "AGENT", request.agent)) return false;
  if (!resolve(patient, Menu::argument, as_typed, "PATIENT", request.patient)) return false;
  if (prefix == nullptr) {
    request.prefix = {0, {}};
    return true;
  }
  return resolve(prefix, Menu::prefix, as_typed, "PREFIX", request.prefix);
}

// Scripts build many forms of one stem in a row: the last stem is kept
// made (the GIL is held, so one serves every call).
const Stem& stem_of(const Request& request) {
  static std::optional<Stem> last;
  if (!last || last->text() != request.stem) {
    last.reset();
    last.emplace(request.stem);
  }
  return *last;
}

// The build itself, by the library: the form, or the message the window
// shows.
FormResult run_build(const Request& request, bool segment) {
  return stem_of(request).form(request.agent.position, request.patient.position,
                               request.prefix.bytes, segment);
}

// Positional-or-keyword parameters, then keyword-only ones, as CPython's
// vectorcall hands them over. Gives false with TypeError set.
template <std::size_t N>
bool parse(const char* function, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
           const std::array<const char*, N>& names, std::size_t positional, std::size_t required,
           std::array<PyObject*, N>& values) {
  values.fill(nullptr);
  if (static_cast<std::size_t>(nargs) > positional) {
    PyErr_Format(PyExc_TypeError, "%s() takes at most %zu positional arguments (%zd given)",
                 function, positional, nargs);
    return false;
  }
  for (Py_ssize_t i = 0; i < nargs; ++i) values[static_cast<std::size_t>(i)] = args[i];
  if (kwnames != nullptr) {
    const Py_ssize_t count = PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t k = 0; k < count; ++k) {
      PyObject* name = PyTuple_GET_ITEM(kwnames, k);
      std::size_t slot = N;
      for (std::size_t i = 0; i < N; ++i)
        if (PyUnicode_CompareWithASCIIString(name, names[i]) == 0) slot = i;
      if (slot == N) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", function,
                     name);
        return false;
      }
      if (values[slot] != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", function,
                     names[slot]);
        return false;
      }
      values[slot] = args[nargs + k];
    }
  }
  for (std::size_t i = 0; i < required; ++i)
    if (values[i] == nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'", function, names[i]);
      return false;
    }
  return true;
}

bool flag(PyObject* value, const char* name, bool& out) {
  if (value == nullptr) {
    out = false;
    return true;
  }
  if (!PyBool_Check(value)) {
    PyErr_Format(PyExc_TypeError, "%s must be bool, not %.100s", name, Py_TYPE(value)->tp_name);
    return false;
  }
  out = value == Py_True;
  return true;
}

constexpr std::array<const char*, 5> build_names = {"stem", "agent", "patient", "prefix",
                                                    "as_typed"};

bool build_request(const char* function, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                   Request& request) {
  std::array<PyObject*, 5> values{};
  if (!parse(function, args, nargs, kwnames, build_names, 4, 3, values)) return false;
  bool as_typed = false;
  if (!flag(values[4], "as_typed", as_typed)) return false;
  return make_request(values[0], values[1], values[2], values[3], as_typed, request);
}

PyObject* build(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  Request request;
  if (!build_request("build", args, nargs, kwnames, request)) return nullptr;
  try {
    static std::string form;  // reused, as the GIL is held: no allocation per call
    const FormView result = stem_of(request).form_into(
        request.agent.position, request.patient.position, request.prefix.bytes, form);
    return new_outcome(result.status, result.text);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}

PyObject* segment(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  Request request;
  if (!build_request("segment", args, nargs, kwnames, request)) return nullptr;
  try {
    const FormResult result = run_build(request, true);
    return new_segmented(result.status, result.text, result.morphs, result.gloss);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}

// Readings of many forms, made by the library without the GIL into one
// handle and turned into Python objects after, straight from its texts.
struct Batch {
  std::vector<std::size_t> ends;  // each form's end among the handle's readings
  tarnel_analysis* analysis = tarnel_analysis_new();
  bool meanings = false;  // whether the readings' stem list has meanings

  Batch() {
    if (analysis == nullptr) throw std::bad_alloc();
    tarnel_analysis_set_person_texts(analysis, 0);  // a Reading holds the sets themselves
  }
  ~Batch() { tarnel_analysis_free(analysis); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  void analyse_form(std::string_view form, const tarnel_stems* stems) {
    const long count = tarnel_analysis_append(analysis, form.data(), form.size(), stems);
    if (count == TARNEL_ERROR_MEMORY) throw std::bad_alloc();
    meanings = stems != nullptr && tarnel_stems_has_meanings(stems) != 0;
    ends.push_back(tarnel_analysis_count(analysis));
  }

  py::list readings_of(std::size_t form) const {
    const std::size_t begin = form == 0 ? 0 : ends[form - 1];
    py::list out(ends[form] - begin);
    for (std::size_t i = begin; i < ends[form]; ++i) {
      tarnel_reading reading{};
      tarnel_analysis_reading(analysis, i, &reading);
      const std::string_view meaning(meanings ? tarnel_analysis_meaning(analysis, i) : "");
      PyObject* made = new_reading(reading, meaning, !meaning.empty());
      if (made == nullptr) throw py::error_already_set();
      PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(i - begin), made);
    }
    return out;
  }
};

std::string_view form_of(py::handle form) {
  Py_ssize_t size = 0;
  const char* data = utf8_of(form.ptr(), "form", size);
  if (data == nullptr) throw py::error_already_set();
  return {data, static_cast<std::size_t>(size)};
}

py::list analyse_one(py::handle form, StemListObject* stems) {
  const std::string_view text = form_of(form);
  Batch batch;
  batch.analyse_form(text, stems == nullptr ? nullptr : stems->handle);
  return batch.readings_of(0);
}

py::list analyse_many(py::handle forms, StemListObject* stems) {
  if (PyUnicode_Check(forms.ptr()))
    throw py::type_error("analyse_many takes an iterable of forms, not one str: use analyse");
  // A tuple of its own holds every form while the GIL is released, so that
  // another thread emptying the caller's list frees none of them meanwhile.
  const py::object held_forms = py::reinterpret_steal<py::object>(PySequence_Tuple(forms.ptr()));
  if (!held_forms) throw py::error_already_set();
  const Py_ssize_t count = PyTuple_GET_SIZE(held_forms.ptr());
  std::vector<std::string_view> texts;
  texts.reserve(static_cast<std::size_t>(count));
  for (Py_ssize_t i = 0; i < count; ++i)
    texts.push_back(form_of(PyTuple_GET_ITEM(held_forms.ptr(), i)));
  Batch batch;
  // Taken with the GIL held: a list is filled once, and the one it replaced
  // is kept until the list goes, so this one stays valid meanwhile.
  const tarnel_stems* list = stems == nullptr ? nullptr : stems->handle;
  {
    // Without the GIL, taking it back a few times a second for Control-C.
    Unlocked unlocked;
    for (const std::string_view text : texts) {
      if (!unlocked.ask()) {
        unlocked.relock();
        throw py::error_already_set();
      }
      batch.analyse_form(text, list);
    }
  }
  // Hundreds of thousands of new containers would set off the cycle
  // collector again and again, each time over a larger heap; none of them
  // can form a cycle.
  const int collecting = PyGC_Disable();
  py::list out(static_cast<std::size_t>(count));
  try {
    SignalCheck signals;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (!signals.ask()) throw py::error_already_set();
      PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(i), batch.readings_of(i).release().ptr());
    }
  } catch (...) {
    if (collecting) PyGC_Enable();
    throw;
  }
  if (collecting) PyGC_Enable();
  return out;
}

constexpr std::array<const char*, 2> analyse_names = {"form", "stems"};
constexpr std::array<const char*, 2> analyse_many_names = {"forms", "stems"};

PyObject* analyse(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  std::array<PyObject*, 2> values{};
  if (!parse("analyse", args, nargs, kwnames, analyse_names, 2, 1, values)) return nullptr;
  bool failed = false;
  StemListObject* stems = stem_list_of(values[1], "analyse", failed);
  if (failed) return nullptr;
  return guarded([&] { return analyse_one(values[0], stems); });
}

PyObject* analyse_many_call(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  std::array<PyObject*, 2> values{};
  if (!parse("analyse_many", args, nargs, kwnames, analyse_many_names, 2, 1, values))
    return nullptr;
  bool failed = false;
  StemListObject* stems = stem_list_of(values[1], "analyse_many", failed);
  if (failed) return nullptr;
  return guarded([&] { return analyse_many(values[0], stems); });
}

constexpr std::array<const char*, 6> grid_names = {"stem",  "prefix",  "as_typed",
                                                   "width", "segment", "tsv"};

// The paradigm as `tarnel-forms --paradigm` shows it: the grid at `width`
// columns (0: no limit) or, with `tsv`, its TAB-separated rows; with
// `segment`, the forms cut and glossed. For no stem, the window's message.
PyObject* paradigm_text(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  std::array<PyObject*, 6> values{};
  if (!parse("_paradigm_text", args, nargs, kwnames, grid_names, 2, 1, values)) return nullptr;
  bool as_typed = false, segment = false, tsv = false;
  if (!flag(values[2], "as_typed", as_typed) || !flag(values[4], "segment", segment) ||
      !flag(values[5], "tsv", tsv))
    return nullptr;
  std::size_t width = 0;
  if (values[3] != nullptr && !width_of(values[3], width)) return nullptr;
  Py_ssize_t size = 0;
  const char* stem = utf8_of(values[0], "stem", size);
  if (stem == nullptr) return nullptr;
  const std::string_view stem_bytes(stem, static_cast<std::size_t>(size));
  Field prefix{0, {}};
  if (values[1] != nullptr && !resolve(values[1], Menu::prefix, as_typed, "PREFIX", prefix))
    return nullptr;
  if (stem_bytes.empty()) return str_of(tarnel::Stem({}).form({}, {}, {}).text);  // no stem
  try {
    return str_of(tsv ? tarnel::paradigm_tsv(stem_bytes, prefix.bytes, segment)
                      : tarnel::paradigm_grid(stem_bytes, prefix.bytes, width, segment));
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}

PyMethodDef raw_methods[] = {
    {"build", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&build)),
     METH_FASTCALL | METH_KEYWORDS,
     "build(stem, agent, patient, prefix='', *, as_typed=False) -> Outcome\n\n"
     "The person-indexed form of `stem` for this agent, patient and prefix:\n"
     "an Outcome whose .kind is 'form', 'no stem', 'no pairing' or 'no form'\n"
     "and whose .text is exactly what the window shows (the form, 'Please\n"
     "enter a verb stem', 'Are you fucking kidding me?' or 'No form for this\n"
     "stem').\n\n"
     "agent, patient and prefix are menu texts (str, as in ARGUMENTS and\n"
     "PREFIXES) or menu numbers (int from 1, as in `tarnel-forms --list`;\n"
     "prefix 1 is no prefix). A str is always a text, never a number. An\n"
     "unknown text raises ValueError with an explanation and, where one is\n"
     "likely, the entry probably meant; as_typed=True takes every str as it\n"
     "is, as the window's boxes do. A wrong type raises TypeError; a str that\n"
     "cannot be UTF-8 (a lone surrogate) raises UnicodeEncodeError."},
    {"segment", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&segment)),
     METH_FASTCALL | METH_KEYWORDS,
     "segment(stem, agent, patient, prefix='', *, as_typed=False) -> Segmented\n\n"
     "The same build as build(), with the form cut into morphs ('n-u-t-ɑŋ')\n"
     "and glossed ('ORI-INV-ta-3>1'): ORI the orientational prefix, INV the\n"
     "inverse marker, the stem itself, and agent>patient by person on the\n"
     "rhyme that carries the person suffix (Ø: no suffix, 3>3). Without a\n"
     "form, .morphs and .gloss are empty. Arguments as for build()."},
    {"analyse", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&analyse)),
     METH_FASTCALL | METH_KEYWORDS,
     R"(analyse(form, stems=None) -> list[Reading]

Every reading of `form`: every stem, agent, patient and prefix that builds
it, in the order of `tarnel-forms --analyse`. Without `stems`, a reading's
.stem may stand for a set of stems ("t{i,e,æ,ɑ,o,a}…": t, one of these as
the last vowel, then any non-vowels), with .exact False. With a StemList,
only readings whose stem is in the list are given, one per entry, exact:
.meaning is the entry's meaning (None for a stem without one, and always
without a list), and the gloss shows it in place of the stem, its words
joined by "." ("go out" as go.out), as `tarnel-forms --analyse --stems
--segment` does. A stem listed with two meanings gives two readings.
A form that is not str raises TypeError; a lone surrogate, UnicodeEncodeError.)"},
    {"analyse_many",
     reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&analyse_many_call)),
     METH_FASTCALL | METH_KEYWORDS,
     R"(analyse_many(forms, stems=None) -> list[list[Reading]]

analyse() for every form of an iterable of str, in one call that runs
without the GIL while it analyses: one list of readings per form, in order.
Control-C stops it (KeyboardInterrupt).)"},
    {"_paradigm_text", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&paradigm_text)),
     METH_FASTCALL | METH_KEYWORDS,
     "_paradigm_text(stem, prefix='', *, as_typed=False, width=0, segment=False, tsv=False) -> "
     "str\n\n"
     "What `tarnel-forms --paradigm STEM --prefix PREFIX` prints; see Paradigm.grid()."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace
}  // namespace tarnel::python

PYBIND11_MODULE(_tarnel, m) {
  using namespace tarnel::python;
  m.doc() = "The compiled core of the tarnel module; use `import tarnel`.";
  if (!add_types(m.ptr())) throw py::error_already_set();
  if (PyModule_AddFunctions(m.ptr(), raw_methods) < 0) throw py::error_already_set();
  if (!add_expand(m.ptr())) throw py::error_already_set();
  m.attr("ARGUMENTS") = py::reinterpret_borrow<py::tuple>(arguments_tuple());
  m.attr("PREFIXES") = py::reinterpret_borrow<py::tuple>(prefixes_tuple());
  m.attr("__version__") = TARNEL_VERSION;

  if (!add_stem_list(m.ptr())) throw py::error_already_set();
  if (!add_text(m.ptr())) throw py::error_already_set();
  if (!add_speller(m.ptr())) throw py::error_already_set();
  if (!add_anki(m.ptr())) throw py::error_already_set();
}
