#include "window/application.h"

#include <tk.h>

#include <cstdio>

#include "window/main_window.h"
#include "window/tcl_word.h"

namespace tarnel::window {

Tcl_Interp* start_window(std::string& error) {
  // Text from Tk and the system is exchanged as UTF-8.
  Tcl_SetSystemEncoding(nullptr, "utf-8");

  Tcl_Interp* interp = Tcl_CreateInterp();
  if (Tcl_Init(interp) == TCL_OK && Tk_Init(interp) == TCL_OK) {
    // Tk registers every application for `send`, through which any client
    // of the display could run commands here. The window is the only
    // interface, so the command goes, and with it the registration.
    Tcl_DeleteCommand(interp, "send");
    if (build_main_window(interp) == TCL_OK) return interp;
  }
  error = text_of(Tcl_GetObjResult(interp));
  Tcl_DeleteInterp(interp);
  return nullptr;
}

int run_program(const char* executable) {
  Tcl_FindExecutable(executable);
  std::string error;
  Tcl_Interp* interp = start_window(error);
  if (interp == nullptr) {
    std::fprintf(stderr, "tarnel: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  Tk_MainLoop();
  Tcl_DeleteInterp(interp);
  Tcl_Finalize();
  return 0;
}

}  // namespace tarnel::window
