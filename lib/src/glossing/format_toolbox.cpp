// Toolbox records in standard format markers, as Toolbox, ELAN and FLEx
// import them: \ref the line's number, \tx the text, \mb the morph breaks,
// \ge their glosses and \ft the free translation. \mb and \ge are aligned
// on \tx by column: each word starts where its first morph starts, and
// each morph over its gloss, an affix marked with a hyphen on the side it
// attaches. Every field is on its marker's line, so no text ever starts a
// line: only markers do.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lib/src/glossing/format_renderers.h"
#include "lib/src/glossing/format_units.h"
#include "lib/src/text/controls.h"
#include "lib/src/text/interlinear.h"

namespace tarnel::formats {
namespace {

struct Cell {
  std::string morph, gloss;
};

// A morph or gloss as a \mb or \ge column holds it. Toolbox and FLEx split
// those lines at spaces and read a hyphen as a morph break, so a space or
// hyphen inside one morph or gloss is written '.', as a Leipzig gloss
// joins the words of one meaning ("see-through thing": see.through.thing);
// a control character is written as its escape.
void append_column_text(std::string_view text, std::string& out) {
  controls::append_each(
      text, out,
      [](std::string_view plain, std::string& to) {
        for (const char c : plain) to += c == ' ' || c == '-' ? '.' : c;
      },
      [](unsigned code, std::string& to) { controls::append_escape(code, to); });
}

std::string marked(std::string_view text, MorphRole role) {
  std::string out;
  out.reserve(text.size() + 2);
  if (role == MorphRole::suffix) out += '-';
  append_column_text(text, out);
  if (role == MorphRole::prefix) out += '-';
  return out;
}

// A reading's morphs, or their glosses, as one column: joined with '+',
// which neither Toolbox nor FLEx reads as a break.
std::string joined_column(const GlossReading& reading, bool gloss) {
  // Reserved once (escapes aside): a morph may be as long as the line, and
  // a string left to double would hold twice its bytes.
  std::size_t bytes = reading.morphs.size();
  for (const GlossMorph& morph : reading.morphs) bytes += (gloss ? morph.gloss : morph.text).size();
  std::string out;
  out.reserve(bytes);
  for (std::size_t i = 0; i < reading.morphs.size(); ++i) {
    if (i > 0) out += '+';
    append_column_text(gloss ? reading.morphs[i].gloss : reading.morphs[i].text, out);
  }
  return out;
}

// The cells of one unit: a morph each for a word with one reading, the
// alternatives as one cell otherwise, "{u+t+ɑŋ}" over
// "{INV+see+3>1/INV+see+2>1}": no space and no inner hyphen, so that \mb
// and \ge have one part each for the word.
std::vector<Cell> cells_of(const Unit& unit) {
  if (unit.word == nullptr) return {};
  const GlossToken& word = *unit.word;
  std::vector<Cell> cells;
  const auto add_morphs = [&](const GlossReading& reading) {
    cells.reserve(reading.morphs.size());
    for (const GlossMorph& morph : reading.morphs)
      cells.push_back({marked(morph.text, morph.role), marked(morph.gloss, morph.role)});
  };
  // One reading, the common case: its morphs, with no alternatives to weigh.
  if (word.readings.size() == 1 && word.readings_left_out == 0) {
    add_morphs(word.readings.front());
    return cells;
  }
  Alternatives alternatives = alternatives_of(word, joined_column);
  if (!alternatives.single() || word.readings.empty()) {
    // Each text taken over, not copied: a word may be as long as the line.
    Cell& cell = cells.emplace_back();
    cell.morph = joined_alternatives(std::move(alternatives.morphs), "{", "/", "}");
    alternatives.morphs = {};
    cell.gloss = joined_alternatives(std::move(alternatives.glosses), "{", "/", "}");
    // The count of readings left out, "+2 more", is one part too.
    std::replace(cell.gloss.begin(), cell.gloss.end(), ' ', '.');
    return cells;
  }
  alternatives = {};
  add_morphs(word.readings.front());
  return cells;
}

// The columns a text takes once its control characters are escaped.
std::size_t shown_width(std::string_view text) {
  std::size_t width = display_width_utf8(text);  // a control takes none
  for (std::size_t i = 0; i < text.size(); ++i)
    if (const std::size_t bytes = controls::at(text, i); bytes != 0) {
      width += controls::escape_width(controls::code_of(text, i, bytes));
      i += bytes - 1;
    }
  return width;
}

std::size_t shown_unit_width(const std::vector<GlossToken>& tokens, const Unit& unit) {
  std::size_t width = 0;
  for (std::size_t i = unit.first; i <= unit.last; ++i) width += shown_width(tokens[i].text);
  return width;
}

// Tokens first..last as written, their control characters escaped.
std::string shown_unit_text(const std::vector<GlossToken>& tokens, const Unit& unit) {
  std::string text;
  text.reserve(unit_bytes(tokens, unit));
  for (std::size_t i = unit.first; i <= unit.last; ++i)
    append_controls_escaped(tokens[i].text, text);
  return text;
}

// One row written a piece at a time, padded with spaces to the column each
// piece starts at; a piece with nothing in it adds nothing, so that no row
// ends in spaces.
class Row {
 public:
  Row(GlossOutput& out, std::string_view marker) : out_(out) {
    out_.put(marker);
    width_ = marker.size();
  }
  void put(std::string_view text, std::size_t column) {
    if (text.empty()) return;
    column += marker_width;
    const std::size_t spaces = column > width_ ? column - width_ : 1;
    padding_.assign(spaces, ' ');
    out_.put(padding_);
    out_.put(text);
    width_ += spaces + display_width_utf8(text);
  }
  ~Row() { out_.put("\n"); }

