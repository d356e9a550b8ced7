#include "cli/batch.h"

#include <array>

#include "engine/build_form.h"
#include "engine/inventories.h"
#include "engine/utf8.h"

namespace tarnel::cli {
namespace {

constexpr std::array<const char*, 4> field_names = {"stem", "agent", "patient", "prefix"};

// The menus in UTF-8, beside their code points. Equal bytes mean equal code
// points, so a field that matches one needs no decoding.
template <std::size_t N>
class EncodedMenu {
 public:
  explicit EncodedMenu(const std::array<TextView, N>& menu) : menu_(menu) {
    for (std::size_t i = 0; i < N; ++i) encoded_.at(i) = encode_utf8(menu.at(i));
  }

  std::optional<TextView> find(std::string_view bytes) const {
    for (std::size_t i = 0; i < N; ++i)
      if (std::string_view(encoded_.at(i)) == bytes) return menu_.at(i);  // length first
    return std::nullopt;
  }

 private:
  const std::array<TextView, N>& menu_;
  std::array<std::string, N> encoded_;
};

const EncodedMenu<arguments.size()>& encoded_arguments() {
  static const EncodedMenu<arguments.size()> menu(arguments);
  return menu;
}

const EncodedMenu<prefixes.size()>& encoded_prefixes() {
  static const EncodedMenu<prefixes.size()> menu(prefixes);
  return menu;
}

}  // namespace

std::optional<std::string> read_row(std::string_view line, BatchRow& row) {
  if (line.ends_with('\r')) line.remove_suffix(1);

  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (count < row.bytes.size()) row.bytes.at(count) = line.substr(start, tab - start);
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count < 3 || count > 4)
    return "expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found " +
           std::to_string(count);
  if (count == 3) row.bytes.at(BatchRow::prefix) = {};

  for (std::size_t i = 0; i < row.bytes.size(); ++i) {
    const std::string_view bytes = row.bytes.at(i);
    std::optional<TextView> known;
    if (i == BatchRow::agent || i == BatchRow::patient) known = encoded_arguments().find(bytes);
    if (i == BatchRow::prefix) known = encoded_prefixes().find(bytes);
    if (known) {
      row.texts.at(i) = *known;
      continue;
    }
    if (auto invalid = decode_utf8_into(bytes, row.decoded.at(i)))
      return std::string("invalid UTF-8 in the ") + field_names.at(i) + " field at byte " +
             std::to_string(*invalid + 1);
    row.texts.at(i) = row.decoded.at(i);
  }
  return std::nullopt;
}

void BatchConverter::convert_line(std::string_view line, std::string& out, std::string& errors) {
  ++line_number_;
  if (line.empty() || line == "\r") return;  // blank line

  if (auto reason = read_row(line, row_)) {
    ++bad_rows_;
    errors += "tarnel-forms: line " + std::to_string(line_number_) + ": " + *reason + "\n";
    return;
  }
  const auto& texts = row_.texts;
  const Outcome outcome = build_form(texts[BatchRow::stem], texts[BatchRow::agent],
                                     texts[BatchRow::patient], texts[BatchRow::prefix]);

  for (std::string_view field : row_.bytes) {
    out += field;
    out += '\t';
  }
  // The form goes in the form column; a message, or the no-form text, in the
  // message column.
  if (outcome.kind != Outcome::Kind::form) out += '\t';
  encode_utf8_append(shown_text(outcome), out);
  if (outcome.kind == Outcome::Kind::form) out += '\t';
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
