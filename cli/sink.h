// Where the line-by-line modes put what they make: output rows, gathered in
// one buffer, and diagnostics, which must reach the reader after the rows of
// earlier lines and before the rows of later ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel::cli {

class Sink {
 public:
  virtual ~Sink() = default;

  // The buffer that rows are appended to.
  std::string& rows() { return rows_; }

  // Called after each line: lets the rows out once enough have gathered.
  void line_done() {
    if (rows_.size() >= flush_at) flush();
  }

  // A diagnostic about the line just read (no program name, no LF): the
  // rows so far go first.
  virtual void diagnose(std::string_view message) = 0;

  // Lets every gathered row out.
  virtual void flush() = 0;

 protected:
  static constexpr std::size_t flush_at = std::size_t{1} << 16;

  std::string rows_;
};

}  // namespace tarnel::cli
