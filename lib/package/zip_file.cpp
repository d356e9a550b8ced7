// Zip files through libzip (Debian's libzip-dev), which keeps the format's
// details (local and central headers, CRCs, ZIP64 when needed) right; the
// entries are stored, not compressed: a dictionary is small, and the
// programs that read these packages take stored entries as well.
#include <zip.h>

#include <ctime>
#include <tarnel/zip_file.hpp>

namespace tarnel {
namespace {

// 1980-01-01 00:00 local time, the first date a zip can hold: a package
// made twice from one list is the same file.
std::time_t fixed_date() {
  std::tm date{};
  date.tm_year = 80;
  date.tm_mon = 0;
  date.tm_mday = 1;
  date.tm_hour = 12;  // noon, so that no time zone moves it out of the day
  date.tm_isdst = -1;
  return std::mktime(&date);
}

std::string reason_of(zip_error_t* error) {
  return zip_error_strerror(error);
}

}  // namespace

std::optional<std::string> write_zip(const std::string& path,
                                     const std::vector<PackageFile>& files) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string reason = reason_of(&error);
    zip_error_fini(&error);
    return reason;
  }
  const std::time_t date = fixed_date();
  // libzip writes a temporary file beside `path` and renames it on close:
  // a failure leaves an old file there as it was.
  for (const PackageFile& file : files) {
    // The bytes stay in `files` until zip_close has written them.
    zip_source_t* source = zip_source_buffer(archive, file.data.data(), file.data.size(), 0);
    if (source == nullptr) break;
    const zip_int64_t index =
        zip_file_add(archive, file.path.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      break;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0) != 0 ||
        zip_file_set_mtime(archive, entry, date, 0) != 0)
      break;
  }
  if (zip_error_code_zip(zip_get_error(archive)) != ZIP_ER_OK) {
    std::string reason = reason_of(zip_get_error(archive));
    zip_discard(archive);
    return reason;
  }
  if (zip_close(archive) != 0) {
    std::string reason = reason_of(zip_get_error(archive));
    zip_discard(archive);
    return reason;
  }
  return std::nullopt;
}

}  // namespace tarnel
