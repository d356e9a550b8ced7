// The dictionary made from a stem list's handle, for the C and C++
// interfaces alike.
#pragma once

#include <tarnel/speller.hpp>

#include "lib/src/stems/stems.h"

namespace tarnel {

Speller make_speller(const tarnel_stems& stems);

}  // namespace tarnel
