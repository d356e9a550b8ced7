#include "cli/batch.h"

#include <array>

#include "engine/build_form.h"
#include "engine/utf8.h"

namespace tarnel::cli {
namespace {

constexpr std::string_view no_form_message = "No form for this stem";
constexpr std::array<const char*, 4> field_names = {"stem", "agent", "patient", "prefix"};

}  // namespace

std::variant<BatchRow, std::string> read_row(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);

  std::array<std::string_view, 4> fields{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view field = line.substr(start, tab - start);
    if (count < fields.size()) fields.at(count) = field;
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count < 3 || count > 4)
    return "expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found " +
           std::to_string(count);

  for (std::size_t i = 0; i < count; ++i) {
    Text ignored;
    if (auto invalid = decode_utf8_into(fields.at(i), ignored))
      return std::string("invalid UTF-8 in the ") + field_names.at(i) + " field at byte " +
             std::to_string(*invalid + 1);
  }
  return BatchRow{fields[0], fields[1], fields[2], fields[3]};
}

void BatchConverter::convert_line(std::string_view line, std::string& out, std::string& errors) {
  ++line_number_;
  if (line.empty() || line == "\r") return;  // blank line

  auto row = read_row(line);
  if (auto* reason = std::get_if<std::string>(&row)) {
    ++bad_rows_;
    errors += "tarnel-forms: line " + std::to_string(line_number_) + ": " + *reason + "\n";
    return;
  }
  const BatchRow& fields = std::get<BatchRow>(row);
  // read_row checked every field, so these decodes cannot fail.
  decode_utf8_into(fields.stem, stem_);
  decode_utf8_into(fields.agent, agent_);
  decode_utf8_into(fields.patient, patient_);
  decode_utf8_into(fields.prefix, prefix_);
  const Outcome outcome = build_form(stem_, agent_, patient_, prefix_);

  for (std::string_view field : {fields.stem, fields.agent, fields.patient, fields.prefix}) {
    out += field;
    out += '\t';
  }
  switch (outcome.kind) {
    case Outcome::Kind::form:
      encode_utf8_append(outcome.text, out);
      out += '\t';
      break;
    case Outcome::Kind::message:
      out += '\t';
      encode_utf8_append(outcome.text, out);
      break;
    case Outcome::Kind::nothing:
      out += '\t';
      out += no_form_message;
      break;
  }
  out += '\n';
}

void BatchConverter::feed(std::string_view chunk, std::string& out, std::string& errors) {
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = chunk.find('\n', start);
    if (newline == std::string_view::npos) break;
    const std::string_view piece = chunk.substr(start, newline - start);
    if (pending_.empty()) {
      convert_line(piece, out, errors);
    } else {
      pending_ += piece;
      convert_line(pending_, out, errors);
      pending_.clear();
    }
    start = newline + 1;
  }
  pending_ += chunk.substr(start);
}

void BatchConverter::finish(std::string& out, std::string& errors) {
  if (!pending_.empty()) convert_line(pending_, out, errors);
  pending_.clear();
}

}  // namespace tarnel::cli
