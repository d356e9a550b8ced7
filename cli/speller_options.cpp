#include "cli/speller_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <tarnel/speller.hpp>
#include <tarnel/stem_list.hpp>
#include <tarnel/zip_file.hpp>

#include "cli/exit_status.h"
#include "cli/streams.h"

namespace tarnel::cli {
namespace {

// The file name of NAME, without its folder: the name the packages use
// inside.
std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Writes `bytes` to `path` (made or emptied). Gives 0 or the errno of the
// failed open, write or close.
int write_file(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const int written = write_all(fd, bytes);
  const int closed = ::close(fd) == 0 ? 0 : errno;
  return written != 0 ? written : closed;
}

}  // namespace

std::optional<std::string> check_speller_command(const SpellerCommand& command) {
  if (command.name.empty() || base_name(command.name).empty())
    return "--speller needs a NAME for NAME.aff and NAME.dic";
  for (const std::string& package : command.packages)
    if (!speller_package_named(package))
      return "--speller-package is oxt or xpi, not \"" + package + "\"";
  if (auto problem = speller_language_problem(command.language))
    return "--speller-language: " + *problem;
  if (!command.packages.empty())
    if (auto problem = speller_name_problem(base_name(command.name)))
      return "--speller-package: " + *problem;
  return std::nullopt;
}

int run_speller(const SpellerCommand& command, const std::string& stems_file,
                CircumflexOption& circumflex) {
  StemList stems;
  std::size_t refused = 0;
  const auto on_refused = [&](std::size_t line, std::string_view reason) {
    report(STDERR_FILENO,
           stems_file + ": line " + std::to_string(line) + ": " + std::string(reason));
  };
  if (const int error = load_stems(stems_file, stems, on_refused, refused, &circumflex)) {
    report(STDERR_FILENO, "cannot read " + stems_file + ": " + std::strerror(error));
    return status_io;
  }
  const Speller speller = make_speller(stems);
  for (const SpellerLeftOut& left : speller.left_out)
    report(STDERR_FILENO, stems_file + ": stem \"" + left.stem + "\" left out: " + left.reason);
  int status = refused > 0 || !speller.left_out.empty() ? status_no_form : status_ok;

  const auto write = [&](const std::string& path, std::string_view bytes) {
    if (const int error = write_file(path, bytes)) {
      report(STDERR_FILENO, "cannot write " + path + ": " + std::strerror(error));
      status = status_io;
    }
  };
  write(command.name + ".aff", speller.aff);
  write(command.name + ".dic", speller.dic);
  for (const std::string& name : command.packages) {
    const SpellerPackage package = *speller_package_named(name);
    const std::string path = command.name + std::string(speller_package_suffix(package));
    const auto files =
        speller_package_files(package, base_name(command.name), command.language, speller);
    if (auto reason = write_zip(path, files)) {
      report(STDERR_FILENO, "cannot write " + path + ": " + *reason);
      status = status_io;
    }
  }
  return status;
}

}  // namespace tarnel::cli
