// Stem list files: read a chunk at a time through the reader every face
// shares, with room for the entries made once from the file's size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tarnel/lift.hpp>
#include <tarnel/stem_list.hpp>
#include <vector>

#include "lib/src/stems/stems.h"

namespace tarnel {

int load_stems(const std::string& path, StemList& list, const OnRefusedLine& on_refused,
               std::size_t& refused, CircumflexOption* circumflex, const LiftOptions* lift) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // A stem and its line end take about ten bytes, a LIFT entry as FLEx
  // writes one some 300: room for that many at once, capped so that a huge
  // file does not reserve more than it fills.
  struct stat file {};
  const std::size_t file_bytes =
      ::fstat(fd, &file) == 0 && file.st_size > 0 ? static_cast<std::size_t>(file.st_size) : 0;
  StemListReader reader(
      list, path,
      [&](std::size_t line, std::string_view reason) {
        ++refused;
        if (on_refused) on_refused(line, reason);
      },
      circumflex, lift);
  // The file is opened blocking: a read waits for its bytes.
  std::vector<char> buffer(std::size_t{1} << 16);
  bool first = true;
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
    if (first && file_bytes > 0) {
      const std::size_t bytes_each = is_lift_file(path, piece) ? 300 : 10;
      index_of(list).reserve(std::min<std::size_t>(file_bytes / bytes_each, 1u << 20));
    }
    first = false;
    reader.feed(piece);
  }
  ::close(fd);
  return read_errno;
}

}  // namespace tarnel
