// The rows of --text --format tsv --header that a documenter kept, after
// deleting the readings they reject (--readings FILE). The rows are read in
// step with the text, a row at a time, from whatever gives their bytes; a
// word then shows only the readings that some kept row belongs to. A row
// that belongs to no reading of its word (or to no word of the text) is
// reported with its line number.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analyse.h"
#include "engine/stem_index.h"
#include "lib/src/text/sink.h"

namespace tarnel {

class KeptRows {
 public:
  // A row may hold a word, its lower case, a stem and a meaning at the line
  // limit and their morphs and gloss.
  static constexpr std::size_t max_row_bytes = std::size_t{6} << 20;

  // Up to `room` bytes of the rows into `into`: gives how many, 0 at the
  // end, or an errno below 0.
  using Reader = std::function<long(char* into, std::size_t room)>;

  // Reports name a row "NAME line N: reason": `name` is "FILE: " or "".
  KeptRows(Reader reader, std::string name);
  KeptRows(const KeptRows&) = delete;
  KeptRows& operator=(const KeptRows&) = delete;

  // Reads the header. Gives the errno of a failed read, or 0; sets `reason`
  // (naming the file `what`) when the first row names no columns of
  // --format tsv --header.
  int open(std::optional<std::string>& reason, std::string_view what);
  // Starts over from the first row with a new reader of the same rows.
  void restart(Reader reader);

  // Reads the rows of word `word` of line `line`, `token` as written and
  // `lowered` its lower case (empty when it has no capital), and matches
  // them to the word's entries: each reading, with a stem list once for
  // each stem of the list it holds, in the analysis's order.
  void choose(std::size_t line, std::size_t word, std::string_view token, std::string_view lowered,
              const StemIndex* stems, Sink& sink);
  // Whether the word's entry number `ordinal` (from 0) has a row.
  bool kept(std::size_t ordinal) const { return ordinal < kept_.size() && kept_[ordinal]; }

  // Rows left after the text's last word match nothing.
  void finish(Sink& sink);

  // Rows that matched nothing or could not be read.
  std::size_t bad_rows() const { return bad_rows_; }
  // The errno of a read that failed after the header, or 0.
  int read_errno() const { return read_errno_; }

 private:
  struct Entry {
    const Reading* reading;
    bool lowered;
    std::string_view stem, meaning;  // a stem of the list, when there is one
  };
  enum Column : std::size_t {
    line_column,
    word_column,
    token_column,
    form_column,
    stem_column,
    agent_column,
    patient_column,
    prefix_column,
    note_column,
    meaning_column,
    columns
  };

  // Reads the next row into fields_; false at the end of the file.
  bool next_row();
  // The next row that can be used, reporting those that cannot.
  void advance(Sink& sink);
  // Why the row, before the word being read, matches nothing.
  std::string unmatched_reason() const;
  bool read_more();
  void report(Sink& sink, std::string_view reason);
  bool matches(const Entry& entry, std::string_view token, std::string_view lowered);
  std::string_view field(Column column) const { return fields_[index_[column]]; }

  Reader reader_;
  std::string name_;
  const StemIndex* stems_ = nullptr;
  int read_errno_ = 0;
  bool at_end_ = false;
  std::string buffer_;
  std::size_t start_ = 0;   // where the next row starts in buffer_
  std::size_t number_ = 0;  // the row's line number in the file
  bool have_row_ = false;
  bool started_ = false;
  bool out_of_order_ = false;  // the row comes before a row above it
  std::size_t last_line_ = 0, last_word_ = 0;
  std::string problem_;  // why the row read cannot be used
  std::size_t row_line_ = 0, row_word_ = 0;
  std::vector<std::string_view> fields_;
  std::size_t field_count_ = 0;  // the header's
  std::size_t index_[columns] = {};
  bool has_meaning_ = false;
  std::vector<Reading> as_written_, as_lowered_;
  std::vector<Entry> entries_;
  std::vector<bool> kept_;
  std::size_t last_ = 0;  // the entry that the last row matched
  std::string scratch_;
  std::size_t bad_rows_ = 0;
};

}  // namespace tarnel
