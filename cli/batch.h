// Batch conversion: rows of TAB-separated stem, agent, patient and optional
// prefix in, one row of stem, agent, patient, prefix, form and message out
// per row, in order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text.h"

namespace tarnel::cli {

// One input row: stem, agent, patient and prefix (empty when absent), as
// read and as code points. Reused from row to row to save allocations.
struct BatchRow {
  enum Field { stem, agent, patient, prefix };
  std::array<std::string_view, 4> bytes;  // views into the line
  std::array<TextView, 4> texts;          // into `decoded` or the menus
  std::array<Text, 4> decoded;
};

// Reads one line without its LF: drops a trailing CR, splits on TAB and
// decodes every field as UTF-8; an agent, patient or prefix whose bytes are
// a menu entry's is taken from the menu without decoding. Gives nothing when
// `row` now holds the row, or the reason the line cannot be read. An empty
// line is not a row; callers skip it before asking.
std::optional<std::string> read_row(std::string_view line, BatchRow& row);

// Turns a byte stream into output rows as it arrives. Lines may be split
// across chunks anywhere; only an unfinished last line is kept between
// calls, so memory follows the longest line, not the input.
class BatchConverter {
 public:
  // Converts every complete line in `chunk`, appending output rows to `out`
  // and "tarnel-forms: line N: reason" lines to `errors`.
  void feed(std::string_view chunk, std::string& out, std::string& errors);

  // Converts a last line that has no LF.
  void finish(std::string& out, std::string& errors);

  // Whether any row could not be read.
  bool had_bad_rows() const { return bad_rows_ > 0; }

 private:
  void convert_line(std::string_view line, std::string& out, std::string& errors);

  std::string pending_;  // the start of a line whose LF has not come yet
  std::size_t line_number_ = 0;
  std::size_t bad_rows_ = 0;
  BatchRow row_;
};

}  // namespace tarnel::cli
