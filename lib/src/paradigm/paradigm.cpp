/*
 * Lays out the forms of one stem for each agent and patient as an aligned text grid, as
 * tab-separated values or as a vector of cells. The grid and the table draw their cells from a
 * CellMaker, which holds one at a time, and write through a Sink, so the same code serves an
 * Output and a returned string. The grid runs over all the cells to size its columns before it
 * writes a row, while the table needs one pass. The vector keeps all its cells, so it fills them
 * from a PreparedStem directly.
 */
#include <algorithm>
#include <array>
#include <tarnel/paradigm.hpp>

#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/inventories.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"
#include "lib/src/text/columns.h"
#include "lib/src/text/sink.h"

namespace tarnel {
namespace {

// Agents and patients are indexes into the same list, so the paradigm is a square with this side.
constexpr std::size_t size = arguments.size();
constexpr std::string_view no_pairing_mark = paradigm_no_pairing_mark;
constexpr std::string_view no_form_mark = paradigm_no_form_mark;
constexpr std::string_view agent_axis = "agent \u2193";      // agent ↓
constexpr std::string_view patient_axis = "patient \u2192";  // patient →
constexpr std::string_view legend =
    "\u00B7 no pairing of these persons\n"
    "\u2013 no form for this stem\n";
constexpr std::size_t column_gap = 2;

// One cell at a time: a long stem's 169 forms, cut and glossed, would take
// hundreds of times its length if they were all kept. The grid makes each
// cell twice (once to size its column, once to write it); its rows go out
// as they are made.
class CellMaker {
 public:
  CellMaker(std::string_view stem, std::string_view prefix, bool segment)
      : stem_(stem), prefix_(prefix), segment_(segment) {}

  // Makes the cell of agent a and patient p: text() is the form (cut into
  // morphs with segmentation) or the mark of its gap, gloss() its gloss.
  void make(std::size_t a, std::size_t p) {
    // append_form adds to the end of its buffer, so the last cell has to be cleared first.
    // Clearing also leaves the gloss empty for a gap, or when segmentation is off.
    form_.clear();
    cut_.clear();
    gloss_.clear();
    const Built built = stem_.append_form(pairing_of(a, p), prefix_, form_);
    is_form_ = built == Built::form;
    if (is_form_ && segment_) append_glossed_form(stem_, form_, a, p, prefix_, cut_, gloss_);
    mark_ = built == Built::no_pairing ? no_pairing_mark : no_form_mark;
  }

  bool is_form() const { return is_form_; }
  // A view into this maker's buffers or a mark: use it before the next make(), which overwrites
  // them.
  std::string_view text() const {
    return !is_form_ ? mark_ : segment_ ? std::string_view(cut_) : std::string_view(form_);
  }
  std::string_view gloss() const { return gloss_; }

