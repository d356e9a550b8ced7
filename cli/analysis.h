// tarnel-forms --analyse: forms back to their readings, for a person to read
// or, with --tsv, for scripts; with --stems, restricted to a stem list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_splitter.h"
#include "cli/sink.h"
#include "engine/analyse.h"
#include "engine/stem_index.h"

namespace tarnel::cli {

struct AnalyseOptions {
  bool tsv = false;
  bool segment = false;              // add the morphs and their gloss
  const StemIndex* stems = nullptr;  // restrict to this list, when given
};

// The lines that open the output for a person: how to read it.
std::string analysis_header(const AnalyseOptions& options);

class Analyser {
 public:
  explicit Analyser(AnalyseOptions options) : options_(options) {}

  // Appends the readings of one form (valid UTF-8, no TAB or LF) to `out`.
  void write(std::string_view form, std::string& out);

  // The same for stdin: one form per line, with the line rules of batch.
  void feed(std::string_view chunk, Sink& sink);
  void finish(Sink& sink);
  bool had_bad_rows() const { return bad_lines_ > 0; }

  // The line being read, for a failure that stops the run.
  std::size_t line_number() const { return lines_.line_number(); }

 private:
  void write_person(std::string_view form, std::string& out);
  void write_tsv(std::string_view form, std::string& out);
  void write_set_row(std::string_view form, const Reading& reading, std::string& out);
  std::size_t write_flat_rows(std::string_view form, const Reading& reading, std::string_view stem,
                              std::string& out);
  // The reading's morphs and their gloss into segmented_ and gloss_.
  void cut_and_gloss(const Reading& reading, std::string_view stem_label);
  // The stem where it is known, or STEM.
  static std::string_view stem_label(const Reading& reading);
  void line(const Line& line, Sink& sink);

  AnalyseOptions options_;
  std::vector<Reading> readings_;
  std::vector<std::string_view> found_;  // stems of the list in one reading's set
  std::string segmented_, gloss_;
  LineSplitter lines_;
  std::size_t bad_lines_ = 0;
};

// Reads a stem list: one stem per line, UTF-8, blank lines skipped, a
// trailing CR dropped, duplicates harmless. A bad line is reported on `err`
// as "FILE: line N: reason" and skipped. Gives 0, or the errno of a failed
// open or read; `bad_lines` counts the lines skipped.
int load_stems(const std::string& path, StemIndex& index, int err, std::size_t& bad_lines);

}  // namespace tarnel::cli
