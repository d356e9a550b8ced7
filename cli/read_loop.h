// Reading a file descriptor to its end in chunks, for the modes that stream.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tarnel::cli {

inline constexpr std::size_t read_chunk_bytes = std::size_t{1} << 16;

// Hands every chunk read from `in` to on_chunk(std::string_view), which
// gives false to stop early. Waits while a non-blocking descriptor is empty.
// Gives 0 at the end of the input or when stopped, or the errno of a
// failed read.
template <typename OnChunk>
int read_all(int in, OnChunk&& on_chunk) {
  std::vector<char> buffer(read_chunk_bytes);
  while (true) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) return 0;
    if (n > 0) {
      if (!on_chunk(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return 0;
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{in, POLLIN, 0};
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return errno;
  }
}

}  // namespace tarnel::cli
