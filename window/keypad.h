// The phonetic keypad: fifteen keys that type the letters keyboards lack.
#pragma once

#include <tcl.h>

#include <array>
#include <string_view>

namespace tarnel::window {

// The key labels row by row, left to right, for grid rows 1 to 5 and
// columns 1 to 3.
inline constexpr std::array<std::string_view, 15> key_letters = {
    "\u02B0", "\u0255", "\u0291",  // ʰ ɕ ʑ
    "\u026C", "\u025F", "\u00E7",  // ɬ ɟ ç
    "\u0272", "\u0263", "\u014B",  // ɲ ɣ ŋ
    "\u03C7", "\u0281", "\u0274",  // χ ʁ ɴ   (χ is the Greek chi)
    "\u00E6", "\u0251", "\u0259",  // æ ɑ ə   (ɑ is the Latin alpha)
};

// Registers `kick` and creates and places the fifteen keys.
int build_keypad(Tcl_Interp* interp);

// Inserts the text at the stem field's insertion cursor; deletes no
// selection and leaves the focus where it is.
int kick(Tcl_Interp* interp, Tcl_Obj* text);

}  // namespace tarnel::window
