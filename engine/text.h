// Text as the engine sees it: a sequence of Unicode code points.
//
// Every length, comparison, scan and cut works on code points. A combining
// mark is a code point of its own and no normalisation is ever applied, so
// "o" + U+0302 and the precomposed U+00F4 are different texts.
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

using Text = std::u32string;
using TextView = std::u32string_view;

}  // namespace tarnel
