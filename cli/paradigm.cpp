#include "cli/paradigm.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/columns.h"
#include "engine/build_form.h"
#include "engine/gloss.h"
#include "engine/inventories.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"

namespace tarnel::cli {
namespace {

constexpr std::size_t size = arguments.size();
constexpr TextView no_pairing_mark = U"\u00B7";       // ·
constexpr TextView no_form_mark = U"\u2013";          // –
constexpr TextView agent_axis = U"agent \u2193";      // agent ↓
constexpr TextView patient_axis = U"patient \u2192";  // patient →
constexpr std::string_view legend =
    "\u00B7 no pairing of these persons\n"
    "\u2013 no form for this stem\n";
constexpr std::size_t column_gap = 2;

// cells[a][p]: the form for agent a and patient p, or the mark of its gap;
// with segmentation, the form cut into morphs and, in `gloss`, its gloss.
struct Cells {
  std::array<std::array<Text, size>, size> text;
  std::array<std::array<Text, size>, size> gloss;
  std::array<std::array<bool, size>, size> is_form{};
  bool glossed = false;
};

// A built form cut into its morphs with hyphens, and its gloss.
std::pair<Text, Text> segmented(TextView stem, TextView prefix, std::size_t agent,
                                std::size_t patient) {
  const std::string stem_utf8 = encode_utf8(stem);
  const std::string prefix_utf8 = encode_utf8(prefix);
  const PreparedStem prepared(stem_utf8);
  const Pairing pairing = pairing_of(agent, patient);
  std::string form, cut, gloss;
  prepared.append_form(pairing, prefix_utf8, form);
  append_glossed_form(prepared, form, agent, patient, prefix_utf8, cut, gloss);
  return {decode_utf8(cut).text, decode_utf8(gloss).text};
}

Cells build_cells(TextView stem, TextView prefix, bool segment) {
  Cells cells;
  cells.glossed = segment;
  for (std::size_t a = 0; a < size; ++a)
    for (std::size_t p = 0; p < size; ++p) {
      Outcome outcome = build_form(stem, arguments.at(a), arguments.at(p), prefix);
      const bool is_form = outcome.kind == Outcome::Kind::form;
      if (is_form && segment)
        std::tie(outcome.text, cells.gloss.at(a).at(p)) = segmented(stem, prefix, a, p);
      cells.is_form.at(a).at(p) = is_form;
      cells.text.at(a).at(p) = is_form                                  ? std::move(outcome.text)
                               : outcome.kind == Outcome::Kind::message ? Text(no_pairing_mark)
                                                                        : Text(no_form_mark);
    }
  return cells;
}

void end_row(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

// Patients [first, last) with the agents' labels before them.
void append_panel(std::string& out, const Cells& cells, std::size_t label_width,
                  const std::array<std::size_t, size>& widths, std::size_t first,
                  std::size_t last) {
  const std::string gap(column_gap, ' ');
  append_padded(out, U"", label_width);
  out += gap;
  encode_utf8_append(patient_axis, out);
  end_row(out);
  append_padded(out, agent_axis, label_width);
  for (std::size_t p = first; p < last; ++p) {
    out += gap;
    append_padded(out, arguments.at(p), widths.at(p));
  }
  end_row(out);
  for (std::size_t a = 0; a < size; ++a) {
    append_padded(out, arguments.at(a), label_width);
    for (std::size_t p = first; p < last; ++p) {
      out += gap;
      append_padded(out, cells.text.at(a).at(p), widths.at(p));
    }
    end_row(out);
    if (!cells.glossed) continue;
    // The glosses, under the forms they gloss.
    append_padded(out, U"", label_width);
    for (std::size_t p = first; p < last; ++p) {
      out += gap;
      append_padded(out, cells.gloss.at(a).at(p), widths.at(p));
    }
    end_row(out);
  }
}

}  // namespace

std::string paradigm_grid(TextView stem, TextView prefix, std::size_t width, bool segment) {
  const Cells cells = build_cells(stem, prefix, segment);

  std::size_t label_width = display_width(agent_axis);
  for (TextView form : arguments) label_width = std::max(label_width, display_width(form));
  std::array<std::size_t, size> widths{};
  for (std::size_t p = 0; p < size; ++p) {
    widths.at(p) = display_width(arguments.at(p));
    for (std::size_t a = 0; a < size; ++a)
      widths.at(p) = std::max({widths.at(p), display_width(cells.text.at(a).at(p)),
                               display_width(cells.gloss.at(a).at(p))});
  }

  std::string out;
  std::size_t first = 0;
  while (first < size) {
    // As many patients as fit, and at least one however narrow the width.
    std::size_t last = first + 1;
    std::size_t used = label_width + column_gap + widths.at(first);
    while (last < size && (width == 0 || used + column_gap + widths.at(last) <= width)) {
      used += column_gap + widths.at(last);
      ++last;
    }
    if (first > 0) out += '\n';
    append_panel(out, cells, label_width, widths, first, last);
    first = last;
  }
  out += '\n';
  out += legend;
  return out;
}

std::string paradigm_tsv(TextView stem, TextView prefix, bool segment) {
  const Cells cells = build_cells(stem, prefix, segment);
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
      if (cells.is_form.at(a).at(p)) encode_utf8_append(cells.text.at(a).at(p), out);
    }
    out += '\n';
  }
  return out;
}

}  // namespace tarnel::cli
