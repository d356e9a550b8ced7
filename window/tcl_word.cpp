/*
 * Moves text between UTF-8 and Tcl's internal string form, and evaluates commands from ready-made
 * words. Each Word owns a reference to its value, so the object pointers gathered for a call stay
 * valid while it runs. Results travel back through the interpreter, where they are read after
 * evaluation.
 */
#include "window/tcl_word.h"

#include <climits>
#include <stdexcept>
#include <vector>

namespace tarnel::window {
namespace {

// The utf-8 encoding, held for the lifetime of one conversion.
class Utf8Encoding {
 public:
  Utf8Encoding() : encoding_(Tcl_GetEncoding(nullptr, "utf-8")) {
    if (encoding_ == nullptr) throw std::runtime_error("Tcl has no utf-8 encoding");
  }
  // A copy would release the same encoding reference twice.
  Utf8Encoding(const Utf8Encoding&) = delete;
  Utf8Encoding& operator=(const Utf8Encoding&) = delete;
  ~Utf8Encoding() { Tcl_FreeEncoding(encoding_); }

  Tcl_Encoding get() const { return encoding_; }

 private:
  Tcl_Encoding encoding_;
};

// Tcl reads a negative length as "up to the first NUL", so an oversized count must throw, not
// wrap.
int tcl_length(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long for Tcl");
  return static_cast<int>(size);
}

}  // namespace

// The object returned has a reference count of zero; the caller must take a reference or hand it
// to an owner.
Tcl_Obj* new_text_obj(std::string_view utf8) {
  const Utf8Encoding encoding;
  Tcl_DString converted;
  Tcl_ExternalToUtfDString(encoding.get(), utf8.data(), tcl_length(utf8.size()), &converted);
  // Lengths are passed explicitly and may differ from the input's: "a", NUL, "b" is three bytes
  // outside but four inside, as Tcl stores NUL as C0 80.
  Tcl_Obj* obj = Tcl_NewStringObj(Tcl_DStringValue(&converted), Tcl_DStringLength(&converted));
  Tcl_DStringFree(&converted);
  return obj;
}

std::string text_of(Tcl_Obj* obj) {
  const Utf8Encoding encoding;
  int length = 0;
  const char* internal = Tcl_GetStringFromObj(obj, &length);
  Tcl_DString converted;
  Tcl_UtfToExternalDString(encoding.get(), internal, length, &converted);
  std::string utf8(Tcl_DStringValue(&converted),
                   static_cast<std::size_t>(Tcl_DStringLength(&converted)));
  Tcl_DStringFree(&converted);
  return utf8;
}

Tcl_Obj* new_list_obj(std::initializer_list<Word> words) {
  Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
  // Appending takes the list's own reference, so elements outlive the Words.
  for (const Word& word : words) Tcl_ListObjAppendElement(nullptr, list, word.obj());
  return list;
}

int call(Tcl_Interp* interp, std::initializer_list<Word> words) {
  std::vector<Tcl_Obj*> objv;
  objv.reserve(words.size());
  for (const Word& word : words) objv.push_back(word.obj());
  return Tcl_EvalObjv(interp, tcl_length(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
}

std::optional<std::string> call_for_text(Tcl_Interp* interp, std::initializer_list<Word> words) {
  // Codes such as TCL_BREAK count as failure too; an empty result is still a value.
  if (call(interp, words) != TCL_OK) return std::nullopt;
  return text_of(Tcl_GetObjResult(interp));
}

}  // namespace tarnel::window
