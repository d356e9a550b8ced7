// Calling Tcl commands as lists of words, never as scripts pasted together,
// so that no text given by the user is ever parsed by Tcl.
#pragma once

#include <tcl.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::window {

// A Tcl_Obj converted from UTF-8 through Tcl's utf-8 encoding, so that
// non-BMP characters and NUL come through as the same code points.
Tcl_Obj* new_text_obj(std::string_view utf8);

// The UTF-8 bytes of a Tcl value, through Tcl's utf-8 encoding.
std::string text_of(Tcl_Obj* obj);

// One word of a command. Holds its own reference to the Tcl_Obj.
class Word {
 public:
  Word(std::string_view utf8) : obj_(hold(new_text_obj(utf8))) {}  // NOLINT: implicit by design
  Word(const char* utf8) : Word(std::string_view(utf8)) {}         // NOLINT
  Word(const std::string& utf8) : Word(std::string_view(utf8)) {}  // NOLINT
  Word(int number) : obj_(hold(Tcl_NewIntObj(number))) {}          // NOLINT
  Word(Tcl_Obj* obj) : obj_(hold(obj)) {}                          // NOLINT
  Word(const Word& other) : obj_(hold(other.obj_)) {}
  Word& operator=(const Word&) = delete;
  ~Word() { Tcl_DecrRefCount(obj_); }

  Tcl_Obj* obj() const { return obj_; }

 private:
  static Tcl_Obj* hold(Tcl_Obj* obj) {
    Tcl_IncrRefCount(obj);
    return obj;
  }
  Tcl_Obj* obj_;
};

// A Tcl list of the given words, with no reference held yet.
Tcl_Obj* new_list_obj(std::initializer_list<Word> words);

// Runs one command at global level; gives Tcl's completion code. The
// interpreter's result holds the command's result or its error message.
int call(Tcl_Interp* interp, std::initializer_list<Word> words);

// Runs one command and gives its result as UTF-8, or nothing if it failed.
std::optional<std::string> call_for_text(Tcl_Interp* interp, std::initializer_list<Word> words);

// Runs commands one after another until one fails; `code` is the first
// failure's completion code, or TCL_OK.
struct CallChain {
  Tcl_Interp* interp;
  int code = TCL_OK;

  CallChain& operator()(std::initializer_list<Word> words) {
    if (code == TCL_OK) code = call(interp, words);
    return *this;
  }
};

}  // namespace tarnel::window
