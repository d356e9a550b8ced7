// Standard output and standard error as a Unix tool uses them: every write
// of data is checked and its failure remembered; diagnostics are best
// effort, so that a closed or full stderr never costs a row of output.
#pragma once

#include <string>
#include <string_view>
#include <tarnel/sink.hpp>

namespace tarnel::cli {

inline constexpr std::string_view program_name = "tarnel-forms";

// Writes all of `bytes` to `fd`, waiting while a non-blocking descriptor is
// full. Gives 0, or the errno of the failure.
int write_all(int fd, std::string_view bytes);

// Writes "tarnel-forms: message\n" to `fd`, ignoring any failure; a
// control character of the message is written as its escape (\x1B).
void report(int fd, std::string_view message);

class Streams final : public Sink {
 public:
  Streams(int out, int err);

  // Writes data (not rows of a line) to the output, through the buffer.
  void write(std::string_view bytes);

  void diagnose(std::string_view message) override;
  void flush() override;

  // Whether a write of data has failed; nothing more is written after that.
  bool failed() const { return write_errno_ != 0; }

  // Flushes, closes the output so that a late failure (a full disk, say)
  // shows, and reports a failure as "write error: reason". Gives status_io
  // after a failure, `status` otherwise.
  int finish(int status);

 private:
  void write_through(std::string_view bytes) override;

  int out_;
  int err_;
  // stdout and stderr are the same file (2>&1, one terminal): diagnostics
  // then go through the rows' buffer, which keeps their order for free.
  bool same_file_ = false;
  int write_errno_ = 0;
  std::string diagnostics_;  // for stderr when it is another file
};

}  // namespace tarnel::cli
