#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <tarnel/choices.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/line_checks.hpp>
#include <tarnel/line_splitter.hpp>
#include <tarnel/read_loop.hpp>
#include <tarnel/stem_list.hpp>

#include "lib/src/stems/stems.h"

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

namespace {

template <typename OnBad>
int load_into(const std::string& path, StemIndex& index, OnBad&& on_bad,
              CircumflexOption* circumflex, const LiftOptions* lift_options) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // A stem and its line end take about ten bytes, a LIFT entry as FLEx
  // writes one some 300: room for that many at once, capped so that a huge
  // file does not reserve more than it fills.
  struct stat file {};
  const std::size_t file_bytes =
      ::fstat(fd, &file) == 0 && file.st_size > 0 ? static_cast<std::size_t>(file.st_size) : 0;
  const auto reserve = [&](std::size_t bytes_each) {
    if (file_bytes > 0) index.reserve(std::min<std::size_t>(file_bytes / bytes_each, 1u << 20));
  };
  LineSplitter lines;
  const auto add = [&](const Line& line) {
    if (line.too_long) return on_bad(line.number, too_long_reason());
    StemLine parts;
    if (auto reason = split_stem_line(line.bytes, parts)) return on_bad(line.number, *reason);
    const auto stem = circumflex ? circumflex->apply_within(parts.stem, max_line_bytes)
                                 : std::optional<std::string_view>(parts.stem);
    if (!stem) return on_bad(line.number, too_long_reason());
    index.add(*stem, parts.meaning);
  };
  // A LIFT lexicon is known by its name or its first bytes.
  std::unique_ptr<LiftReader> lift;
  bool first = true;
  const auto add_entry = [&](std::string_view stem, std::string_view meaning) {
    return add_lift_entry(index, circumflex, stem, meaning);
  };
  const int read_errno = read_all(fd, [&](std::string_view chunk) {
    if (first && is_lift_file(path, chunk))
      lift = std::make_unique<LiftReader>(
          lift_options ? *lift_options : LiftOptions{}, add_entry,
          [&](std::size_t line, std::string_view reason) { on_bad(line, reason); });
    if (first) reserve(lift ? 300 : 10);
    first = false;
    if (lift) {
      lift->feed(chunk);  // a stop is reported; the rest is read and passed over
    } else {
      lines.feed(chunk, add);
    }
    return true;
  });
  if (read_errno == 0 && lift) lift->finish();
  if (read_errno == 0 && !lift) lines.finish(add);
  ::close(fd);
  return read_errno;
}

}  // namespace

int load_stems(const std::string& path, StemIndex& index,
               const std::function<void(std::size_t, std::string_view)>& on_bad,
               CircumflexOption* circumflex, const LiftOptions* lift) {
  return load_into(path, index, on_bad, circumflex, lift);
}

int load_stems(const std::string& path, StemList& list, const OnRefusedLine& on_refused,
               std::size_t& refused, CircumflexOption* circumflex, const LiftOptions* lift) {
  return load_into(
      path, list.handle()->index,
      [&](std::size_t line, std::string_view reason) {
        ++refused;
        if (on_refused) on_refused(line, reason);
      },
      circumflex, lift);
}

int load_stems(const std::string& path, StemIndex& index, int err, std::size_t& bad_lines,
               CircumflexOption* circumflex) {
  return load_into(
      path, index,
      [&](std::size_t line, std::string_view reason) {
        ++bad_lines;
        std::string message = "tarnel-forms: " + path + ": line " + std::to_string(line) + ": ";
        message += reason;
        message += '\n';
        // Best effort, as every diagnostic.
        for (std::size_t at = 0; at < message.size();) {
          const ssize_t n = ::write(err, message.data() + at, message.size() - at);
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) break;
          at += static_cast<std::size_t>(n);
        }
      },
      circumflex, nullptr);
}

}  // namespace tarnel
