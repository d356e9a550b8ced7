#include "cli/streams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <tarnel/display.hpp>

#include "cli/exit_status.h"

namespace tarnel::cli {

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a non-blocking pipe that is full
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return errno;
  }
  return 0;
}

namespace {

// "tarnel-forms: message\n" appended, the message's control characters
// escaped: it may quote a file name, an argument or a row of a file, and
// an ESC or BEL in one must never reach the terminal as a command.
void append_report(std::string_view message, std::string& out) {
  out.reserve(out.size() + program_name.size() + message.size() + 3);
  out += program_name;
  out += ": ";
  append_controls_escaped(message, out);
  out += '\n';
}

}  // namespace

void report(int fd, std::string_view message) {
  std::string line;
  append_report(message, line);
  (void)write_all(fd, line);  // best effort: nothing is left to tell it to
}

Streams::Streams(int out, int err) : out_(out), err_(err) {
  struct stat out_stat {};
  struct stat err_stat {};
  same_file_ = ::fstat(out, &out_stat) == 0 && ::fstat(err, &err_stat) == 0 &&
               out_stat.st_dev == err_stat.st_dev && out_stat.st_ino == err_stat.st_ino;
}

void Streams::write(std::string_view bytes) {
  // Small pieces (a header, one form) gather in the buffer; a large one,
  // the library's rows already gathered, goes straight out after what is
  // in the buffer, not copied into it.
  const bool small = bytes.size() < direct_bytes;
  if (small && rows_.size() + bytes.size() <= buffer_bytes) {
    rows_ += bytes;
    return;
  }
  flush();
  if (small) {
    rows_ += bytes;
  } else if (!failed()) {
    write_errno_ = write_all(out_, bytes);
  }
}

void Streams::flush() {
  if (!failed()) write_errno_ = write_all(out_, rows_);
  rows_.clear();
  if (!diagnostics_.empty()) (void)write_all(err_, diagnostics_);  // best effort
  diagnostics_.clear();
}

void Streams::diagnose(std::string_view message) {
  // One file (2>&1, one terminal): among the rows, in their order. Two
  // files: gathered, and written with the rows, after them; a write per
  // line would make a bad line cost many times a good one.
  std::string& to = same_file_ && !failed() ? rows_ : diagnostics_;
  append_report(message, to);
  if (&to == &diagnostics_ && diagnostics_.size() >= buffer_bytes) flush();
}

int Streams::finish(int status) {
  flush();
  // A closed stdout that was never written to is no failure, as nothing was lost.
  if (!failed() && ::close(out_) != 0 && errno != EINTR && errno != EBADF) write_errno_ = errno;
  if (!failed()) return status;
  report(err_, std::string("write error: ") + std::strerror(write_errno_));
  return status_io;
}

}  // namespace tarnel::cli
