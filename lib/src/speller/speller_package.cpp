// The packages that carry a dictionary into the programs people write in:
// a LibreOffice extension (.oxt: a zip with META-INF/manifest.xml,
// description.xml and dictionaries.xcu) and a Firefox dictionary add-on
// (.xpi: a zip with manifest.json and its "dictionaries" key). Only the
// files' texts are made here; the zip is written by zip_file.cpp.
#include <string>
#include <string_view>
#include <tarnel/speller.hpp>
#include <vector>

namespace tarnel {
namespace {

// Written as ASCII ranges, so the locale has no say, and the bytes of a multi-byte UTF-8 character
// all fail.
bool ascii_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Adds the quotes and escapes nothing, so the text must hold no quote, backslash or control
// character. Names and languages that pass the checks below hold none.
std::string quoted(std::string_view text) {
  // Appended, not joined with operator+: g++ 12 warns (-Wrestrict) on the
  // latter in a Release build, wrongly.
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

std::string display_name(std::string_view name) {
  return "Tarnel verb forms (" + std::string(name) + ")";
}

// The name ties the entries together: for "abc", dictionaries.xcu points to abc.aff and abc.dic,
// and the last two entries must be called exactly that. Name and language go into the XML as they
// stand, so they must have passed their checks.
std::vector<PackageFile> oxt_files(std::string_view name, std::string_view language,
                                   const Speller& speller) {
  const std::string n(name);
  const std::string lang(language);
  std::vector<PackageFile> files;
  // Lists only the configuration file, by the path it has in the package; that file in turn leads
  // to the dictionary. Renaming the entry means changing full-path as well.
  files.push_back({"META-INF/manifest.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<manifest:manifest xmlns:manifest=\"http://openoffice.org/2001/manifest\">\n"
                   "  <manifest:file-entry manifest:full-path=\"dictionaries.xcu\"\n"
                   "    manifest:media-type=\"application/vnd.sun.star.configuration-data\"/>\n"
                   "</manifest:manifest>\n"});
  // The identifier is what tells extensions apart, so dictionaries with different names can be
  // installed side by side. The d prefix repeats the default namespace because in XML a default
  // namespace does not reach attributes, and d:name needs one.
  files.push_back({"description.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<description xmlns=\"http://openoffice.org/extensions/description/2006\"\n"
                   "  xmlns:d=\"http://openoffice.org/extensions/description/2006\"\n"
                   "  xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
                   "  <identifier value=\"org.tarnel.forms.dictionary." +
                       n +
                       "\"/>\n"
                       "  <version value=\"1.0\"/>\n"
                       "  <display-name>\n"
                       "    <name lang=\"en\">" +
                       display_name(name) +
                       "</name>\n"
                       "  </display-name>\n"
                       "  <dependencies>\n"
                       "    <OpenOffice.org-minimal-version value=\"3.0\" d:name=\"OpenOffice.org "
                       "3.0\"/>\n"
                       "  </dependencies>\n"
                       "</description>\n"});
  // The node's name also carries the dictionary's, so that two dictionaries do not share one node.
  // Locations is a list split at spaces, which works because a checked name holds no space.
  // %origin% stands for the folder of this file, so both dictionary files must lie beside it at
  // the top of the package.
  files.push_back({"dictionaries.xcu",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\"\n"
                   "  xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" oor:name=\"Linguistic\"\n"
                   "  oor:package=\"org.openoffice.Office\">\n"
                   "  <node oor:name=\"ServiceManager\">\n"
                   "    <node oor:name=\"Dictionaries\">\n"
                   "      <node oor:name=\"HunSpellDic_" +
                       n +
                       "\" oor:op=\"fuse\">\n"
                       "        <prop oor:name=\"Locations\" oor:type=\"oor:string-list\">\n"
                       "          <value>%origin%/" +
                       n + ".aff %origin%/" + n +
                       ".dic</value>\n"
                       "        </prop>\n"
                       "        <prop oor:name=\"Format\" oor:type=\"xs:string\">\n"
                       "          <value>DICT_SPELL</value>\n"
                       "        </prop>\n"
                       "        <prop oor:name=\"Locales\" oor:type=\"oor:string-list\">\n"
                       "          <value>" +
                       lang +
                       "</value>\n"
                       "        </prop>\n"
                       "      </node>\n"
                       "    </node>\n"
                       "  </node>\n"
                       "</oor:component-data>\n"});
  files.push_back({n + ".aff", speller.aff});
  files.push_back({n + ".dic", speller.dic});
  return files;
}

// The manifest is built as text, line by line. JSON allows no comma after the last member of an
// object, so a member added at the end of one needs a comma put on the member before it.
std::vector<PackageFile> xpi_files(std::string_view name, std::string_view language,
                                   const Speller& speller) {
  const std::string n(name);
  // Firefox finds the .aff beside the .dic that the manifest names; an
  // add-on with dictionaries must carry its own id.
  std::string manifest = "{\n";
  manifest += "  \"manifest_version\": 2,\n";
  manifest += "  \"name\": " + quoted(display_name(name)) + ",\n";
  manifest += "  \"description\": " +
              quoted("A spelling dictionary of Tarnel verb forms, made by tarnel-forms") + ",\n";
  manifest += "  \"version\": \"1.0\",\n";
  manifest += "  \"dictionaries\": {\n";
  // Maps the language to the path of the .dic inside the package: for "abc" and "qaa" the line
  // reads "qaa": "dictionaries/abc.dic". The path must match the entry pushed below.
  manifest += "    " + quoted(language) + ": " + quoted("dictionaries/" + n + ".dic") + "\n";
  manifest += "  },\n";
  manifest += "  \"browser_specific_settings\": {\n";
  manifest += "    \"gecko\": {\n";
  // Built from the name, so packages with different names get different ids and one does not
  // replace the other.
  manifest += "      \"id\": " + quoted(n + "-dictionary@tarnel-forms") + "\n";
  manifest += "    }\n";
  manifest += "  }\n";
  manifest += "}\n";
  std::vector<PackageFile> files;
  files.push_back({"manifest.json", std::move(manifest)});
  files.push_back({"dictionaries/" + n + ".aff", speller.aff});
  files.push_back({"dictionaries/" + n + ".dic", speller.dic});
  return files;
}

}  // namespace

// The match is exact: "OXT" and ".oxt" both give nothing. The dot belongs only to the suffix
// below.
std::optional<SpellerPackage> speller_package_named(std::string_view name) {
  if (name == "oxt") return SpellerPackage::oxt;
  if (name == "xpi") return SpellerPackage::xpi;
  return std::nullopt;
}

std::string_view speller_package_suffix(SpellerPackage package) {
  return package == SpellerPackage::oxt ? ".oxt" : ".xpi";
}

// Returns the message to show, or nothing when the language is good. Only the shape is checked,
// not whether the tag is registered: "de-CH" passes, "de_CH" fails on its underscore and "de-" on
// its last character.
std::optional<std::string> speller_language_problem(std::string_view language) {
  // The test for empty must come first, since front() and back() are undefined on an empty view
  // and && stops before them.
  bool good = !language.empty() && language.size() <= 64 && language.front() != '-' &&
              language.back() != '-';
  // Can only turn good to false, so a failure above stands whatever the characters are.
  for (const char c : language) good = good && (ascii_letter_or_digit(c) || c == '-');
  if (good) return std::nullopt;
  return "a language is a tag of letters, digits and hyphens, such as qaa or de-CH";
}

// The name becomes part of file names, XML and JSON. With no slash allowed it adds no folder to a
// path, and with no space it does not split the Locations list. "my.list" passes; ".list" and "my
// list" fail.
std::optional<std::string> speller_name_problem(std::string_view name) {
  bool good = !name.empty() && name.size() <= 64 && name.front() != '.';
  for (const char c : name)
    good = good && (ascii_letter_or_digit(c) || c == '_' || c == '-' || c == '.');
  if (good) return std::nullopt;
  return "a dictionary's name in a package is letters, digits, \"_\", \"-\" and \".\" (not first), "
         "at most 64";
}

// Checks neither name nor language: the caller runs speller_name_problem and
// speller_language_problem first. The entries come back as names and texts, still to be zipped.
std::vector<PackageFile> speller_package_files(SpellerPackage package, std::string_view name,
                                               std::string_view language, const Speller& speller) {
  return package == SpellerPackage::oxt ? oxt_files(name, language, speller)
                                        : xpi_files(name, language, speller);
}

}  // namespace tarnel
