/*
 * Turns lines that cannot be used into reasons a person can read, and takes stem lines apart. Each
 * check gives an empty optional when the text passes, so callers return the first reason found.
 * The length test comes before the others because a line marked too long has already lost its
 * bytes.
 */
#include "lib/src/text/line_checks.h"

#include <tarnel/choices.hpp>
#include <tarnel/stem_list.hpp>

namespace tarnel {

std::string too_long_reason() {
  return "longer than " + std::to_string(max_line_bytes) + " bytes; skipped";
}

std::optional<std::string> unreadable_text_line(const Line& line, std::string_view what) {
  if (line.too_long) return too_long_reason();
  if (auto reason = check_utf8(line.bytes, what)) return reason;
  if (line.bytes.find('\t') != std::string_view::npos)
    return "a " + std::string(what) + " cannot hold a TAB: its rows would have more fields";
  return std::nullopt;
}

std::optional<std::string> unwritable_word(std::string_view word, std::string_view what) {
  if (auto reason = check_utf8(word, what)) return reason;
  const std::size_t at = word.find_first_of("\t\r\n");
  if (at == std::string_view::npos) return std::nullopt;
  // The position is counted from 1 for the reader: in "ab\tc" the TAB is at index 2 and is
  // reported as byte 3.
  const char* name = word[at] == '\t' ? "a TAB" : word[at] == '\r' ? "a CR" : "a line feed";
  return std::string(what) + " cannot hold " + name + " (byte " + std::to_string(at + 1) +
         "): the output's fields and rows would break";
}

void report_line(Sink& sink, const Line& line, std::string_view reason) {
  std::string message;
  // 32 covers "line ", ": " and a 20-digit number, 27 bytes in all.
  message.reserve(32 + reason.size());
  message += "line ";
  message += std::to_string(line.number);
  message += ": ";
  message += reason;
  sink.diagnose(message);
}

std::optional<std::string> read_stem_line(const Line& line, CircumflexOption* circumflex,
                                          bool whole_line_utf8, std::string_view& stem,
                                          std::string_view& meaning) {
  StemLine parts;
  if (!line.too_long) {
    if (whole_line_utf8)
      if (auto reason = check_utf8(line.bytes, "stem")) return reason;
    if (auto reason = split_stem_line(line.bytes, parts)) return reason;
  }
  // A copy, so the caller's line keeps its bytes while the stem is checked under the same number
  // and too_long mark.
  Line stem_line = line;
  stem_line.bytes = parts.stem;
  if (circumflex != nullptr && !stem_line.too_long) {
    const auto decomposed = circumflex->apply_within(stem_line.bytes, max_line_bytes);
    // No result counts as too long, so the check below gives the length reason. `stem` and
    // `meaning` are set only once every check has passed.
    stem_line.too_long = !decomposed;
    stem_line.bytes = decomposed.value_or(std::string_view());
  }
  if (auto reason = unreadable_text_line(stem_line, "stem")) return reason;
  stem = stem_line.bytes;
  meaning = parts.meaning;
  return std::nullopt;
}

}  // namespace tarnel
