// How UTF-8 text shows in a terminal: the columns it takes, and its control
// characters made visible.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel {

// The columns a UTF-8 text (valid) takes in a terminal (utf8proc's widths:
// a combining mark takes none, a wide character two).
TARNEL_API std::size_t display_width_utf8(std::string_view text);

// Appends valid UTF-8 for a person to read: each control character (C0,
// DEL, C1) written visibly as an escape (\t, \r, \n, \x1B, \x7F, \u0085),
// so that none reaches a terminal as a command. Gives whether any was.
TARNEL_API bool append_controls_escaped(std::string_view utf8, std::string& out);

}  // namespace tarnel
