// Writing a package as a zip file. In the static library tarnel_package
// (linked with zlib's minizip), which the command line links; libtarnel, its
// installed headers, the Python module and the page leave it out.
#pragma once

#include <optional>
#include <string>
#include <tarnel/speller.hpp>
#include <vector>

namespace tarnel {

// Writes `files` in order as a zip at `path` (replaced when it exists),
// each stored as it is, with one fixed date, so that the same files give
// the same bytes. Gives nothing, or the reason it could not be written.
std::optional<std::string> write_zip(const std::string& path,
                                     const std::vector<PackageFile>& files);

}  // namespace tarnel
