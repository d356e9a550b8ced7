// What the line-reading modes say about a line they cannot use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/src/text/line_splitter.h"
#include "lib/src/text/sink.h"

namespace tarnel {

// The reason given for a line over max_line_bytes.
std::string too_long_reason();

// Why a line cannot be one text, `what` (a stem, a form): it is over the
// limit, not UTF-8, or holds a TAB, which would add fields to its rows.
// Nothing when it can.
std::optional<std::string> unreadable_text_line(const Line& line, std::string_view what);

// Reports "line N: reason" among the rows.
void report_line(Sink& sink, const Line& line, std::string_view reason);

}  // namespace tarnel
