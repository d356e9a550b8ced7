#include "window/keypad.h"

#include <string>

#include "window/main_window.h"
#include "window/tcl_word.h"

namespace tarnel::window {
namespace {

int kick_command(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "text");
    return TCL_ERROR;
  }
  return kick(interp, objv[1]);
}

}  // namespace

int kick(Tcl_Interp* interp, Tcl_Obj* text) {
  return call(interp, {stem_field, "insert", "insert", text});
}

int build_keypad(Tcl_Interp* interp) {
  Tcl_CreateObjCommand(interp, "kick", kick_command, nullptr, nullptr);
  CallChain chain{interp};
  for (std::size_t i = 0; i < key_letters.size(); ++i) {
    const int row = 1 + static_cast<int>(i / 3);
    const int column = 1 + static_cast<int>(i % 3);
    const std::string path = ".key" + std::to_string(row) + std::to_string(column);
    // The command is a two-element list, so the letter is never parsed.
    const Word command = new_list_obj({"kick", key_letters[i]});
    chain({"button", path, "-text", key_letters[i], "-width", 3, "-command", command});
    chain({"grid", path, "-row", row, "-column", column});
  }
  return chain.code;
}

}  // namespace tarnel::window
