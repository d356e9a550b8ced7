// gb4e and expex examples: one example for each line of text, with the
// words as written, their morphs and their glosses aligned, and the free
// translation under them.
#include <string>
#include <string_view>
#include <vector>

#include "lib/formats/renderers.h"
#include "lib/formats/units.h"

namespace tarnel::formats {
namespace {

// The text as LaTeX typesets it: its special characters escaped, and
// brackets braced so that none is read as an optional argument after \\.
// expex also ends its lines with //, so every slash is braced there.
std::string escaped(std::string_view text, GlossFormat format) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '#':
      case '$':
      case '%':
      case '&':
      case '_':
        out += '\\';
        out += c;
        break;
      case '{':  // \{ cannot start an expex item
        out += "\\textbraceleft{}";
        break;
      case '}':
        out += "\\textbraceright{}";
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '[':
        out += "{[}";
        break;
      case ']':
        out += "{]}";
        break;
      case '/':
        out += format == GlossFormat::expex ? "{/}" : "/";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Alternatives as one aligned item: "{INV-see-3>1 / INV-see-2>1}".
std::string item(const std::vector<std::string>& alternatives, GlossFormat format) {
  std::vector<std::string> items;
  items.reserve(alternatives.size());
  for (const std::string& alternative : alternatives) items.push_back(escaped(alternative, format));
  std::string joined = joined_alternatives(items, "{", " / ", "}");
  // An item with a space in it (a stem of the list may have one) stays one,
  // and one with a command in it is braced, as expex reads an item's start.
  if (joined.front() != '{' && joined.find_first_of(" \\") != std::string::npos)
    joined = "{" + joined + "}";
  return joined;
}

struct Rows {
  std::string words, morphs, glosses;
};

Rows rows_of(const std::vector<GlossToken>& tokens, GlossFormat format) {
  Rows rows;
  for (const Unit& unit : units_of(tokens)) {
    if (!rows.words.empty()) {
      rows.words += ' ';
      rows.morphs += ' ';
      rows.glosses += ' ';
    }
    rows.words += item({unit_text(tokens, unit)}, format);
    if (unit.word == nullptr) {
      rows.morphs += "{}";
      rows.glosses += "{}";
      continue;
    }
    const Alternatives alternatives = alternatives_of(*unit.word);
    rows.morphs += item(alternatives.morphs, format);
    rows.glosses += item(alternatives.glosses, format);
  }
  return rows;
}

std::string quoted(std::string_view translation, GlossFormat format) {
  return "\u2018" + escaped(translation, format) + "\u2019";
}

}  // namespace

void latex_begin(GlossFormat format, GlossOutput& out) {
  const bool gb4e = format == GlossFormat::gb4e;
  out.put(gb4e ? "% Glossed examples for gb4e (or langsci-gb4e), one a line of text.\n"
               : "% Glossed examples for expex, one a line of text.\n");
  out.put(
      "% UTF-8 with IPA letters: compile with XeLaTeX or LuaLaTeX and a font\n"
      "% that has them, as with this preamble:\n"
      "%   \\usepackage{fontspec}\n"
      "%   \\setmainfont{DejaVu Serif}\n");
  out.put(gb4e ? "%   \\usepackage{gb4e}\n" : "%   \\usepackage{expex}\n");
}

void latex_line(GlossFormat format, const GlossLine& line, GlossOutput& out) {
  const bool gb4e = format == GlossFormat::gb4e;
  if (!line.continued) {
    if (gb4e) out.put("\\begin{exe}\n");
    out.put("\\ex % line ");
    out.put(std::to_string(line.number));
    out.put("\n");
  }
  const bool glossed = !line.tokens.empty();
  const bool translated = !line.continues && line.translation.has_value();
  if (glossed) {
    const Rows rows = rows_of(line.tokens, format);
    if (gb4e) {
      for (std::string_view piece :
           {std::string_view("\\glll "), std::string_view(rows.words), std::string_view("\\\\\n"),
            std::string_view("      "), std::string_view(rows.morphs), std::string_view("\\\\\n"),
            std::string_view("      "), std::string_view(rows.glosses), std::string_view("\\\\\n")})
        out.put(piece);
    } else {
      for (std::string_view piece : {std::string_view("\\begingl\n\\gla "),
                                     std::string_view(rows.words), std::string_view("//\n\\glb "),
                                     std::string_view(rows.morphs), std::string_view("//\n\\glc "),
                                     std::string_view(rows.glosses), std::string_view("//\n")})
        out.put(piece);
    }
  }
  if (translated) {
    if (!gb4e && !glossed) out.put("\\begingl\n");
    out.put(gb4e ? "\\glt " : "\\glft ");
    out.put(quoted(*line.translation, format));
    out.put(gb4e ? "\n" : "//\n");
  }
  if (!gb4e && (glossed || translated)) out.put("\\endgl\n");
  if (line.continues) return;
  out.put(gb4e ? "\\end{exe}\n\n" : "\\xe\n\n");
}

}  // namespace tarnel::formats
