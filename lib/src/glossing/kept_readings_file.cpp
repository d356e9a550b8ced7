// Kept readings from a file, read a chunk at a time as the text needs them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <tarnel/kept_readings.hpp>

namespace tarnel {
namespace {

struct File {
  int fd;
  explicit File(int descriptor) : fd(descriptor) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { ::close(fd); }
};

}  // namespace

std::unique_ptr<KeptReadings> KeptReadings::from_file(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  auto file = std::make_shared<File>(fd);
  error = 0;
  return std::make_unique<KeptReadings>(
      [file](char* into, std::size_t room) -> long {
        while (true) {
          const ssize_t n = ::read(file->fd, into, room);
          if (n >= 0) return static_cast<long>(n);
          if (errno != EINTR) return -static_cast<long>(errno);
        }
      },
      path + ": ");
}

}  // namespace tarnel
