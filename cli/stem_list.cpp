#include "cli/stem_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "cli/choices.h"
#include "cli/line_checks.h"
#include "cli/read_loop.h"
#include "cli/streams.h"

namespace tarnel::cli {

std::optional<std::string> split_stem_line(std::string_view line, StemLine& out) {
  const std::size_t tab = line.find('\t');
  out = {line.substr(0, tab), {}, tab != std::string_view::npos};
  if (!out.has_tab) return std::nullopt;
  out.meaning = line.substr(tab + 1);
  // Spaces around a meaning are layout, not meaning.
  while (out.meaning.starts_with(' ')) out.meaning.remove_prefix(1);
  while (out.meaning.ends_with(' ')) out.meaning.remove_suffix(1);
  if (out.stem.empty()) return "no stem before the TAB";
  if (out.meaning.find('\t') != std::string_view::npos)
    return "a meaning cannot hold a TAB: its rows would have more fields";
  if (out.meaning.find('\r') != std::string_view::npos)
    return "a meaning cannot hold a CR: its rows would break";
  return std::nullopt;
}

int load_stems(const std::string& path, StemIndex& index, int err, std::size_t& bad_lines,
               CircumflexOption* circumflex) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // A stem and its line end take about ten bytes: room for that many at
  // once, capped so that a huge file does not reserve more than it fills.
  struct stat file {};
  if (::fstat(fd, &file) == 0 && file.st_size > 0)
    index.reserve(std::min<std::size_t>(static_cast<std::size_t>(file.st_size) / 10, 1u << 20));
  LineSplitter lines;
  const auto add = [&](const Line& line) {
    const auto bad = [&](std::string_view reason) {
      ++bad_lines;
      report(err, path + ": line " + std::to_string(line.number) + ": " + std::string(reason));
    };
    if (line.too_long) return bad(too_long_reason());
    if (auto reason = check_utf8(line.bytes, "stem")) return bad(*reason);
    StemLine parts;
    if (auto reason = split_stem_line(line.bytes, parts)) return bad(*reason);
    const std::string_view stem = circumflex ? circumflex->apply(parts.stem) : parts.stem;
    index.add(stem, parts.meaning);
  };
  const int read_errno = read_all(fd, [&](std::string_view chunk) {
    lines.feed(chunk, add);
    return true;
  });
  if (read_errno == 0) lines.finish(add);
  ::close(fd);
  return read_errno;
}

}  // namespace tarnel::cli
