#include "window/main_window.h"

#include <exception>
#include <optional>
#include <string>
#include <tarnel/choices.hpp>
#include <tarnel/forms.hpp>

#include "window/keypad.h"
#include "window/tcl_word.h"

namespace tarnel::window {
namespace {

// The argument or prefix menu as a Tcl list of its texts.
Tcl_Obj* menu_values(Menu menu) {
  Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
  for (std::size_t i = 0; i < menu_size(menu); ++i)
    Tcl_ListObjAppendElement(nullptr, list, new_text_obj(menu_entry(menu, i)));
  return list;
}

// The UTF-8 of a global variable's value; nothing if it is unset or does
// not come out of Tcl as valid UTF-8.
std::optional<std::string> read_variable(Tcl_Interp* interp, const char* name) {
  Tcl_Obj* value = Tcl_GetVar2Ex(interp, name, nullptr, TCL_GLOBAL_ONLY);
  if (value == nullptr) return std::nullopt;
  Tcl_IncrRefCount(value);
  std::string text(text_of(value));
  Tcl_DecrRefCount(value);
  if (check_utf8(text, name)) return std::nullopt;
  return text;
}

// The bytes of the first `count` code points of valid UTF-8 (all of it when
// shorter).
std::size_t bytes_of_first(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (seen++ == count) break;
  }
  return i;
}

std::size_t code_points(std::string_view utf8) {
  std::size_t count = 0;
  for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

int work_command(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 1) {
    Tcl_WrongNumArgs(interp, 1, objv, "");
    return TCL_ERROR;
  }
  work(interp);
  return TCL_OK;
}

// A label, a choice box bound to `variable` with the menu's first entry
// selected, both placed in column 0.
void add_choice(CallChain& chain, const char* label_path, const char* label, int row,
                const char* box_path, const char* variable, Menu menu) {
  chain({"ttk::label", label_path, "-text", label, "-background", "white"});
  chain({"grid", label_path, "-row", row, "-column", 0});
  chain({"ttk::combobox", box_path, "-width", 5, "-textvariable", variable, "-values",
         menu_values(menu)});
  chain({box_path, "current", 0});
  chain({"grid", box_path, "-row", row + 1, "-column", 0});
}

}  // namespace

int build_main_window(Tcl_Interp* interp) {
  Tcl_CreateObjCommand(interp, "work", work_command, nullptr, nullptr);

  CallChain chain{interp};
  chain({"wm", "resizable", ".", 0, 0});
  chain({"wm", "title", ".", window_title});
  // The fixed size is a floor: where the fonts need more room, the window
  // takes the size its widgets ask for, so that none of them is cut off.
  chain({"wm", "minsize", ".", window_width, window_height});
  chain({"ttk::style", "theme", "use", "classic"});

  chain({"ttk::label", ".verbLabel", "-text", "Verb stem", "-background", "white"});
  chain({"grid", ".verbLabel", "-row", 0, "-column", 0});
  // The entry leaves its variable unset until something is typed; the empty
  // stem must read as empty, not as missing.
  chain({"set", "::verb", ""});
  chain({"ttk::entry", stem_field, "-width", 12, "-textvariable", "verb"});
  chain({"grid", stem_field, "-row", 1, "-column", 0});
  chain({"focus", stem_field});

  add_choice(chain, ".agteLabel", "Agentive argument", 2, agent_box, "agte", Menu::argument);
  add_choice(chain, ".pteLabel", "Patientive argument", 4, patient_box, "pte", Menu::argument);
  add_choice(chain, ".prxeLabel", "Orientational prefix", 6, prefix_box, "prxe", Menu::prefix);

  // White text: the default black would vanish on the black background.
  chain({"button", compute_button, "-text", "C'est parti !", "-background", "black", "-foreground",
         "white", "-width", 10, "-command", "work"});
  chain({"grid", compute_button, "-row", 8, "-column", 0});

  chain({"text", result_box, "-width", 25, "-height", 4, "-font", new_list_obj({"Arial", 16}),
         "-state", "disabled"});
  chain({"grid", result_box, "-row", 7, "-column", 1, "-rowspan", 4, "-columnspan", 4});
  // A long form's middle is kept in the box but elided: Tk lays out a line
  // of a megabyte, wrapped, in about a minute. The note that stands in its
  // place is made here, once, and embedded in the box when needed.
  chain({"label", result_note, "-font", new_list_obj({"Arial", 10}), "-foreground", "gray30"});
  chain({result_box, "tag", "configure", elided_tag, "-elide", 1});
  // Tk leaves elided text out of the selection it hands over; the line
  // selected in the box is handed over whole, so the whole form is what a
  // paste gives.
  chain({"proc", selection_handler, "offset count",
         std::string("if {$offset == 0 && [catch {") + result_box +
             " get sel.first sel.last} ::tarnel_selected]} {set ::tarnel_selected {}}\n"
             "string range $::tarnel_selected $offset [expr {$offset + $count - 1}]"});
  for (const char* type : {"STRING", "UTF8_STRING"})
    chain({"selection", "handle", "-type", type, "-format", type, result_box, selection_handler});

  if (chain.code != TCL_OK) return chain.code;
  if (build_keypad(interp) != TCL_OK) return TCL_ERROR;
  return call(interp, {"raise", "."});
}

void write(Tcl_Interp* interp, std::string_view text) {
  CallChain chain{interp};
  chain({result_box, "configure", "-state", "normal"});
  // The note is taken out before the delete, which would destroy it.
  if (!call_for_text(interp, {result_box, "window", "names"}).value_or("").empty())
    chain({result_box, "window", "configure", result_note, "-window", ""});
  chain({result_box, "delete", "1.0", "end"});
  const std::size_t length = code_points(text);
  if (length <= shown_whole) {
    std::string line(text);
    line += '\n';
    chain({result_box, "insert", "end", line});
  } else {
    // Its start and its end around the note; the middle elided.
    const std::size_t head = bytes_of_first(text, shown_head);
    const std::size_t tail = bytes_of_first(text, length - shown_tail);
    chain({result_box, "insert", "end", text.substr(0, head)});
    chain({result_box, "window", "create", "end - 1 chars", "-window", result_note});
    chain({result_note, "configure", "-text",
           " \u2026 " + std::to_string(length - shown_head - shown_tail) + " more \u2026 "});
    chain({result_box, "insert", "end", text.substr(head, tail - head), elided_tag,
           text.substr(tail), "", "\n"});
  }
  chain({result_box, "see", "end"});
  chain({result_box, "configure", "-state", "disabled"});
  chain({result_box, "tag", "configure", "center", "-justify", "center"});
  chain({result_box, "tag", "add", "center", "1.0", "end"});
}

void work(Tcl_Interp* interp) {
  try {
    const std::optional<std::string> stem = read_variable(interp, "verb");
    const std::optional<std::string> agent = read_variable(interp, "agte");
    const std::optional<std::string> patient = read_variable(interp, "pte");
    const std::optional<std::string> prefix = read_variable(interp, "prxe");
    if (!stem || !agent || !patient || !prefix) return;

    // The boxes' texts as typed: an agent or patient that is no argument
    // form makes no pairing, and any prefix is written as it stands.
    const FormResult built = Stem(*stem).form(menu_position(*agent, Menu::argument),
                                              menu_position(*patient, Menu::argument), *prefix);
    write(interp, built.text);
  } catch (const std::exception&) {
    // The guard: a failed build leaves the window as it was.
  }
  Tcl_ResetResult(interp);
}

}  // namespace tarnel::window
