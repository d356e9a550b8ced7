/*
 * Takes stems into a list's index in two ways: one at a time through the list's own add calls, or
 * as a file's bytes through a reader fed in pieces. The reader holds the opening bytes until they
 * show a LIFT lexicon or plain lines, then replays them and sends what follows down the same path,
 * to an XML reader or a line splitter. Both paths end in the one index and share one count of
 * refusals. Feed the pieces in order, then finish, since a short input may be held whole until
 * then.
 */
#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <tarnel/choices.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/stem_list.hpp>
#include <vector>

#include "engine/utf8.h"
#include "lib/src/stems/stems.h"
#include "lib/src/text/line_checks.h"
#include "lib/src/text/line_splitter.h"

namespace tarnel {

StemList::StemList() : data_(std::make_unique<Data>()) {}
StemList::~StemList() = default;
// The Data keeps its address when its list moves, so a reader's reference to the index still holds
// afterwards. The list moved from has no Data left: assign to it or destroy it, nothing else.
StemList::StemList(StemList&&) noexcept = default;
StemList& StemList::operator=(StemList&&) noexcept = default;

StemList::Data& data_of(StemList& list) {
  return *list.data_;
}
const StemList::Data& data_of(const StemList& list) {
  return *list.data_;
}

StemList& stem_list_of(tarnel_stems& stems) {
  return stems.list;
}
const StemList& stem_list_of(const tarnel_stems& stems) {
  return stems.list;
}

void StemList::add(std::string_view stem) {
  std::optional<std::string> refused;
  if (stem.empty())
    refused = "not a stem: empty";
  else if (find_invalid_utf8(stem))
    refused = "not valid UTF-8";
  else
    refused = stem_entry_problem(stem, {});
  if (refused) {
#if defined(__cpp_exceptions)
    throw std::invalid_argument(*refused);
#else
    return;  // a build without exceptions adds nothing (its C calls check first)
#endif
  }
  data_->index.add(stem);
}

std::optional<std::string> StemList::add(std::string_view stem, std::string_view meaning) {
  if (auto reason = stem_entry_problem(stem, meaning)) return reason;
  data_->index.add(stem, meaning);
  return std::nullopt;
}

std::optional<std::string> StemList::add_line(std::string_view line, CircumflexOption* circumflex) {
  // An empty line adds nothing and is not a refusal.
  if (line.empty()) return std::nullopt;
  StemLine parts;
  if (auto reason = split_stem_line(line, parts)) return reason;
  const std::string_view stem = circumflex ? circumflex->apply(parts.stem) : parts.stem;
  data_->index.add(stem, parts.meaning);
  return std::nullopt;
}

std::size_t StemList::size() const {
  return data_->index.size();
}

bool StemList::has_meanings() const {
  return data_->index.has_meanings();
}

// What a StemListReader reads into and reports to.
struct StemListReader::State {
  State(StemIndex& into, std::string file_name, OnRefusedLine refused_line,
        CircumflexOption* decompose, const LiftOptions* lift_choices)
      : index(into),
        name(std::move(file_name)),
        on_refused(std::move(refused_line)),
        circumflex(decompose),
        lift_options(lift_choices ? *lift_choices : LiftOptions{}) {}

  void refuse(std::size_t line, std::string_view reason) {
    ++refused;
    if (on_refused) on_refused(line, reason);
  }

  void add(const Line& line) {
    if (line.too_long) return refuse(line.number, too_long_reason());
    StemLine parts;
    if (auto reason = split_stem_line(line.bytes, parts)) return refuse(line.number, *reason);
    // Decomposing can lengthen a stem, so a line within the bound may still be refused as too long
    // here.
    const auto stem = circumflex ? circumflex->apply_within(parts.stem, max_line_bytes)
                                 : std::optional<std::string_view>(parts.stem);
    if (!stem) return refuse(line.number, too_long_reason());
    index.add(*stem, parts.meaning);
  }

  // The first bytes tell a LIFT lexicon (by the name, or by its start)
  // from lines.
  void start(std::string_view first) {
    started = true;
    if (!is_lift_file(name, first)) return;
    // Both callbacks hold `this`, so the State must stay in place while the LIFT reader lives.
    // Refusals pass through refuse() to be counted with those of lines.
    lift = std::make_unique<LiftReader>(
        lift_options,
        [this](std::string_view stem, std::string_view meaning) {
          return add_lift_entry(index, circumflex, stem, meaning);
        },
        [this](std::size_t line, std::string_view reason) { refuse(line, reason); });
  }

  void feed(std::string_view piece) {
    if (!started) {
      // Held until they tell, or until there are so many that a lexicon
      // would have shown itself.
      head.append(piece);
      // Asks whether there is an answer, not whether it is yes: "ka" is a no at once and goes on
      // as lines, while "<l" or blanks alone are held, up to 65536 bytes.
      if (!lift_by_first_bytes(head) && head.size() < held_bytes_at_most) return;
      start(head);
      pass(head);
      head = std::string();
      return;
    }
    pass(piece);
  }

  void pass(std::string_view piece) {
    if (lift) {
      lift->feed(piece);  // a stop is reported; the rest is read and passed over
    } else {
      lines.feed(piece, [this](const Line& line) { add(line); });
    }
  }

  void finish() {
    // An input that ended before it could tell, such as an empty file or a lone "<", is settled
    // here: as LIFT if the name ends in .lift, otherwise as lines.
    if (!started) {
      start(head);
      pass(head);
      head = std::string();
    }
    if (lift) {
      lift->finish();
    } else {
      lines.finish([this](const Line& line) { add(line); });
    }
  }

  // Part of the list's Data, which must outlive the reader.
  StemIndex& index;
  std::string name;
  OnRefusedLine on_refused;
  // Not owned; null leaves the stems as written.
  CircumflexOption* circumflex;
  LiftOptions lift_options;
  bool started = false;
  static constexpr std::size_t held_bytes_at_most = std::size_t{1} << 16;
  std::string head;  // the first bytes, until they tell
  std::unique_ptr<LiftReader> lift;
  LineSplitter lines;
  std::size_t refused = 0;
};

StemListReader::StemListReader(StemList& list, std::string name, OnRefusedLine on_refused,
                               CircumflexOption* circumflex, const LiftOptions* lift)
    : state_(std::make_unique<State>(index_of(list), std::move(name), std::move(on_refused),
                                     circumflex, lift)) {}

StemListReader::~StemListReader() = default;

void StemListReader::feed(std::string_view piece) {
  state_->feed(piece);
}

void StemListReader::finish() {
  state_->finish();
}

std::size_t StemListReader::refused() const {
  return state_->refused;
}

// False while the opening bytes are still held, so the answer is final only once they have told or
// finish() has run.
bool StemListReader::is_lift() const {
  return state_->lift != nullptr;
}

}  // namespace tarnel
