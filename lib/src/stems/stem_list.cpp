#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <tarnel/choices.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/stem_list.hpp>
#include <vector>

#include "lib/src/stems/stems.h"
#include "lib/src/text/line_checks.h"
#include "lib/src/text/line_splitter.h"

namespace tarnel {
namespace {

[[noreturn]] void fail(int status) {
  if (status == TARNEL_ERROR_MEMORY) throw std::bad_alloc();
  if (status == TARNEL_ERROR_UTF8) throw std::invalid_argument("not valid UTF-8");
  throw std::invalid_argument("not a stem: empty");
}

}  // namespace

StemList::StemList() : stems_(tarnel_stems_new()) {
  if (!stems_) throw std::bad_alloc();
}
StemList::~StemList() = default;
StemList::StemList(StemList&&) noexcept = default;
StemList& StemList::operator=(StemList&&) noexcept = default;

void StemList::add(std::string_view stem) {
  if (const int status = tarnel_stems_add(stems_.get(), stem.data(), stem.size()); status < 0)
    fail(status);
}

std::optional<std::string> StemList::add(std::string_view stem, std::string_view meaning) {
  if (auto reason = stem_entry_problem(stem, meaning)) return reason;
  stems_->index.add(stem, meaning);
  return std::nullopt;
}

std::optional<std::string> StemList::add_line(std::string_view line, CircumflexOption* circumflex) {
  if (line.empty()) return std::nullopt;
  StemLine parts;
  if (auto reason = split_stem_line(line, parts)) return reason;
  const std::string_view stem = circumflex ? circumflex->apply(parts.stem) : parts.stem;
  stems_->index.add(stem, parts.meaning);
  return std::nullopt;
}

std::size_t StemList::size() const {
  return stems_->index.size();
}

bool StemList::has_meanings() const {
  return stems_->index.has_meanings();
}

// What a StemListReader reads into and reports to; the library's own file
// reader uses it on an index directly.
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
    const auto stem = circumflex ? circumflex->apply_within(parts.stem, max_line_bytes)
                                 : std::optional<std::string_view>(parts.stem);
    if (!stem) return refuse(line.number, too_long_reason());
    index.add(*stem, parts.meaning);
  }

  // The first piece tells a LIFT lexicon (by the name, or by its first
  // bytes) from lines.
  void start(std::string_view first) {
    started = true;
    if (!is_lift_file(name, first)) return;
    lift = std::make_unique<LiftReader>(
        lift_options,
        [this](std::string_view stem, std::string_view meaning) {
          return add_lift_entry(index, circumflex, stem, meaning);
        },
        [this](std::size_t line, std::string_view reason) { refuse(line, reason); });
  }

  void feed(std::string_view piece) {
    if (!started) start(piece);
    if (lift) {
      lift->feed(piece);  // a stop is reported; the rest is read and passed over
    } else {
      lines.feed(piece, [this](const Line& line) { add(line); });
    }
  }

  void finish() {
    if (lift) {
      lift->finish();
    } else {
      lines.finish([this](const Line& line) { add(line); });
    }
  }

  StemIndex& index;
  std::string name;
  OnRefusedLine on_refused;
  CircumflexOption* circumflex;
  LiftOptions lift_options;
  bool started = false;
  std::unique_ptr<LiftReader> lift;
  LineSplitter lines;
  std::size_t refused = 0;
};

StemListReader::StemListReader(StemList& list, std::string name, OnRefusedLine on_refused,
                               CircumflexOption* circumflex, const LiftOptions* lift)
    : state_(std::make_unique<State>(list.handle()->index, std::move(name), std::move(on_refused),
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

bool StemListReader::is_lift() const {
  return state_->lift != nullptr;
}

int load_stems(const std::string& path, StemIndex& index, const OnRefusedLine& on_bad,
               CircumflexOption* circumflex, const LiftOptions* lift_options) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // A stem and its line end take about ten bytes, a LIFT entry as FLEx
  // writes one some 300: room for that many at once, capped so that a huge
  // file does not reserve more than it fills.
  struct stat file {};
  const std::size_t file_bytes =
      ::fstat(fd, &file) == 0 && file.st_size > 0 ? static_cast<std::size_t>(file.st_size) : 0;
  StemListReader::State reader(index, path, on_bad, circumflex, lift_options);
  // The file is opened blocking: a read waits for its bytes.
  std::vector<char> buffer(std::size_t{1} << 16);
  int read_errno = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read_errno = errno;
      break;
    }
    if (got == 0) {
      reader.finish();
      break;
    }
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    if (!reader.started) {
      reader.start(piece);
      if (file_bytes > 0)
        index.reserve(std::min<std::size_t>(file_bytes / (reader.lift ? 300 : 10), 1u << 20));
    }
    reader.feed(piece);
  }
  ::close(fd);
  return read_errno;
}

int load_stems(const std::string& path, StemList& list, const OnRefusedLine& on_refused,
               std::size_t& refused, CircumflexOption* circumflex, const LiftOptions* lift) {
  return load_stems(
      path, list.handle()->index,
      [&](std::size_t line, std::string_view reason) {
        ++refused;
        if (on_refused) on_refused(line, reason);
      },
      circumflex, lift);
}

}  // namespace tarnel
