// The I/O of the line-by-line modes: read stdin in chunks, convert, write
// each chunk's rows before reading on (so a pipeline sees rows early),
// report a failed read or write, and give the exit status.
#pragma once

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/read_loop.h"
#include "cli/streams.h"

namespace tarnel::cli {

// `converter` has feed(std::string_view, Output&), finish(Output&),
// had_bad_rows() and line_number(). Gives status_ok, status_no_form when a
// line could not be read, or status_io when a read or write failed or
// memory ran out (reported with the line being read).
// What is already in `streams` (a header, say) goes out first.
template <typename Converter>
int run_lines(int in, Streams& streams, Converter& converter) {
  int read_errno = 0;
  try {
    read_errno = read_all(in, [&](std::string_view chunk) {
      converter.feed(chunk, streams);
      streams.flush();
      return !streams.failed();
    });
  } catch (const std::bad_alloc&) {
    streams.diagnose("line " + std::to_string(converter.line_number()) +
                     ": out of memory; the rest of the input is not read");
    return streams.finish(status_io);
  }
  int status = status_ok;
  if (read_errno != 0) {
    // The last line may be cut short: it is not converted.
    streams.diagnose(std::string("cannot read the input: ") + std::strerror(read_errno));
    status = status_io;
  } else if (!streams.failed()) {
    converter.finish(streams);
  }
  if (status == status_ok && converter.had_bad_rows()) status = status_no_form;
  return streams.finish(status);
}

}  // namespace tarnel::cli
