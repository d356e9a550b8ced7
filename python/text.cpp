// Lines are split by the library's line reader, as `tarnel-forms --analyse
// --text` splits its input (blank lines skipped but counted, a trailing CR
// and a leading byte-order mark dropped), so that line numbers agree.
#include "python/text.h"

#include <tarnel/tarnel.h>

#include <array>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tarnel/analyser.hpp>
#include <tarnel/line_checks.hpp>
#include <tarnel/line_splitter.hpp>
#include <tarnel/sink.hpp>

#include "python/choices.h"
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

// (token, offset, lowered or None, readings, readings of the lowered word)
PyObject* word_tuple(const tarnel_text* text, std::string_view line, const tarnel_word& word) {
  PyObject* readings = PyList_New(0);
  PyObject* lowered_readings = PyList_New(0);
  PyObject* token = str_of(std::string_view(word.token, word.length));
  PyObject* lowered =
      word.lowered == nullptr ? Py_NewRef(Py_None) : PyUnicode_FromString(word.lowered);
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
  char text_name[] = "text";
  char stems_name[] = "stems";
  char* names[] = {text_name, stems_name, nullptr};
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:gloss_text", names, &source, &stems))
    return nullptr;
  Py_ssize_t size = 0;
  const char* data = utf8_of(source, "text", size);
  if (data == nullptr) return nullptr;
  bool failed = false;
  StemListObject* list = stem_list_of(stems, "gloss_text", failed);
  if (failed) return nullptr;
  const tarnel_stems* handle = list == nullptr ? nullptr : list->list->handle();
  std::unique_ptr<tarnel_text, TextHandle> text(tarnel_text_new());
  PyObject* lines = PyList_New(0);
  if (text == nullptr || lines == nullptr) {
    Py_XDECREF(lines);
    return PyErr_NoMemory();
  }
  bool ok = true;
  const auto on_line = [&](const Line& line) {
    if (!ok) return;
    if (line.too_long) {
      set_value_error("line " + std::to_string(line.number) + ": " + too_long_reason());
      ok = false;
      return;
    }
    const long words = tarnel_text_read(text.get(), line.bytes.data(), line.bytes.size(), handle);
    if (words < 0) {
      if (words == TARNEL_ERROR_MEMORY)
        PyErr_NoMemory();
      else
        set_value_error("line " + std::to_string(line.number) + ": the text could not be read");
      ok = false;
      return;
    }
    PyObject* word_list = PyList_New(0);
    ok = word_list != nullptr;
    for (long i = 0; ok && i < words; ++i) {
      tarnel_word word{};
      ok = tarnel_text_word(text.get(), static_cast<std::size_t>(i), &word) == 0;
      if (!ok) {
        PyErr_SetString(PyExc_RuntimeError, "a word of the line could not be read");
        break;
      }
      PyObject* made = word_tuple(text.get(), line.bytes, word);
      ok = made != nullptr && PyList_Append(word_list, made) == 0;
      Py_XDECREF(made);
    }
    PyObject* entry = nullptr;
    if (ok) {
      PyObject* number = PyLong_FromSize_t(line.number);
      PyObject* line_text = str_of(line.bytes);
      if (number != nullptr && line_text != nullptr)
        entry = PyTuple_Pack(3, number, line_text, word_list);
      Py_XDECREF(number);
      Py_XDECREF(line_text);
    }
    Py_XDECREF(word_list);
    ok = entry != nullptr && PyList_Append(lines, entry) == 0;
    Py_XDECREF(entry);
  };
  try {
    LineSplitter splitter;
    splitter.feed(std::string_view(data, static_cast<std::size_t>(size)), on_line);
    splitter.finish(on_line);
  } catch (const std::bad_alloc&) {
    if (!PyErr_Occurred()) PyErr_NoMemory();
    ok = false;
  }
  if (!ok) {
    Py_DECREF(lines);
    return nullptr;
  }
  return lines;
}

// _render_text(text, stems, tsv, segment, width, header) -> str: what
// `tarnel-forms --analyse --text` writes for this text.
PyObject* render_text(PyObject*, PyObject* args) {
  PyObject* source = nullptr;
  PyObject* stems = nullptr;
  int tsv = 0, segment = 0, header = 0;
  Py_ssize_t width = 0;
  if (!PyArg_ParseTuple(args, "OOppnp:_render_text", &source, &stems, &tsv, &segment, &width,
                        &header))
    return nullptr;
  if (width < 0) {
    PyErr_SetString(PyExc_ValueError, "width must be 0 (no limit) or more");
    return nullptr;
  }
  Py_ssize_t size = 0;
  const char* data = utf8_of(source, "text", size);
  if (data == nullptr) return nullptr;
  bool failed = false;
  StemListObject* list = stem_list_of(stems, "gloss_text", failed);
  if (failed) return nullptr;
  std::string out;
  bool out_of_memory = false;
  const std::string_view input(data, static_cast<std::size_t>(size));
  Py_BEGIN_ALLOW_THREADS try {
    AnalyseOptions options;
    options.tsv = tsv != 0;
    options.segment = segment != 0;
    options.text = true;
    options.width = static_cast<std::size_t>(width);
    if (list != nullptr) options.stems = list->list;
    StringSink sink;
    if (!options.tsv)
      sink.put(analysis_header(options));
    else if (header != 0)
      sink.put(analysis_tsv_header(options));
    Analyser analyser(options);
    analyser.feed(input, sink);
    analyser.finish(sink);
    out = sink.take();
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  }
  Py_END_ALLOW_THREADS;
  if (out_of_memory) return PyErr_NoMemory();
  return str_of(out);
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
  const int flags = (tsv ? TARNEL_RENDER_TSV : 0) | (segment ? TARNEL_RENDER_SEGMENT : 0) |
                    (header ? TARNEL_RENDER_HEADER : 0);
  const tarnel_stems* handle = list == nullptr ? nullptr : list->list->handle();
  std::string out(256, '\0');
  for (;;) {
    tarnel_buffer buffer{out.data(), out.size(), 0};
    const long done =
        tarnel_render_analysis(data, static_cast<std::size_t>(size), handle, flags, &buffer);
    if (done == TARNEL_ERROR_SPACE) {
      out.resize(buffer.length + 1);
      continue;
    }
    if (done == TARNEL_ERROR_MEMORY) return PyErr_NoMemory();
    if (done < 0) {
      set_value_error("a form cannot hold a TAB, CR or line feed: its rows would break");
      return nullptr;
    }
    return str_of(std::string_view(out.data(), buffer.length));
  }
}

PyMethodDef text_methods[] = {
    {"_render_analysis",
     reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&render_analysis)), METH_VARARGS,
     "_render_analysis(form, stems, tsv, segment, header) -> str: --analyse's output."},
    {"_gloss_lines", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&gloss_lines)),
     METH_VARARGS | METH_KEYWORDS,
     "_gloss_lines(text, stems=None) -> list: the lines of gloss_text() as tuples."},
    {"_render_text", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&render_text)),
     METH_VARARGS,
     "_render_text(text, stems, tsv, segment, width, header) -> str: --analyse --text's output."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

bool add_text(PyObject* module) {
  return PyModule_AddFunctions(module, text_methods) == 0;
}

}  // namespace tarnel::python
