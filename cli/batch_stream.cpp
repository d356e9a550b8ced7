/*
 * Runs a batch conversion between file descriptors. Each chunk read goes to the converter, and the
 * rows and errors it gives are written out before the next read. An I/O failure ends the loop,
 * while bad rows just turn the final status into 1.
 */
#include "cli/batch_stream.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cli/batch.h"

namespace tarnel::cli {
namespace {

constexpr std::size_t chunk_size = 1 << 16;

bool write_all(int fd, std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes, so the next pass goes on from here.
    done += static_cast<std::size_t>(n);
  }
  bytes.clear();
  return true;
}

}  // namespace

int run_batch(int in, int out, int err) {
  BatchConverter converter;
  std::vector<char> buffer(chunk_size);
  std::string rows;
  std::string errors;
  rows.reserve(2 * chunk_size);
  bool io_failed = false;

  while (true) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errors += "tarnel-forms: cannot read the input\n";
      io_failed = true;
    } else if (n == 0) {
      // At the end of input this converts a last line that has no LF; its row is written below
      // before the loop ends.
      converter.finish(rows, errors);
    } else {
      converter.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), rows, errors);
    }
    // Errors first: their line numbers refer to rows written before them.
    if (!write_all(err, errors) || (!io_failed && !write_all(out, rows))) io_failed = true;
    if (io_failed || n == 0) break;
  }
  return io_failed || converter.had_bad_rows() ? 1 : 0;
}

}  // namespace tarnel::cli
