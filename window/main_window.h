// The main window: stem field, agent, patient and prefix boxes, the compute
// button and the read-only result box, with their handlers.
#pragma once

#include <tcl.h>

#include <cstddef>
#include <string_view>

namespace tarnel::window {

// Widget paths and the names of their text variables.
inline constexpr const char* stem_field = ".verbEntered";
inline constexpr const char* agent_box = ".agteChosen";
inline constexpr const char* patient_box = ".pteChosen";
inline constexpr const char* prefix_box = ".prxeChosen";
inline constexpr const char* compute_button = ".compute";
inline constexpr const char* result_box = ".text_box";
// What stands for the middle of a long form in the result box.
inline constexpr const char* result_note = ".text_box.note";
inline constexpr const char* elided_tag = "elided";
inline constexpr const char* selection_handler = "tarnel_result_selection";

// A form of more code points than shown_whole is shown as its first
// shown_head and last shown_tail code points around a note of how many are
// not shown; the whole form stays in the box, selectable and copyable.
inline constexpr std::size_t shown_whole = 100;
inline constexpr std::size_t shown_head = 50;
inline constexpr std::size_t shown_tail = 30;

inline constexpr const char* window_title = "Tarnel Person Indexation";
inline constexpr int window_width = 360;
inline constexpr int window_height = 300;

// Sets up the root window and creates the main window's widgets in grid
// order, the keypad last. Registers the `work` command. Returns TCL_ERROR,
// with the message in the interpreter's result, if a widget cannot be made.
int build_main_window(Tcl_Interp* interp);

// Replaces the result box's content with one centred line (a long one cut
// short on screen, see shown_whole).
void write(Tcl_Interp* interp, std::string_view text);

// The compute button's handler: reads verb, agte, pte and prxe, builds the
// form and writes it. A failure writes nothing and leaves the window as it
// was.
void work(Tcl_Interp* interp);

}  // namespace tarnel::window
