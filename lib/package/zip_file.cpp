// Zip files through zlib's minizip (Debian's libminizip-dev), which keeps
// the format's details (local and central headers, CRCs) right and needs
// nothing beyond zlib: a library that drew in a cryptography library would
// add megabytes to every run of the command line, speller or not. The
// entries are stored, not compressed: a dictionary is small, and the
// programs that read these packages take stored entries as well.
#include <minizip/zip.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tarnel/zip_file.hpp>

namespace tarnel {
namespace {

// Bit 11 of an entry's flags: its name is UTF-8.
constexpr uLong utf8_names = 1UL << 11;

// 1980-01-01 12:00, the first day a zip can hold: a package made twice from
// one list is the same file.
zip_fileinfo fixed_date() {
  zip_fileinfo info{};
  info.tmz_date.tm_year = 1980;
  info.tmz_date.tm_mon = 0;
  info.tmz_date.tm_mday = 1;
  info.tmz_date.tm_hour = 12;
  return info;
}

std::string reason_of(int code, int saved_errno) {
  if (code == ZIP_ERRNO && saved_errno != 0) return std::strerror(saved_errno);
  return "the zip library failed (error " + std::to_string(code) + ")";
}

// Writes every file into the open archive; gives minizip's error code.
int add_files(zipFile archive, const std::vector<PackageFile>& files) {
  const zip_fileinfo info = fixed_date();
  for (const PackageFile& file : files) {
    int code =
        zipOpenNewFileInZip4_64(archive, file.path.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                0 /* stored */, 0, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, utf8_names, file.data.size() >= 0xFFFFFFFFU ? 1 : 0);
    if (code != ZIP_OK) return code;
    for (std::size_t at = 0; at < file.data.size() && code == ZIP_OK;) {
      const auto piece =
          static_cast<unsigned>(std::min<std::size_t>(file.data.size() - at, 1 << 20));
      code = zipWriteInFileInZip(archive, file.data.data() + at, piece);
      at += piece;
    }
    if (code == ZIP_OK) code = zipCloseFileInZip(archive);
    if (code != ZIP_OK) return code;
  }
  return ZIP_OK;
}

}  // namespace

std::optional<std::string> write_zip(const std::string& path,
                                     const std::vector<PackageFile>& files) {
  // Written beside `path` and renamed over it once whole: a failure leaves
  // an old file there as it was, and no half-written one.
  const std::string temporary = path + ".part";
  errno = 0;
  zipFile archive = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
  if (archive == nullptr) return std::string(std::strerror(errno != 0 ? errno : EIO));
  errno = 0;
  int code = add_files(archive, files);
  int saved_errno = errno;
  const int closed = zipClose(archive, nullptr);
  if (code == ZIP_OK && closed != ZIP_OK) {
    code = closed;
    saved_errno = errno;
  }
  if (code == ZIP_OK && std::rename(temporary.c_str(), path.c_str()) != 0) {
    saved_errno = errno;
    code = ZIP_ERRNO;
  }
  if (code != ZIP_OK) {
    (void)::unlink(temporary.c_str());
    return reason_of(code, saved_errno);
  }
  return std::nullopt;
}

}  // namespace tarnel