 private:
  PreparedStem stem_;
  // A view, so the caller's prefix must outlive the maker.
  std::string_view prefix_;
  bool segment_;
  std::string form_, cut_, gloss_;
  bool is_form_ = false;
  std::string_view mark_;
};

// Padding leaves spaces after the last column, and they are cut here. The cut stops at the newline
// of an earlier row, so calling this with nothing added gives a blank line.
void end_row(Sink& sink) {
  std::string& out = sink.rows();
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
  sink.line_done();
}

// Patients [first, last) with the agents' labels before them.
void write_panel(CellMaker& cells, bool segment, std::size_t label_width,
                 const std::array<std::size_t, size>& widths, std::size_t first, std::size_t last,
                 Sink& sink) {
  const std::string gap(column_gap, ' ');
  // Held across every end_row below, so the sink must keep handing out the same string.
  std::string& out = sink.rows();
  // An empty label pads the corner, so that the patient heading starts above the first patient's
  // column.
  append_padded(out, "", label_width);
  out += gap;
  out += patient_axis;
  end_row(sink);
  append_padded(out, agent_axis, label_width);
  for (std::size_t p = first; p < last; ++p) {
    out += gap;
    append_padded(out, arguments_utf8.at(p), widths.at(p));
  }
  end_row(sink);
  for (std::size_t a = 0; a < size; ++a) {
    append_padded(out, arguments_utf8.at(a), label_width);
    for (std::size_t p = first; p < last; ++p) {
      cells.make(a, p);
      out += gap;
      append_padded(out, cells.text(), widths.at(p));
    }
    end_row(sink);
    if (!segment) continue;
    // The glosses, under the forms they gloss.
    append_padded(out, "", label_width);
    // The row of forms is complete before its glosses start, and the maker remembers only its last
    // cell, so each cell is made again.
    for (std::size_t p = first; p < last; ++p) {
      cells.make(a, p);
      out += gap;
      append_padded(out, cells.gloss(), widths.at(p));
    }
    end_row(sink);
  }
}

void grid_into(std::string_view stem, std::string_view prefix, std::size_t width, bool segment,
               Sink& sink) {
  CellMaker cells(stem, prefix, segment);
  // Measured with display_width, not size(): the arrow alone is three bytes in UTF-8.
  std::size_t label_width = display_width(agent_axis);
  for (std::string_view form : arguments_utf8)
    label_width = std::max(label_width, display_width(form));
  std::array<std::size_t, size> widths{};
  for (std::size_t p = 0; p < size; ++p) {
    // Starting from the patient's label keeps the heading inside its column when all the forms are
    // shorter. Marks of gaps are measured too, as text().
    widths.at(p) = display_width(arguments_utf8.at(p));
    for (std::size_t a = 0; a < size; ++a) {
      cells.make(a, p);
      widths.at(p) =
          std::max({widths.at(p), display_width(cells.text()), display_width(cells.gloss())});
    }
  }

  std::size_t first = 0;
  while (first < size) {
    // As many patients as fit, and at least one however narrow the width.
    std::size_t last = first + 1;
    // With a width of 40, labels of 7 and columns of 10, the first patient brings used to 19 and
    // the second to 31; a third would need 43, so the panel holds two. A width of 0 means no limit
    // and puts all the patients in one panel.
    std::size_t used = label_width + column_gap + widths.at(first);
    while (last < size && (width == 0 || used + column_gap + widths.at(last) <= width)) {
      used += column_gap + widths.at(last);
      ++last;
    }
    if (first > 0) end_row(sink);
    write_panel(cells, segment, label_width, widths, first, last, sink);
    first = last;
  }
  sink.rows() += '\n';
  sink.rows() += legend;
  sink.line_done();
}

// With segmentation the fields hold the cut forms; the glosses are not written.
void tsv_into(std::string_view stem, std::string_view prefix, bool segment, Sink& sink) {
  CellMaker cells(stem, prefix, segment);
  std::string& out = sink.rows();
  out += "agent\\patient";
  for (std::string_view patient : arguments_utf8) {
    out += '\t';
    out += patient;
  }
  out += '\n';
  for (std::size_t a = 0; a < size; ++a) {
    out += arguments_utf8.at(a);
    for (std::size_t p = 0; p < size; ++p) {
      out += '\t';
      cells.make(a, p);
      // The tab is already out, so a gap becomes an empty field and the later patients stay in
      // their columns.
      if (cells.is_form()) out += cells.text();
      sink.line_done();  // a long stem's cells go out as they come
    }
    out += '\n';
    sink.line_done();
  }
}

}  // namespace

void write_paradigm_grid(std::string_view stem, std::string_view prefix, std::size_t width,
                         bool segment, Output& out) {
  write_to(out, [&](Sink& sink) { grid_into(stem, prefix, width, segment, sink); });
}

void write_paradigm_tsv(std::string_view stem, std::string_view prefix, bool segment, Output& out) {
  write_to(out, [&](Sink& sink) { tsv_into(stem, prefix, segment, sink); });
}

std::vector<ParadigmCell> paradigm_cells(std::string_view stem, std::string_view prefix,
                                         bool segment) {
  const PreparedStem prepared(stem);
  // Row by row: the cell of agent a and patient p is at a * size + p, so p moves fastest.
  std::vector<ParadigmCell> cells(size * size);
  for (std::size_t a = 0; a < size; ++a)
    for (std::size_t p = 0; p < size; ++p) {
      ParadigmCell& cell = cells[a * size + p];
      const Built built = prepared.append_form(pairing_of(a, p), prefix, cell.text);
      if (built == Built::form) {
        if (segment)
          append_glossed_form(prepared, cell.text, a, p, prefix, cell.morphs, cell.gloss);
        // A form leaves cell.kind at its initial value; only gaps set it.
        continue;
      }
      cell.kind = built == Built::no_pairing ? CellKind::no_pairing : CellKind::no_form;
      cell.text = cell.kind == CellKind::no_pairing ? no_pairing_mark : no_form_mark;
    }
  return cells;
}

std::string paradigm_grid(std::string_view stem, std::string_view prefix, std::size_t width,
                          bool segment) {
  StringSink sink;
  grid_into(stem, prefix, width, segment, sink);
  return sink.take();
}

std::string paradigm_tsv(std::string_view stem, std::string_view prefix, bool segment) {
  StringSink sink;
  tsv_into(stem, prefix, segment, sink);
  return sink.take();
}

}  // namespace tarnel
