// The streaming modes run over stdin and stdout: the library's converters
// fed by the command line's read loop.
#pragma once

#include <optional>
#include <string_view>
#include <tarnel/choices.hpp>
#include <tarnel/circumflex_option.hpp>

namespace tarnel::cli {

// Converts rows from `in` to `out`, with diagnostics on `err`. Gives the exit
// status: status_ok, status_no_form when a line could not be read, or
// status_io when a read or write failed. `header` goes out first.
int run_batch(int in, int out, int err, bool as_typed, bool segment, std::string_view header = {},
              CircumflexOption* circumflex = nullptr);

// Expands stems from `in` to `out`, with diagnostics on `err`; the exit
// status is that of run_lines. `header` goes out first.
int run_expand(int in, int out, int err, std::optional<Choice> only_prefix, bool segment,
               std::string_view header = {}, CircumflexOption* circumflex = nullptr);

// Writes an Anki deck of the stems from `in` to `out`: the header (naming
// `deck`, or the default deck when empty), then a note per row --expand
// would give; diagnostics and the exit status as run_expand's.
int run_anki(int in, int out, int err, std::optional<Choice> only_prefix, std::string_view deck,
             CircumflexOption* circumflex = nullptr);

}  // namespace tarnel::cli
