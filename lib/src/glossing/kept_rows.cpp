/*
 * Matches TSV rows against the readings of a text's words, walking both in step, and marks the
 * readings that have a row. open reads the header and maps the columns; choose is then called word
 * by word in text order, builds the word's readings with analyse and consumes the rows up to and
 * including that word; finish reports what is left. Between calls one row is held ready: fields_
 * are views into buffer_, so they last only until the next row is read.
 */
#include "lib/src/glossing/kept_rows.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <utility>

#include "engine/grammar_utf8.h"
#include "engine/notation.h"

namespace tarnel {
namespace {

constexpr std::size_t chunk_bytes = std::size_t{1} << 16;
constexpr std::array<std::string_view, 10> column_names = {
    "line", "word", "token", "form", "stem", "agent", "patient", "prefix", "note", "meaning"};
constexpr std::string_view lowered_note = "lowered";
constexpr std::string_view no_reading_note = "no reading";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The whole field must be digits and the value above 0: "12" passes, while "12a", "0", an empty
// field and a number too large for size_t fail.
bool number_of(std::string_view text, std::size_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number > 0;
}

// Whether `text` is the entry of `names` at a position in `set`.
template <std::size_t N>
bool in_set(std::string_view text, const std::array<std::string_view, N>& names,
            std::uint16_t set) {
  // Bit i of the set stands for names[i]: with a set of 5, only names[0] and names[2] can match.
  for (std::size_t i = 0; i < N; ++i)
    if ((set & (1u << i)) != 0 && names[i] == text) return true;
  return false;
}

}  // namespace

KeptRows::KeptRows(Reader reader, std::string name)
    : reader_(std::move(reader)), name_(std::move(name)) {}

// Appends one chunk behind the unread bytes; gives false at the end and after a failed read, which
// read_errno_ tells apart. Consumed bytes are erased first, which shifts the buffer and ends the
// views in fields_.
bool KeptRows::read_more() {
  if (at_end_) return false;
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  const std::size_t size = buffer_.size();
  // Grown by hand, so that a row at the limit never doubles the buffer.
  if (size + chunk_bytes > buffer_.capacity())
    buffer_.reserve(std::min(std::max(2 * buffer_.capacity(), size + chunk_bytes),
                             max_row_bytes + 2 * chunk_bytes));
  buffer_.resize(size + chunk_bytes);
  const long n = reader_(buffer_.data() + size, chunk_bytes);
  if (n >= 0) {
    buffer_.resize(size + static_cast<std::size_t>(n));
    if (n == 0) at_end_ = true;
    return n > 0;
  }
  read_errno_ = static_cast<int>(-n);
  buffer_.resize(size);
  at_end_ = true;
  return false;
}

bool KeptRows::next_row() {
  problem_.clear();
  std::size_t newline = buffer_.find('\n', start_);
  bool too_long = false;
  while (newline == std::string::npos) {
    if (buffer_.size() - start_ > max_row_bytes) {
      too_long = true;  // dropped up to its end
      // The start of the row is thrown away, so the buffer stays near max_row_bytes however long
      // the row is, while the search for its newline goes on.
      buffer_.clear();
      start_ = 0;
    }
    if (!read_more()) break;
    newline = buffer_.find('\n', start_);
  }
  if (newline == std::string::npos) {
    // A last row without a newline still counts. An empty remainder ends the rows, unless it is
    // the tail of a row dropped as too long, which must still be reported.
    if (start_ >= buffer_.size() && !too_long) return false;
    newline = buffer_.size();
  }
  std::string_view row(buffer_.data() + start_, newline - start_);
  start_ = newline < buffer_.size() ? newline + 1 : newline;
  // Rows that cannot be used count too, so that reported numbers match the file: the header is 1
  // and the first row of data 2.
  ++number_;
  // A spreadsheet saving "UTF-8 CSV" puts a byte-order mark before the
  // header; it is no part of the first column's name.
  if (number_ == 1 && row.starts_with(byte_order_mark)) row.remove_prefix(byte_order_mark.size());
  // A spreadsheet on Windows ends each row with CR LF.
  if (row.ends_with('\r')) row.remove_suffix(1);
  fields_.clear();
  if (too_long || row.size() > max_row_bytes) {
    problem_ = "the row is longer than " + std::to_string(max_row_bytes >> 20) + " MiB";
    return true;
  }
  std::size_t at = 0;
  while (true) {
    const std::size_t tab = row.find('\t', at);
    fields_.push_back(row.substr(at, tab == std::string_view::npos ? row.npos : tab - at));
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  if (field_count_ == 0) return true;  // the header
  // This test comes first because field() indexes fields_ unchecked: the positions in index_ are
  // sure to exist only when the row is as wide as the header.
  if (fields_.size() != field_count_) {
    problem_ = std::to_string(fields_.size()) + " fields, where the header has " +
               std::to_string(field_count_);
  } else if (!number_of(field(line_column), row_line_) ||
             !number_of(field(word_column), row_word_)) {
    problem_ = "the line and word columns must be numbers from 1";
  }
  return true;
}

void KeptRows::report(Sink& sink, std::string_view reason) {
  ++bad_rows_;
  sink.diagnose(name_ + "line " + std::to_string(number_) + ": " + std::string(reason));
}

void KeptRows::advance(Sink& sink) {
  have_row_ = next_row();
  while (have_row_ && !problem_.empty()) {
    report(sink, problem_);
    have_row_ = next_row();
  }
  if (!have_row_) return;
  // Against the furthest row so far, so that every row of a block moved up
  // is said to be out of order.
  out_of_order_ = row_line_ < last_line_ || (row_line_ == last_line_ && row_word_ < last_word_);
  if (!out_of_order_) {
    last_line_ = row_line_;
    last_word_ = row_word_;
  }
}

std::string KeptRows::unmatched_reason() const {
  const std::string which =
      "word " + std::to_string(row_word_) + " of line " + std::to_string(row_line_);
  return out_of_order_ ? "out of order: " + which + " comes before a row above it"
                       : "matches no word of the text (" + which + ")";
}

int KeptRows::open(std::optional<std::string>& reason, std::string_view what) {
  const bool any = next_row();
  if (read_errno_ != 0) return read_errno_;
  // The number of fields stands for a column not found. Of two columns with the same name, the
  // first is used.
  for (std::size_t c = 0; c < columns; ++c) index_[c] = fields_.size();
  for (std::size_t i = 0; any && i < fields_.size(); ++i)
    for (std::size_t c = 0; c < columns; ++c)
      if (fields_[i] == column_names[c] && index_[c] == fields_.size()) index_[c] = i;
  has_meaning_ = index_[meaning_column] < fields_.size();
  // The meaning column is the one that may be missing. For another, the result is still 0, so the
  // caller has to look at the reason as well; field_count_ then stays 0.
  for (std::size_t c = 0; c < meaning_column; ++c) {
    if (any && index_[c] < fields_.size()) continue;
    reason = std::string(what) + " has no \"" + std::string(column_names[c]) +
             "\" column in its first row: --readings takes the rows of --analyse --text "
             "--format tsv --header";
    return 0;
  }
  field_count_ = fields_.size();
  return 0;
}

// With a stem list an entry is one stem, and a row names a single agent, patient and prefix out of
// the reading's sets, so several rows can belong to one entry. Without a list the row holds whole
// sets, and its fields must equal what the append functions write for the reading.
bool KeptRows::matches(const Entry& entry, std::string_view token, std::string_view lowered) {
  if (field(note_column) != (entry.lowered ? lowered_note : std::string_view())) return false;
  if (field(form_column) != (entry.lowered ? lowered : token)) return false;
  const Reading& reading = *entry.reading;
  if (stems_ != nullptr) {
    return field(stem_column) == entry.stem &&
           (!has_meaning_ || field(meaning_column) == entry.meaning) &&
           in_set(field(agent_column), arguments_utf8, reading.agents) &&
           in_set(field(patient_column), arguments_utf8, reading.patients) &&
           in_set(field(prefix_column), prefixes_utf8, reading.prefixes);
  }
  const auto same = [&](Column column, auto append) {
    scratch_.clear();
    append(scratch_);
    return field(column) == scratch_;
  };
  return same(stem_column, [&](std::string& out) { append_stem_set(reading.stems, out); }) &&
         same(agent_column,
              [&](std::string& out) { append_argument_set(reading.agents, true, out); }) &&
         same(patient_column,
              [&](std::string& out) { append_argument_set(reading.patients, true, out); }) &&
         same(prefix_column,
              [&](std::string& out) { append_prefix_set(reading.prefixes, true, out); });
}

void KeptRows::choose(std::size_t line, std::size_t word, std::string_view token,
                      std::string_view lowered, const StemIndex* stems, Sink& sink) {
  stems_ = stems;
  if (!started_) {
    started_ = true;
    advance(sink);
  }
  entries_.clear();
  const auto add = [&](std::string_view form, std::vector<Reading>& readings, bool is_lowered) {
    analyse(form, readings);
    // The entries point into as_written_ and as_lowered_. These are two vectors so that analysing
    // the lowered form leaves the pointers into the first one good.
    for (const Reading& reading : readings) {
      if (stems_ == nullptr) {
        entries_.push_back({&reading, is_lowered, {}, {}});
        continue;
      }
      stems_->for_each_in(reading.stems, [&](std::string_view stem, std::string_view meaning) {
        entries_.push_back({&reading, is_lowered, stem, meaning});
      });
    }
  };
  add(token, as_written_, false);
  if (!lowered.empty()) add(lowered, as_lowered_, true);
  kept_.assign(entries_.size(), false);
  last_ = 0;
  const auto before = [&] { return row_line_ < line || (row_line_ == line && row_word_ < word); };
  // Rows before this word match nothing, rows of this word are tried, and the first row of a later
  // word is left for a later call. A call for an earlier word would find its rows already
  // consumed.
  while (have_row_ && (before() || (row_line_ == line && row_word_ == word))) {
    if (before()) {
      report(sink, unmatched_reason());
    } else if (field(token_column) != token) {
      report(sink, "word " + std::to_string(word) + " of line " + std::to_string(line) + " is \"" +
                       std::string(token) + "\", not \"" + std::string(field(token_column)) + "\"");
    } else if (field(note_column) == no_reading_note) {
      // Such a row marks no entry, and is accepted silently when the word has none.
      if (!entries_.empty())
        report(sink, "says that word " + std::to_string(word) + " of line " + std::to_string(line) +
                         " has no reading, but it has");
    } else {
      bool found = false;
      // Rows come in the analysis's order: look on from the last match first.
      for (std::size_t i = 0; i < entries_.size() && !found; ++i) {
        // With 3 entries and last_ at 1, the order is 1, 2, 0.
        const std::size_t at = (last_ + i) % entries_.size();
        if (matches(entries_[at], token, lowered)) {
          kept_[at] = true;
          last_ = at;
          found = true;
        }
      }
      if (!found)
        report(sink, "matches no reading of word " + std::to_string(word) + " of line " +
                         std::to_string(line) + " (\"" + std::string(token) + "\")");
    }
    advance(sink);
  }
}

void KeptRows::restart(Reader reader) {
  reader_ = std::move(reader);
  const bool opened = field_count_ != 0;
  read_errno_ = 0;
  at_end_ = false;
  buffer_.clear();
  start_ = 0;
  number_ = 0;
  have_row_ = false;
  started_ = false;
  out_of_order_ = false;
  last_line_ = last_word_ = 0;
  problem_.clear();
  row_line_ = row_word_ = 0;
  fields_.clear();
  // With 0 here, next_row takes the first row as a header and skips the field checks.
  field_count_ = 0;
  entries_.clear();
  kept_.clear();
  last_ = 0;
  bad_rows_ = 0;
  if (!opened) return;  // open() reads the header
  // The header again, known good.
  (void)next_row();
  // Only the width is taken again: index_ and has_meaning_ still stand from open(), so the new
  // reader must give the same columns in the same order.
  field_count_ = fields_.size();
}

void KeptRows::finish(Sink& sink) {
  // True when no word was looked up: the first row has not been read yet.
  if (!started_) {
    started_ = true;
    advance(sink);
  }
  while (have_row_) {
    report(sink, unmatched_reason());
    advance(sink);
  }
}

}  // namespace tarnel
