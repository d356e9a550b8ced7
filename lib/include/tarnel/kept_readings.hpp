// The readings a documenter kept: the rows of
// `tarnel-forms --analyse --text --format tsv --header` left after deleting
// those they reject. Glossed text then shows each word with only its kept
// readings (rows are matched by line, word and reading, in the text's
// order); a row that matches nothing is reported as a diagnostic of the
// line rendered, naming the row's line in the TSV.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/output.hpp>

namespace tarnel {

class StemIndex;
class KeptRows;
class Sink;

// Exported member by member: what the analysis calls names the engine's
// stem index and stays inside the library.
class KeptReadings {
 public:
  // The longest row read: a word, its lower case, a stem and a meaning at
  // the line limit, with their morphs and gloss.
  static constexpr std::size_t max_row_bytes = std::size_t{6} << 20;

  // Up to `room` bytes of the TSV into `into`: gives how many, 0 at its
  // end, or an errno below 0. Rows are read in step with the text, so a
  // file of any size takes memory for a few rows only.
  using Reader = std::function<long(char* into, std::size_t room)>;

  // Rows from `reader`; a diagnostic names a row "NAME line N: reason",
  // `name` being "FILE: " or "".
  TARNEL_API KeptReadings(Reader reader, std::string name);
  // Rows from the whole TSV in memory, which restart() goes over again.
  TARNEL_API explicit KeptReadings(std::string tsv);
  TARNEL_API ~KeptReadings();
  KeptReadings(const KeptReadings&) = delete;
  KeptReadings& operator=(const KeptReadings&) = delete;

  // Rows from a file, or nothing with `error` set to the errno of the open.
  TARNEL_API static std::unique_ptr<KeptReadings> from_file(const std::string& path, int& error);

  // Reads the header row. Gives the errno of a failed read, or 0; sets
  // `reason` (naming the rows `what`, a file name say) when the first row
  // names no columns of --format tsv --header.
  TARNEL_API int open(std::optional<std::string>& reason, std::string_view what);

  // Back to the first row, for the same text again (rows in memory only;
  // nothing for rows from a reader).
  TARNEL_API void restart();

  // Reports the rows left after the text's last word.
  TARNEL_API void finish(Output& out);

  // Rows that matched nothing or could not be read, so far.
  TARNEL_API std::size_t bad_rows() const;
  // The errno of a read that failed after the header, or 0.
  TARNEL_API int read_errno() const;

 private:
  friend class Analyser;

  // For the analysis of running text: reads the rows of word `word` of line
  // `line` (`token` as written, `lowered` its lower case or empty) and
  // matches them to the word's readings, reporting to `sink` those that
  // match none; then kept(i) says whether the word's reading number i
  // (from 0: each reading, once for each stem of `stems` it holds; those of
  // the word, then of its lower case) has a row.
  void choose(std::size_t line, std::size_t word, std::string_view token, std::string_view lowered,
              const StemIndex* stems, Sink& sink);
  bool kept(std::size_t ordinal) const;

  std::unique_ptr<KeptRows> rows_;
  std::string tsv_;  // the rows, when held in memory
  bool in_memory_ = false;
  std::size_t read_at_ = 0;
  Reader memory_reader();
};

}  // namespace tarnel
