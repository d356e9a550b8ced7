// What the line-reading modes say about a line they cannot use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tarnel/circumflex_option.hpp>

#include "lib/src/text/line_splitter.h"
#include "lib/src/text/sink.h"

namespace tarnel {

// The reason given for a line over max_line_bytes.
std::string too_long_reason();

// Why a line cannot be one text, `what` (a stem, a form): it is over the
// limit, not UTF-8, or holds a TAB, which would add fields to its rows.
// Nothing when it can.
std::optional<std::string> unreadable_text_line(const Line& line, std::string_view what);

// A line of a stem list as --expand reads it: a stem, or a stem, a TAB and
// its meaning, the stem decomposed when `circumflex` is on. Gives the
// reason it cannot be read, or nothing with `stem` and `meaning` set.
// `whole_line_utf8`: the whole line's UTF-8 is checked first (--expand
// names the first bad byte of the line; a deck, of the stem).
std::optional<std::string> read_stem_line(const Line& line, CircumflexOption* circumflex,
                                          bool whole_line_utf8, std::string_view& stem,
                                          std::string_view& meaning);

// Reports "line N: reason" among the rows.
void report_line(Sink& sink, const Line& line, std::string_view reason);

}  // namespace tarnel
