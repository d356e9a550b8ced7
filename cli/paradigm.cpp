#include "cli/paradigm.h"

#include <algorithm>
#include <array>

#include "cli/columns.h"
#include "engine/build_form.h"
#include "engine/inventories.h"
#include "engine/utf8.h"

namespace tarnel::cli {
namespace {

constexpr std::size_t size = arguments.size();
constexpr TextView no_form_cell = U"\u2013";  // –
constexpr std::string_view column_gap = "  ";

// cells[a][p]: the form for agent a and patient p, empty where none.
using Cells = std::array<std::array<Text, size>, size>;

Cells build_cells(TextView stem, TextView prefix) {
  Cells cells;
  for (std::size_t a = 0; a < size; ++a)
    for (std::size_t p = 0; p < size; ++p) {
      Outcome outcome = build_form(stem, arguments.at(a), arguments.at(p), prefix);
      if (outcome.kind == Outcome::Kind::form) cells.at(a).at(p) = std::move(outcome.text);
    }
  return cells;
}

}  // namespace

std::string paradigm_grid(TextView stem, TextView prefix) {
  const Cells cells = build_cells(stem, prefix);

  std::size_t label_width = 0;
  for (TextView form : arguments) label_width = std::max(label_width, display_width(form));
  std::array<std::size_t, size> widths{};
  for (std::size_t p = 0; p < size; ++p) {
    widths.at(p) = std::max(display_width(arguments.at(p)), display_width(no_form_cell));
    for (std::size_t a = 0; a < size; ++a)
      widths.at(p) = std::max(widths.at(p), display_width(cells.at(a).at(p)));
  }

  std::string out;
  auto end_row = [&out] {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  };
  append_padded(out, U"", label_width);
  for (std::size_t p = 0; p < size; ++p) {
    out += column_gap;
    append_padded(out, arguments.at(p), widths.at(p));
  }
  end_row();
  for (std::size_t a = 0; a < size; ++a) {
    append_padded(out, arguments.at(a), label_width);
    for (std::size_t p = 0; p < size; ++p) {
      out += column_gap;
      const Text& cell = cells.at(a).at(p);
      append_padded(out, cell.empty() ? no_form_cell : TextView(cell), widths.at(p));
    }
    end_row();
  }
  return out;
}

std::string paradigm_tsv(TextView stem, TextView prefix) {
  const Cells cells = build_cells(stem, prefix);
  std::string out = "agent\\patient";
  for (TextView patient : arguments) {
    out += '\t';
    encode_utf8_append(patient, out);
  }
  out += '\n';
  for (std::size_t a = 0; a < size; ++a) {
    encode_utf8_append(arguments.at(a), out);
    for (std::size_t p = 0; p < size; ++p) {
      out += '\t';
      encode_utf8_append(cells.at(a).at(p), out);
    }
    out += '\n';
  }
  return out;
}

}  // namespace tarnel::cli
