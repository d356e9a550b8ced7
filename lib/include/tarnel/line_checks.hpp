// What the line-reading modes say about a line they cannot use.
#pragma once

#include <tarnel/tarnel.h>

#include <optional>
#include <string>
#include <string_view>
#include <tarnel/line_splitter.hpp>
#include <tarnel/sink.hpp>

namespace tarnel {

// The reason given for a line over max_line_bytes.
TARNEL_API std::string too_long_reason();

// Why a line cannot be one text, `what` (a stem, a form): it is over the
// limit, not UTF-8, or holds a TAB, which would add fields to its rows.
// Nothing when it can.
TARNEL_API std::optional<std::string> unreadable_text_line(const Line& line, std::string_view what);

// Why a word of the command line cannot be one text, `what` (STEM, FORM):
// it is not UTF-8, or holds a TAB, CR or LF, which would add fields or
// rows to the output. Nothing when it can.
TARNEL_API std::optional<std::string> unwritable_word(std::string_view word, std::string_view what);

// Reports "line N: reason" among the rows.
TARNEL_API void report_line(Sink& sink, const Line& line, std::string_view reason);

}  // namespace tarnel
