// Stem lists: one stem per line, or a stem, a TAB and its meaning (free
// text for glosses), as every face reads them, from a file or from pairs,
// with one set of checks and a reason for each line refused.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/circumflex_option.hpp>

namespace tarnel {

struct StemLine {
  std::string_view stem;
  std::string_view meaning;  // empty when the line has none
  bool has_tab = false;      // a TAB followed the stem (the meaning may be empty)
};

// Why a stem and its meaning cannot be an entry of a list, or nothing when
// they can: no stem, not valid UTF-8, or a control character (C0, DEL or
// C1: a TAB, CR or LF among them, which would add fields or rows to the
// output; any other would reach a terminal as a command).
TARNEL_API std::optional<std::string> stem_entry_problem(std::string_view stem,
                                                         std::string_view meaning);

// Why a word given whole (a stem or a form on the command line, say) cannot
// be one field of the output, `what` naming it: it is not UTF-8, or holds a
// TAB, CR or LF, which would add fields or rows. Nothing when it can.
TARNEL_API std::optional<std::string> unwritable_word(std::string_view word, std::string_view what);

// Splits a line (valid UTF-8 or not) at its first TAB; spaces around the
// meaning are dropped. Gives the reason when the line cannot be a stem
// line (see stem_entry_problem; "no stem before the TAB" for a line that
// starts with one).
TARNEL_API std::optional<std::string> split_stem_line(std::string_view line, StemLine& out);

// A list of known stems, each with its meaning (empty for none), indexed
// once for many analyses. Once filled, one list may be read from many
// threads at once; adding to it is for one thread, with no reader.
class TARNEL_API StemList {
 public:
  StemList();
  ~StemList();
  StemList(StemList&&) noexcept;
  StemList& operator=(StemList&&) noexcept;
  StemList(const StemList&) = delete;
  StemList& operator=(const StemList&) = delete;

  // Adds a stem (valid UTF-8, not empty; else std::invalid_argument); a
  // stem already there is kept once.
  void add(std::string_view stem);

  // Adds a stem with its meaning when stem_entry_problem finds nothing;
  // else adds nothing and gives the reason.
  std::optional<std::string> add(std::string_view stem, std::string_view meaning);

  // Adds one line of a stem list (see split_stem_line; a blank line adds
  // nothing), decomposing the stem's precomposed circumflexes when
  // `circumflex` is on. Gives the reason when the line is refused.
  std::optional<std::string> add_line(std::string_view line,
                                      CircumflexOption* circumflex = nullptr);

  // The number of entries: a stem listed with two meanings is two, where
  // tarnel_stems_count counts it once.
  std::size_t size() const;
  bool has_meanings() const;

  // What the list holds: the library's own.
  struct Data;

 private:
  friend Data& data_of(StemList& list);
  friend const Data& data_of(const StemList& list);
  std::unique_ptr<Data> data_;
};

// The list a C handle holds (tarnel_stems_new's), for a program that uses
// both interfaces on one list: what either adds, the other sees. Valid
// while the handle lives.
TARNEL_API StemList& stem_list_of(tarnel_stems& stems);
TARNEL_API const StemList& stem_list_of(const tarnel_stems& stems);

// Called for each line refused: its number from 1 and the reason.
using OnRefusedLine = std::function<void(std::size_t line, std::string_view reason)>;

struct LiftOptions;  // <tarnel/lift.hpp>

// Reads a stem list file into `list`: blank lines skipped, a trailing CR
// and a byte-order mark dropped, duplicates harmless, a line over
// max_line_bytes refused. A LIFT lexicon (see is_lift_file) is read as
// one, with `lift`'s languages and category (none: LiftOptions' defaults),
// each entry refused reported with the line it starts on. With
// `circumflex` on, the stems (never the meanings) are decomposed first.
// Gives 0, or the errno of a failed open or read; `refused` counts the
// lines (entries) refused.
TARNEL_API int load_stems(const std::string& path, StemList& list, const OnRefusedLine& on_refused,
                          std::size_t& refused, CircumflexOption* circumflex = nullptr,
                          const LiftOptions* lift = nullptr);

// A stem list that arrives a piece at a time, split anywhere, read by the
// rules of load_stems: for a face that has the bytes itself (in memory, or
// from a read it must be able to interrupt). `name` (a file's, or empty)
// and the first piece tell a LIFT lexicon from lines. Each line (entry)
// refused goes to `on_refused` (which may be empty). The list must outlive
// the reader; a reader and its list are for one thread while it reads.
class TARNEL_API StemListReader {
 public:
  StemListReader(StemList& list, std::string name, OnRefusedLine on_refused,
                 CircumflexOption* circumflex = nullptr, const LiftOptions* lift = nullptr);
  ~StemListReader();
  StemListReader(const StemListReader&) = delete;
  StemListReader& operator=(const StemListReader&) = delete;

  void feed(std::string_view piece);
  // The end of the bytes: a last line without LF, or the lexicon's end.
  void finish();

  // The lines (entries) refused so far.
  std::size_t refused() const;
  // Whether the bytes are being read as a LIFT lexicon: known once the
  // first bytes tell (a few past white space), and after finish().
  bool is_lift() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tarnel
