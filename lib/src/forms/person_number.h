// A person as the interfaces give it: 1, 2 or 3, and 0 for none.
#pragma once

#include "engine/inventories.h"

namespace tarnel {

inline int person_number(Person person) {
  switch (person) {
    case Person::first:
      return 1;
    case Person::second:
      return 2;
    case Person::third:
      return 3;
    case Person::none:
      break;
  }
  return 0;
}

}  // namespace tarnel
