// Spelling dictionaries made from a stem list: the Hunspell files (NAME.aff
// and NAME.dic, UTF-8) that accept exactly the forms of --expand for the
// list, with every prefix, and nothing else; and the packages that carry
// them into LibreOffice (.oxt) and Firefox (.xpi).
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class StemList;

// A stem the dictionary leaves out, and why.
struct SpellerLeftOut {
  std::string stem;
  std::string reason;
};

struct Speller {
  std::string aff;                       // the affix file, NAME.aff
  std::string dic;                       // the word list, NAME.dic: one line per stem, not per form
  std::vector<SpellerLeftOut> left_out;  // in the list's order
};

// The longest word, in bytes of UTF-8, that Hunspell checks at all: it
// rejects a longer one whatever its dictionary holds, so a stem with a
// longer form is left out rather than half held.
inline constexpr std::size_t speller_longest_word = 299;

// The dictionary for every stem of `stems`. A stem is left out when a
// spelling checker cannot take its forms as words: it holds a character
// that is not a letter or a combining mark (a space, a digit, punctuation),
// or one of its forms is longer than speller_longest_word.
TARNEL_API Speller make_speller(const StemList& stems);

// The packages for the programs people write in.
enum class SpellerPackage { oxt, xpi };

// "oxt" or "xpi"; nothing for any other name.
TARNEL_API std::optional<SpellerPackage> speller_package_named(std::string_view name);

// The file name ending of a package: ".oxt" or ".xpi".
TARNEL_API std::string_view speller_package_suffix(SpellerPackage package);

// One file of a package: its path inside the zip and its bytes.
struct PackageFile {
  std::string path;
  std::string data;
};

// Why `language` cannot name the dictionary's language: a tag is letters,
// digits and hyphens, as in BCP 47 ("qaa", "de-CH"). Nothing when it can.
TARNEL_API std::optional<std::string> speller_language_problem(std::string_view language);

// Why `name` cannot name the dictionary's files inside a package: a name is
// letters, digits, "_", "-" and ".", not starting with "." (it becomes a
// file name and an identifier). Nothing when it can.
TARNEL_API std::optional<std::string> speller_name_problem(std::string_view name);

// The files of a package holding `speller` as NAME.aff and NAME.dic for
// `language` (a BCP 47 tag), in the order they go into the zip: for oxt,
// META-INF/manifest.xml, description.xml, dictionaries.xcu and the two
// files; for xpi, manifest.json and the two files under dictionaries/.
// `name` and `language` must pass the checks above.
TARNEL_API std::vector<PackageFile> speller_package_files(SpellerPackage package,
                                                          std::string_view name,
                                                          std::string_view language,
                                                          const Speller& speller);

}  // namespace tarnel
