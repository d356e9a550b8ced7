#include "window/icon.h"

#include <cstddef>

#include "window/tcl_word.h"

namespace tarnel::window {

// The 64-pixel PNG of data/icons, embedded at build time.
extern const unsigned char icon_png[];
extern const std::size_t icon_png_size;

int set_window_icon(Tcl_Interp* interp) {
  Tcl_Obj* png = Tcl_NewByteArrayObj(icon_png, static_cast<int>(icon_png_size));
  CallChain chain{interp};
  chain({"image", "create", "photo", "tarnel_icon", "-format", "png", "-data", png});
  chain({"wm", "iconphoto", ".", "-default", "tarnel_icon"});
  return chain.code;
}

}  // namespace tarnel::window
