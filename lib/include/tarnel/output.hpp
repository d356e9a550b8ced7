// Where the calls that stream put what they make: rows of output, in order,
// and diagnostics about the line just read, which belong after the rows of
// the lines before it and before those of the lines after it. The library
// gathers rows and lets them out in pieces of up to some 64 KiB, at the
// latest when the call returns, and always before a diagnostic. An Output
// is called by one call at a time, on the caller's thread, and only during
// that call; the views it is given are valid during the call only.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel {

// The longest line the calls that read lines take (without its LF): a
// longer one is refused with its number, and reading goes on at the next.
inline constexpr std::size_t max_line_bytes = std::size_t{1} << 20;  // 1 MiB

class TARNEL_API Output {
 public:
  virtual ~Output();

  // Whole rows, each with its LF (a piece may hold many, and a row longer
  // than the pieces comes in several).
  virtual void write(std::string_view rows) = 0;

  // A diagnostic about the line just read: no program name, no LF.
  virtual void diagnose(std::string_view message) = 0;
};

// Keeps whatever is written to it, rows and diagnostics apart: for output
// wanted as one string (a face that shows it whole, a test).
class TARNEL_API StringOutput final : public Output {
 public:
  // Every row written so far; it starts over empty.
  std::string take() {
    std::string out = std::move(rows_);
    rows_.clear();
    return out;
  }
  // The diagnostics, each followed by a LF.
  const std::string& diagnostics() const { return diagnostics_; }

  void write(std::string_view rows) override { rows_ += rows; }
  void diagnose(std::string_view message) override {
    diagnostics_ += message;
    diagnostics_ += '\n';
  }

 private:
  std::string rows_;
  std::string diagnostics_;
};

}  // namespace tarnel
