// Batch conversion: rows of TAB-separated stem, agent, patient and optional
// prefix in, one row of stem, agent, patient, prefix, form and message out
// per row, in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "engine/text.h"

namespace tarnel::cli {

// One input row's fields, as UTF-8 views into the line.
struct BatchRow {
  std::string_view stem, agent, patient, prefix;
};

// Reads one line without its LF: drops a trailing CR, splits on TAB and
// checks that every field is UTF-8. Gives the row, or the reason it cannot
// be read. An empty line is not a row; callers skip it before asking.
std::variant<BatchRow, std::string> read_row(std::string_view line);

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
  Text stem_, agent_, patient_, prefix_;  // reused for every row
};

}  // namespace tarnel::cli
