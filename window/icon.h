// The window's icon, built into the program so that it shows wherever the
// program is started from, installed or not.
#pragma once

#include <tcl.h>

namespace tarnel::window {

// Makes the icon a photo image and gives it to the window manager for the
// main window and any later one. Gives Tcl's completion code.
int set_window_icon(Tcl_Interp* interp);

}  // namespace tarnel::window
