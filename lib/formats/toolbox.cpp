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

#include "lib/formats/renderers.h"
#include "lib/formats/units.h"

namespace tarnel::formats {
namespace {

struct Cell {
  std::string morph, gloss;
};

std::string marked(std::string_view text, MorphRole role) {
  std::string out;
  if (role == MorphRole::suffix) out += '-';
  out += text;
  if (role == MorphRole::prefix) out += '-';
  return out;
}

// The cells of one unit: a morph each for a word with one reading, the
// alternatives as one cell otherwise.
std::vector<Cell> cells_of(const Unit& unit) {
  if (unit.word == nullptr) return {};
  const Alternatives alternatives = alternatives_of(*unit.word);
  if (!alternatives.single() || unit.word->readings.empty())
    return {{joined_alternatives(alternatives.morphs, "{", " / ", "}"),
             joined_alternatives(alternatives.glosses, "{", " / ", "}")}};
  std::vector<Cell> cells;
  for (const GlossMorph& morph : unit.word->readings.front().morphs)
    cells.push_back({marked(morph.text, morph.role), marked(morph.gloss, morph.role)});
  return cells;
}

// Pads `row`, `width` columns wide, with spaces to `column` columns.
void pad_to(std::string& row, std::size_t& width, std::size_t column) {
  if (width >= column) return;
  row.append(column - width, ' ');
  width = column;
}

void put_row(GlossOutput& out, std::string_view marker, std::string& row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  out.put(marker);
  if (!row.empty()) {
    out.put(" ");
    out.put(row);
  }
  out.put("\n");
}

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
    std::string text, morphs, glosses;
    std::size_t text_width = 0, morphs_width = 0, glosses_width = 0;
    std::size_t column = 0;  // where the next unit starts
    for (const Unit& unit : units_of(line.tokens)) {
      pad_to(text, text_width, column);
      pad_to(morphs, morphs_width, column);
      pad_to(glosses, glosses_width, column);
      const std::string written = unit_text(line.tokens, unit);
      text += written;
      text_width += display_width(written);
      std::size_t start = column;
      for (const Cell& cell : cells_of(unit)) {
        pad_to(morphs, morphs_width, start);
        pad_to(glosses, glosses_width, start);
        morphs += cell.morph;
        morphs_width += display_width(cell.morph);
        glosses += cell.gloss;
        glosses_width += display_width(cell.gloss);
        start = std::max(morphs_width, glosses_width) + 1;
      }
      column = std::max({text_width, morphs_width, glosses_width}) + 1;
    }
    put_row(out, "\\tx", text);
    put_row(out, "\\mb", morphs);
    put_row(out, "\\ge", glosses);
  }
  if (line.continues) return;
  if (line.translation) {
    std::string translation = *line.translation;
    put_row(out, "\\ft", translation);
  }
  out.put("\n");
}

}  // namespace tarnel::formats
