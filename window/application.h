// The program's life: one interpreter, one window, the event loop.
#pragma once

#include <tcl.h>

#include <string>

namespace tarnel::window {

// The main window's class (WM_CLASS), which the desktop entry names as its
// StartupWMClass so that a desktop ties the window to the entry.
inline constexpr const char* window_class = "Tarnel";

// Creates an interpreter with Tcl and Tk and builds the main window in it,
// with `send` removed. Gives nullptr and the reason in `error` if Tcl, Tk or
// the display cannot be started. The caller deletes the interpreter.
Tcl_Interp* start_window(std::string& error);

// Runs the whole program: start, event loop until the window is closed,
// release. Gives the process exit status.
int run_program(const char* executable);

}  // namespace tarnel::window
