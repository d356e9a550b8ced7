// The checks of a stem list's entries, one set for every face.
#include <tarnel/choices.hpp>
#include <tarnel/stem_list.hpp>

namespace tarnel {
namespace {

// The first control character of valid UTF-8: C0 (U+0000 to U+001F), DEL
// or C1 (U+0080 to U+009F, two bytes C2 80 to C2 9F). Gives its offset.
std::optional<std::size_t> find_control(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x20 || byte == 0x7F) return at;
    if (byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) <= 0x9F)
      return at;
  }
  return std::nullopt;
}

std::optional<std::string> control_problem(std::string_view text, std::string_view what) {
  const auto at = find_control(text);
  if (!at) return std::nullopt;
  switch (text[*at]) {
    case '\t':
      return "a " + std::string(what) + " cannot hold a TAB: its rows would have more fields";
    case '\r':
      return "a " + std::string(what) + " cannot hold a CR: its rows would break";
    case '\n':
      return "a " + std::string(what) + " cannot hold a line feed: its rows would break";
    default:
      break;
  }
  const std::size_t length = static_cast<unsigned char>(text[*at]) == 0xC2 ? 2 : 1;
  return "a " + std::string(what) + " cannot hold the control character " +
         code_points(text.substr(*at, length)) + " (byte " + std::to_string(*at + 1) + ")";
}

}  // namespace

std::optional<std::string> stem_entry_problem(std::string_view stem, std::string_view meaning) {
  if (stem.empty()) return std::string("no stem");
  if (auto reason = check_utf8(stem, "stem")) return reason;
  if (auto reason = check_utf8(meaning, "meaning")) return reason;
  if (auto reason = control_problem(stem, "stem")) return reason;
  return control_problem(meaning, "meaning");
}

std::optional<std::string> split_stem_line(std::string_view line, StemLine& out) {
  if (auto reason = check_utf8(line, "stem")) return reason;
  const std::size_t tab = line.find('\t');
  out = {line.substr(0, tab), {}, tab != std::string_view::npos};
  if (out.has_tab) {
    out.meaning = line.substr(tab + 1);
    // Spaces around a meaning are layout, not meaning.
    while (out.meaning.starts_with(' ')) out.meaning.remove_prefix(1);
    while (out.meaning.ends_with(' ')) out.meaning.remove_suffix(1);
    if (out.stem.empty()) return std::string("no stem before the TAB");
  }
  return stem_entry_problem(out.stem, out.meaning);
}

}  // namespace tarnel
