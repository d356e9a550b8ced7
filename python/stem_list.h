// tarnel.StemList: stems (with their meanings) indexed once for many
// analyses. Every object of the type is a valid list from its allocation
// on (empty until __init__ fills it); __init__ fills it once.
#pragma once

#include <Python.h>

#include <mutex>

#include "engine/stem_index.h"

namespace tarnel::python {

struct StemListObject {
  PyObject_HEAD StemIndex* index;
  // Held while the index is read without the GIL (bulk analysis) and while
  // a finished index is put in place.
  std::mutex* lock;
  bool filled;
};

bool add_stem_list(PyObject* module);

// `stems` as a stem list: nullptr with no error for None, nullptr with
// TypeError for anything but a StemList.
StemListObject* stem_list_of(PyObject* stems, const char* function, bool& failed);

}  // namespace tarnel::python
