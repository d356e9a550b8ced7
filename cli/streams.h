// Standard output and standard error as a Unix tool uses them: every write
// of data is checked and its failure remembered; diagnostics are best
// effort, so that a closed or full stderr never costs a row of output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tarnel/output.hpp>

namespace tarnel::cli {

inline constexpr std::string_view program_name = "tarnel-forms";

// Writes all of `bytes` to `fd`, waiting while a non-blocking descriptor is
// full. Gives 0, or the errno of the failure.
int write_all(int fd, std::string_view bytes);

// Writes "tarnel-forms: message\n" to `fd`, ignoring any failure; a
// control character of the message is written as its escape (\x1B).
void report(int fd, std::string_view message);

class Streams final : public Output {
 public:
  static constexpr std::size_t buffer_bytes = std::size_t{1} << 16;
  // A piece this big is written at once rather than gathered.
  static constexpr std::size_t direct_bytes = std::size_t{1} << 12;

  Streams(int out, int err);

  // Writes data to the output through a buffer of buffer_bytes: the
  // library's rows and the command line's own (headers, single forms).
  void write(std::string_view bytes) override;
  // "tarnel-forms: message" on stderr, after the rows written before it.
  void diagnose(std::string_view message) override;

  // Lets every row and diagnostic gathered out.
  void flush();

  // Whether a write of data has failed; nothing more is written after that.
  bool failed() const { return write_errno_ != 0; }

  // Flushes, closes the output so that a late failure (a full disk, say)
  // shows, and reports a failure as "write error: reason". Gives status_io
  // after a failure, `status` otherwise.
  int finish(int status);

 private:
  int out_;
  int err_;
  // stdout and stderr are the same file (2>&1, one terminal): diagnostics
  // then go through the rows' buffer, which keeps their order for free.
  bool same_file_ = false;
  int write_errno_ = 0;
  std::string rows_;
  std::string diagnostics_;  // for stderr when it is another file
};

}  // namespace tarnel::cli
