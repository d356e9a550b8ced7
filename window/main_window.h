// The main window: stem field, agent, patient and prefix boxes, the compute
// button and the read-only result box, with their handlers.
#pragma once

#include <tcl.h>

#include <string_view>

namespace tarnel::window {

// Widget paths and the names of their text variables.
inline constexpr const char* stem_field = ".verbEntered";
inline constexpr const char* agent_box = ".agteChosen";
inline constexpr const char* patient_box = ".pteChosen";
inline constexpr const char* prefix_box = ".prxeChosen";
inline constexpr const char* compute_button = ".compute";
inline constexpr const char* result_box = ".text_box";

inline constexpr const char* window_title = "Tarnel Person Indexation";
inline constexpr int window_width = 360;
inline constexpr int window_height = 300;

// Sets up the root window and creates the main window's widgets in grid
// order, the keypad last. Registers the `work` command. Returns TCL_ERROR,
// with the message in the interpreter's result, if a widget cannot be made.
int build_main_window(Tcl_Interp* interp);

// Replaces the result box's content with one centred line.
void write(Tcl_Interp* interp, std::string_view text);

// The compute button's handler: reads verb, agte, pte and prxe, builds the
// form and writes it. A failure writes nothing and leaves the window as it
// was.
void work(Tcl_Interp* interp);

}  // namespace tarnel::window
