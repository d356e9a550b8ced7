#include "python/stem_items.h"

#include <new>
#include <tarnel/stem_list.hpp>

#include "python/choices.h"

namespace tarnel::python {
namespace {

bool refuse_line_feed(std::string_view line) {
  const std::size_t feed = line.find('\n');
  if (feed == std::string_view::npos) return false;
  const bool in_stem = feed < line.find('\t');
  set_value_error(in_stem ? "a stem cannot hold a line feed: its rows would break"
                          : "a meaning cannot hold a line feed: its rows would break");
  return true;
}

bool split(std::string_view line, StemItem& out) {
  if (line.empty()) {  // a blank line
    out = {};
    return true;
  }
  if (refuse_line_feed(line)) return false;
  StemLine parts;
  if (auto reason = split_stem_line(line, parts)) {
    set_value_error(*reason);
    return false;
  }
  out = {parts.stem, parts.meaning};
  return true;
}

}  // namespace

void set_value_error(std::string_view message) {
  PyObject* text =
      PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace");
  if (text == nullptr) return;
  PyErr_SetObject(PyExc_ValueError, text);
  Py_DECREF(text);
}

bool read_stem_item(PyObject* item, std::string& line, StemItem& out) {
  Py_ssize_t size = 0;
  if (!PyTuple_Check(item)) {
    const char* data = utf8_of(item, "a stem", size);
    if (data == nullptr) return false;
    return split(std::string_view(data, static_cast<std::size_t>(size)), out);
  }
  if (PyTuple_GET_SIZE(item) != 2) {
    PyErr_Format(PyExc_ValueError, "a stem's pair must be (stem, meaning), not %zd items",
                 PyTuple_GET_SIZE(item));
    return false;
  }
  const char* stem = utf8_of(PyTuple_GET_ITEM(item, 0), "a stem", size);
  if (stem == nullptr) return false;
  const std::string_view stem_bytes(stem, static_cast<std::size_t>(size));
  const char* meaning = utf8_of(PyTuple_GET_ITEM(item, 1), "a meaning", size);
  if (meaning == nullptr) return false;
  if (stem_bytes.find('\t') != std::string_view::npos) {
    set_value_error("a stem cannot hold a TAB: its rows would have more fields");
    return false;
  }
  try {
    line.assign(stem_bytes);
    line += '\t';
    line.append(meaning, static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    return false;
  }
  return split(line, out);
}

}  // namespace tarnel::python