  static constexpr std::size_t marker_width = 4;  // "\tx " and the like

 private:
  GlossOutput& out_;
  std::size_t width_ = 0;
  std::string padding_;
};

}  // namespace

void toolbox_begin(GlossOutput& out) {
  // The header line Toolbox opens a file with, naming its database type:
  // a text, in UTF-8.
  out.put("\\_sh v3.0  400  Text\n");
}

void toolbox_line(const GlossLine& line, GlossOutput& out) {
  if (!line.continued) {
    out.put("\\ref ");
    out.put(std::to_string(line.number));
    out.put("\n");
  }
  if (!line.tokens.empty()) {
    // Where each unit and each of its cells start, in columns after the
    // marker. The texts of small units are kept for the rows; a large one's
    // are made again, so that a line never holds its rows twice.
    constexpr std::size_t kept_bytes = 4096;
    const std::vector<Unit> units = units_of(line.tokens);
    std::vector<std::string> texts(units.size());
    std::vector<std::vector<Cell>> cells(units.size());
    std::vector<std::size_t> unit_starts, cell_starts;
    std::size_t column = 0;
    for (std::size_t u = 0; u < units.size(); ++u) {
      unit_starts.push_back(column);
      std::size_t end = column + shown_unit_width(line.tokens, units[u]);
      if (unit_bytes(line.tokens, units[u]) <= kept_bytes)
        texts[u] = shown_unit_text(line.tokens, units[u]);
      std::size_t start = column;
      std::vector<Cell> unit_cells = cells_of(units[u]);
      std::size_t bytes = 0;
      for (const Cell& cell : unit_cells) {
        cell_starts.push_back(start);
        start += std::max(display_width_utf8(cell.morph), display_width_utf8(cell.gloss)) + 1;
        end = std::max(end, start - 1);
        bytes += cell.morph.size() + cell.gloss.size();
      }
      if (bytes <= kept_bytes) cells[u] = std::move(unit_cells);
      column = end + 1;
    }
    std::string made_text;
    std::vector<Cell> made_cells;
    const auto text_of = [&](std::size_t u) -> const std::string& {
      if (!texts[u].empty()) return texts[u];
      made_text = {};
      made_text = shown_unit_text(line.tokens, units[u]);
      return made_text;
    };
    const auto cells_at = [&](std::size_t u) -> const std::vector<Cell>& {
      if (!cells[u].empty() || units[u].word == nullptr) return cells[u];
      made_cells = {};  // freed before the next are made
      made_cells = cells_of(units[u]);
      return made_cells;
    };
    {
      Row row(out, "\\tx");
      for (std::size_t u = 0; u < units.size(); ++u) row.put(text_of(u), unit_starts[u]);
      made_text = {};
    }
    for (const bool gloss : {false, true}) {
      Row row(out, gloss ? "\\ge" : "\\mb");
      std::size_t c = 0;
      for (std::size_t u = 0; u < units.size(); ++u)
        for (const Cell& cell : cells_at(u))
          row.put(gloss ? cell.gloss : cell.morph, cell_starts[c++]);
    }
  }
  if (line.continues) return;
  if (line.translation) {
    // Written a piece at a time: a translation may be as long as a line,
    // and its escapes longer.
    out.put(line.translation->empty() ? "\\ft" : "\\ft ");
    std::string piece;
    controls::for_each_piece(*line.translation, 4096, [&](std::string_view text) {
      piece.clear();
      append_controls_escaped(text, piece);
      out.put(piece);
    });
    out.put("\n");
  }
  out.put("\n");
}

}  // namespace tarnel::formats
