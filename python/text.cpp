// Lines are read by the library's for_each_text_line, as `tarnel-forms
// --analyse --text` reads its input (blank lines skipped but counted, a
// trailing CR and a leading byte-order mark dropped), so that line numbers
// and the lines skipped agree.
#include "python/text.h"

#include <tarnel/tarnel.h>

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tarnel/analyser.hpp>
#include <tarnel/analysis.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/gloss_formats.hpp>
#include <tarnel/text_render.hpp>
#include <tuple>

#include "python/choices.h"
#include "python/signals.h"
#include "python/stem_items.h"
#include "python/stem_list.h"
#include "python/types.h"

namespace tarnel::python {
namespace {

struct TextHandle {
  void operator()(tarnel_text* text) const { tarnel_text_free(text); }
};

// Code points in valid UTF-8: the offset Python indexes a str by.
Py_ssize_t code_points_in(std::string_view utf8) {
  Py_ssize_t count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// The lines gloss_text() and render() read: those the command line reads,
// with only the translations option asked (a problem of the other options
// is the rendering's to report).
TextOptions line_options(bool translations) {
  TextOptions options;
  options.translations = translations;
  return options;
}

// (token, offset, lowered or None, readings, readings of the lowered word)
PyObject* word_tuple(const tarnel_text* text, std::string_view line, const tarnel_word& word) {
  PyObject* readings = PyList_New(0);
  PyObject* lowered_readings = PyList_New(0);
  PyObject* token = str_of(std::string_view(word.token, word.length));
  PyObject* lowered = word.lowered == nullptr ? Py_NewRef(Py_None) : str_of(word.lowered);
  bool ok =
      readings != nullptr && lowered_readings != nullptr && token != nullptr && lowered != nullptr;
  for (std::size_t i = 0; ok && i < word.reading_count; ++i) {
    tarnel_reading reading{};
    int of_lowered = 0;
    const char* meaning = "";
    if (tarnel_text_reading(text, word.first_reading + i, &reading, &of_lowered, &meaning) != 0) {
      PyErr_SetString(PyExc_RuntimeError, "a word's reading could not be read");
      ok = false;
      break;
    }
    const std::string_view meaning_text(meaning);
    PyObject* made = new_reading(reading, meaning_text, !meaning_text.empty());
    ok = made != nullptr && PyList_Append(of_lowered ? lowered_readings : readings, made) == 0;
    Py_XDECREF(made);
  }
  PyObject* result = nullptr;
  if (ok) {
    PyObject* offset = PyLong_FromSsize_t(code_points_in(line.substr(0, word.offset)));
    if (offset != nullptr)
      result = PyTuple_Pack(5, token, offset, lowered, readings, lowered_readings);
    Py_XDECREF(offset);
  }
  Py_XDECREF(token);
  Py_XDECREF(lowered);
  Py_XDECREF(readings);
  Py_XDECREF(lowered_readings);
  return result;
}

// _gloss_lines(text, stems=None) -> list of (number, line, [word tuples])
PyObject* gloss_lines(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject* source = nullptr;
  PyObject* stems = Py_None;
  int translations = 0;
  char text_name[] = "text";
  char stems_name[] = "stems";
  char translations_name[] = "translations";
  char* names[] = {text_name, stems_name, translations_name, nullptr};
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|Op:gloss_text", names, &source, &stems,
                                   &translations))
    return nullptr;
  Py_ssize_t size = 0;
  const char* data = utf8_of(source, "text", size);
  if (data == nullptr) return nullptr;
  bool failed = false;
  StemListObject* list = stem_list_of(stems, "gloss_text", failed);
  if (failed) return nullptr;
  const tarnel_stems* handle = list == nullptr ? nullptr : list->handle;
  std::unique_ptr<tarnel_text, TextHandle> text(tarnel_text_new());
  PyObject* lines = PyList_New(0);
  if (text == nullptr || lines == nullptr) {
    Py_XDECREF(lines);
    return PyErr_NoMemory();
  }
  bool ok = true;
  SignalCheck signals;
  std::string skipped;  // "line N: reason" of each line skipped
  const auto on_skipped = [&](std::size_t number, std::string_view reason) {
    if (!skipped.empty()) skipped += '\n';
    skipped += "line " + std::to_string(number) + ": " + std::string(reason);
  };
  const auto on_line = [&](const TextLine& line) {
    if (!signals.ask()) {
      ok = false;
      return false;
    }
    const std::string_view read = line.text;
    PyObject* translation = line.translation ? str_of(*line.translation) : Py_NewRef(Py_None);
    if (translation == nullptr) {
      ok = false;
      return false;
    }
    const long words = tarnel_text_read(text.get(), read.data(), read.size(), handle);
    if (words < 0) {
      Py_DECREF(translation);
      if (words == TARNEL_ERROR_MEMORY)
        PyErr_NoMemory();
      else
        set_value_error("line " + std::to_string(line.number) + ": the text could not be read");
      ok = false;
      return false;
    }
    PyObject* word_list = PyList_New(0);
    ok = word_list != nullptr;
    for (long i = 0; ok && i < words; ++i) {
      // A line of a MiB holds words by the hundred thousand.
      if (!signals.ask()) {
        ok = false;
        break;
      }
      tarnel_word word{};
      ok = tarnel_text_word(text.get(), static_cast<std::size_t>(i), &word) == 0;
      if (!ok) {
        PyErr_SetString(PyExc_RuntimeError, "a word of the line could not be read");
        break;
      }
      PyObject* made = word_tuple(text.get(), read, word);
      ok = made != nullptr && PyList_Append(word_list, made) == 0;
      Py_XDECREF(made);
    }
    PyObject* entry = nullptr;
    if (ok) {
      PyObject* number = PyLong_FromSize_t(line.number);
      PyObject* line_text = str_of(read);
      if (number != nullptr && line_text != nullptr)
        entry = PyTuple_Pack(4, number, line_text, word_list, translation);
      Py_XDECREF(number);
      Py_XDECREF(line_text);
    }
    Py_XDECREF(word_list);
    Py_DECREF(translation);
    ok = entry != nullptr && PyList_Append(lines, entry) == 0;
    Py_XDECREF(entry);
    return ok;
  };
  try {
    for_each_text_line(std::string_view(data, static_cast<std::size_t>(size)),
                       line_options(translations != 0), on_line, on_skipped);
  } catch (const std::bad_alloc&) {
    if (!PyErr_Occurred()) PyErr_NoMemory();
    ok = false;
  }
  // The skipped lines are reported as the command line reports them on its
  // standard error, with the caller of gloss_text() as the place.
  if (ok && !skipped.empty() && PyErr_WarnEx(PyExc_UserWarning, skipped.c_str(), 2) < 0) ok = false;
  if (!ok) {
    Py_DECREF(lines);
    return nullptr;
  }
  return lines;
}

// _render_analysis(form, stems, tsv, segment, header) -> str: --analyse's output.
PyObject* render_analysis(PyObject*, PyObject* args) {
  PyObject* source = nullptr;
  PyObject* stems = nullptr;
  int tsv = 0, segment = 0, header = 0;
  if (!PyArg_ParseTuple(args, "OOppp:render_analysis", &source, &stems, &tsv, &segment, &header))
    return nullptr;
  Py_ssize_t size = 0;
  const char* data = utf8_of(source, "form", size);
  if (data == nullptr) return nullptr;
  bool failed = false;
  StemListObject* list = stem_list_of(stems, "render_analysis", failed);
  if (failed) return nullptr;
  const std::string_view form(data, static_cast<std::size_t>(size));
  // The reason the command line gives for such a FORM.
  if (auto reason = unwritable_word(form, "form")) {
    set_value_error(*reason);
    return nullptr;
  }
  try {
    return str_of(tarnel::render_analysis(form, list == nullptr ? nullptr : list->list,
                                          {tsv != 0, segment != 0, header != 0}));
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  } catch (const std::invalid_argument& error) {
    set_value_error(error.what());
    return nullptr;
  }
}

// _render_formatted(text, stems, format, segment, width, translations,
// language, kept, header[, vernacular, gloss_language]) -> str: what
// `tarnel-forms --analyse --text --format F` writes for the whole text, the
// lines it skips left out. `kept` is the text of a --readings TSV or None;
// its problems raise ValueError.
PyObject* render_formatted(PyObject*, PyObject* args) {
  PyObject* source = nullptr;
  PyObject* stems = nullptr;
  PyObject* kept_source = nullptr;
  PyObject* width_object = nullptr;
  const char* format_name = nullptr;
  const char* language = nullptr;
  const char* vernacular = nullptr;  // FLExText's writing systems; NULL: the defaults
  const char* gloss_language = nullptr;
  int segment = 0, translations = 0, header = 0;
  if (!PyArg_ParseTuple(args, "OOspOpsOp|zz:render", &source, &stems, &format_name, &segment,
                        &width_object, &translations, &language, &kept_source, &header, &vernacular,
                        &gloss_language))
    return nullptr;
  const std::optional<GlossFormat> format = gloss_format_from_name(format_name);
  if (!format) {
    PyErr_Format(
        PyExc_ValueError,
        "format must be interlinear, tsv, gb4e, expex, toolbox, conllu or flextext, not '%s'",
        format_name);
    return nullptr;
  }
  TextOptions options;
  options.format = *format;
  options.segment = segment != 0;
  if (!width_of(width_object, options.width)) return nullptr;
  options.translations = translations != 0;
  options.translation_language = language;
  // The library refuses such options as a whole: its reason is asked for
  // here, before any line, as the command line checks its options, in the
  // one format that writes the code.
  TextOptions asked = options;
  asked.format = GlossFormat::conllu;
  if (auto reason = text_line_problem({}, std::nullopt, asked)) {
    set_value_error(*reason);
    return nullptr;
  }
  for (const auto& [code, into, name] :
       {std::tuple{vernacular, &options.language, "language"},
        std::tuple{gloss_language, &options.gloss_language, "gloss_language"}}) {
    if (code == nullptr) continue;
    if (!valid_translation_language(code)) {
      set_value_error(std::string(name) +
                      " is a code such as en or qaa-x-tarnel (letters, digits and hyphens), not " +
                      excerpt(code));
      return nullptr;
    }
    *into = code;
  }
  Py_ssize_t size = 0;
  const char* data = utf8_of(source, "text", size);
  if (data == nullptr) return nullptr;
  bool failed = false;
  StemListObject* list = stem_list_of(stems, "render", failed);
  if (failed) return nullptr;
  const StemList* stem_list = list == nullptr ? nullptr : list->list;
  std::unique_ptr<KeptReadings> kept;
  std::string out, problems;
  try {
    if (kept_source != Py_None) {
      Py_ssize_t kept_size = 0;
      const char* kept_data = utf8_of(kept_source, "readings", kept_size);
      if (kept_data == nullptr) return nullptr;
      kept = std::make_unique<KeptReadings>(
          std::string(kept_data, static_cast<std::size_t>(kept_size)));
      std::optional<std::string> reason;
      (void)kept->open(reason, "the TSV");  // rows in memory: no read fails
      if (reason) {
        set_value_error("readings: " + *reason);
        return nullptr;
      }
      options.kept = kept.get();
    }
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
  std::size_t error_line = 0;
  std::string error_reason;
  bool interrupted = false;
  bool out_of_memory = false;
  {
    // The rendering runs without the GIL, taking it back a few times a
    // second for Control-C.
    Unlocked unlocked;
    // A line skipped is left out, as gloss_text() leaves it out.
    const auto on_line = [&](const TextLine& line) {
      if (!unlocked.ask()) {
        interrupted = true;
        return false;
      }
      // An empty translation ("text TAB") is one, as the command line shows it.
      try {
        RenderedText rendered =
            render_text_line(line.text, line.number, line.translation, stem_list, options);
        // FLExText's footer counts the words each line left undecided.
        options.undecided += rendered.undecided;
        out += rendered.text;
        problems += rendered.diagnostics;
      } catch (const std::invalid_argument& refused) {
        error_line = line.number;
        error_reason = refused.what();
        return false;
      }
      return true;
    };
    try {
      const std::string opened = text_header(options, stem_list);
      if (options.format != GlossFormat::tsv || header) out += opened;
      for_each_text_line(std::string_view(data, static_cast<std::size_t>(size)),
                         line_options(translations != 0), on_line, {});
      if (error_line == 0 && !interrupted) {
        RenderedText closed = text_footer(options);
        out += closed.text;
        problems += closed.diagnostics;
      }
    } catch (const std::bad_alloc&) {
      out_of_memory = true;
    } catch (const std::invalid_argument& refused) {
      error_reason = refused.what();  // the options, refused as a whole
    }
  }
  if (interrupted) return nullptr;  // the handler's error
  if (error_line == 0 && !error_reason.empty()) {
    set_value_error(error_reason);
    return nullptr;
  }
  if (out_of_memory) return PyErr_NoMemory();
  if (error_line != 0) {
    set_value_error("line " + std::to_string(error_line) + ": " + error_reason);
    return nullptr;
  }
  if (!problems.empty()) {
    while (!problems.empty() && problems.back() == '\n') problems.pop_back();
    set_value_error("readings: " + problems);
    return nullptr;
  }
  return str_of(out);
}

PyMethodDef text_methods[] = {
    {"_render_formatted",
     reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&render_formatted)), METH_VARARGS,
     "_render_formatted(...) -> str: --analyse --text --format F's output."},
    {"_render_analysis",
     reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&render_analysis)), METH_VARARGS,
     "_render_analysis(form, stems, tsv, segment, header) -> str: --analyse's output."},
    {"_gloss_lines", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&gloss_lines)),
     METH_VARARGS | METH_KEYWORDS,
     "_gloss_lines(text, stems=None) -> list: the lines of gloss_text() as tuples."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

bool add_text(PyObject* module) {
  return PyModule_AddFunctions(module, text_methods) == 0;
}

}  // namespace tarnel::python
