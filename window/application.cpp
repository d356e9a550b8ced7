#include "window/application.h"

#include <tk.h>

#include <cstdio>

#include "window/icon.h"
#include "window/main_window.h"
#include "window/tcl_word.h"

namespace tarnel::window {

Tcl_Interp* start_window(std::string& error) {
  // Text from Tk and the system is exchanged as UTF-8.
  Tcl_SetSystemEncoding(nullptr, "utf-8");

  Tcl_Interp* interp = Tcl_CreateInterp();
  // Tk takes its options from argv: the only ones given are the window's
  // class and name, which the desktop entry's StartupWMClass matches.
  Tcl_SetVar2Ex(interp, "argv", nullptr, new_list_obj({"-class", window_class, "-name", "tarnel"}),
                TCL_GLOBAL_ONLY);
  Tcl_SetVar2Ex(interp, "argc", nullptr, Tcl_NewIntObj(4), TCL_GLOBAL_ONLY);
  if (Tcl_Init(interp) == TCL_OK && Tk_Init(interp) == TCL_OK) {
    // Tk registers every application for `send`, through which any client
    // of the display could run commands here. The window is the only
    // interface, so the command goes, and with it the registration.
    Tcl_DeleteCommand(interp, "send");
    if (set_window_icon(interp) == TCL_OK && build_main_window(interp) == TCL_OK) return interp;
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
