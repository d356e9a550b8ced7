// Batch conversion: rows of TAB-separated stem, agent, patient and optional
// prefix in, one row of stem, agent, patient, prefix, form and message out
// per row, in order, as the input arrives.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/choices.hpp>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/output.hpp>

namespace tarnel {

class Sink;
struct Line;
class LineSplitter;

// One input row: the stem, and the agent, patient and prefix as chosen.
struct BatchRow {
  std::string_view stem;
  Choice agent, patient, prefix;
  bool has_prefix_field = false;
  // Whether every field holds the text it stands for (none is a number),
  // so that the line itself is the start of the output row.
  bool as_given() const { return !agent.by_number && !patient.by_number && !prefix.by_number; }
};

// Reads one line (without LF and CR): splits it on TAB and resolves each
// field by the rules of `choose` (an absent or empty prefix is no prefix).
// Gives nothing when `row` now holds the row, or the reason the line cannot
// be read. Allocates nothing for a good row.
TARNEL_API std::optional<std::string> read_row(std::string_view line, bool as_typed, BatchRow& row);

class TARNEL_API BatchConverter {
 public:
  // `segment`: two more columns, the form cut into morphs and its gloss.
  // `circumflex`: decomposes each line first when on.
  explicit BatchConverter(bool as_typed = false, bool segment = false,
                          CircumflexOption* circumflex = nullptr);
  ~BatchConverter();
  BatchConverter(const BatchConverter&) = delete;
  BatchConverter& operator=(const BatchConverter&) = delete;

  // Converts every complete line in `chunk`: rows to `out`, a line that
  // cannot be read to its diagnostics as "line N: reason".
  void feed(std::string_view chunk, Output& out);

  // Converts a last line that has no LF.
  void finish(Output& out);

  // Whether any line could not be read.
  bool had_bad_rows() const { return bad_rows_ > 0; }

  // The line being read, for a failure that stops the run.
  std::size_t line_number() const;

 private:
  void convert(const Line& line, Sink& sink);

  bool as_typed_;
  bool segment_;
  CircumflexOption* circumflex_;
  std::unique_ptr<LineSplitter> lines_;
  std::size_t bad_rows_ = 0;
  BatchRow row_;
};

}  // namespace tarnel
