// --speller NAME --stems LIST: the spelling dictionary of a stem list,
// written as NAME.aff and NAME.dic, and as packages for LibreOffice and
// Firefox with --speller-package.
#pragma once

#include <optional>
#include <string>
#include <tarnel/circumflex_option.hpp>
#include <vector>

namespace tarnel::cli {

// The language tag the packages name when --speller-language is not given:
// from ISO 639's range for local use, as the grammar's language has no code.
inline constexpr const char* default_speller_language = "qaa";

struct SpellerCommand {
  std::string name;                   // NAME of NAME.aff and NAME.dic, maybe with a folder
  std::vector<std::string> packages;  // "oxt", "xpi"
  std::string language = default_speller_language;
};

// The reason for a usage error, or nothing.
std::optional<std::string> check_speller_command(const SpellerCommand& command);

// Reads the list, writes the files and reports on stderr each line refused
// and each stem left out. Gives the exit status: status_ok; status_no_form
// when a line was refused or a stem left out; status_io when the list could
// not be read or a file not written.
int run_speller(const SpellerCommand& command, const std::string& stems_file,
                CircumflexOption& circumflex);

}  // namespace tarnel::cli
