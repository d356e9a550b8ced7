// tarnel.StemList: stems (with their meanings) indexed once for many
// analyses. Every object of the type is a valid list from its allocation
// on (empty until __init__ fills it); __init__ fills it once.
#pragma once

#include <Python.h>

#include <tarnel/stem_list.hpp>

namespace tarnel::python {

// A filled list may be read from many threads at once (bulk analysis runs
// without the GIL). __init__ puts the filled list in place of the empty one
// with the GIL held and keeps the empty one until the object goes, so that
// a reader that took it before stays valid.
// The list is a C handle's, so that the bulk calls of the C interface take
// it as it is; `list` is the C++ list it holds.
struct StemListObject {
  PyObject_HEAD tarnel_stems* handle;
  StemList* list;
  tarnel_stems* replaced;
  bool filled;
};

bool add_stem_list(PyObject* module);

// `stems` as a stem list: nullptr with no error for None, nullptr with
// TypeError for anything but a StemList.
StemListObject* stem_list_of(PyObject* stems, const char* function, bool& failed);

}  // namespace tarnel::python
