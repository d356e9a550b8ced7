// gb4e and expex examples: one example for each line of text, with the
// words as written, their morphs and their glosses aligned, and the free
// translation under them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "lib/src/glossing/format_renderers.h"
#include "lib/src/glossing/format_units.h"
#include "lib/src/text/controls.h"

namespace tarnel::formats {
namespace {

// Appends the text as LaTeX typesets it to `out`: its special characters
// escaped, and brackets braced so that none is read as an optional
// argument after \\. expex also ends its lines with //, so every slash is
// braced there.
void append_plain(std::string_view text, GlossFormat format, std::string& out) {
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
}

// The same with each control character written as its visible escape,
// typeset ("\textbackslash{}x1B"): raw, XeLaTeX stops at it ("Text line
// contains an invalid character") or a terminal showing the file obeys it.
void append_escaped(std::string_view text, GlossFormat format, std::string& out) {
  std::string escape;
  controls::append_each(
      text, out, [&](std::string_view plain, std::string& to) { append_plain(plain, format, to); },
      [&](unsigned code, std::string& to) {
        escape.clear();
        controls::append_escape(code, escape);
        append_plain(escape, format, to);
      });
}

// Alternatives as one aligned item, into `out` (cleared first):
// "{INV-see-3>1 / INV-see-2>1}". An item with a space in it (a stem of the
// list may have one) stays one, and one with a command in it is braced, as
// expex reads an item's start.
void make_item(const std::vector<std::string>& alternatives, GlossFormat format, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < alternatives.size(); ++i) {
    if (i > 0) out += " / ";
    append_escaped(alternatives[i], format, out);
  }
  if (alternatives.size() > 1 || out.find_first_of(" \\") != std::string::npos) {
    out.insert(out.begin(), '{');
    out += '}';
  }
}

// The three aligned lines, each written a unit at a time.
void put_rows(const std::vector<GlossToken>& tokens, GlossFormat format,
              const std::array<std::string_view, 3>& starts, std::string_view end,
              GlossOutput& out) {
  const std::vector<Unit> units = units_of(tokens);
  std::vector<Alternatives> alternatives;
  alternatives.reserve(units.size());
  for (const Unit& unit : units)
    alternatives.push_back(unit.word != nullptr ? alternatives_of(*unit.word) : Alternatives{});
  std::string item;
  for (std::size_t row = 0; row < 3; ++row) {
    out.put(starts[row]);
    for (std::size_t u = 0; u < units.size(); ++u) {
      if (u > 0) out.put(" ");
      if (row == 0) {
        item.clear();
        for (std::size_t t = units[u].first; t <= units[u].last; ++t)
          append_escaped(tokens[t].text, format, item);
        if (item.find_first_of(" \\") != std::string::npos) {
          item.insert(item.begin(), '{');
          item += '}';
        }
      } else if (units[u].word == nullptr) {
        item = "{}";
      } else {
        make_item(row == 1 ? alternatives[u].morphs : alternatives[u].glosses, format, item);
      }
      out.put(item);
    }
    out.put(end);
  }
}

// The translation in quotes, escaped and written a piece at a time: its
// escapes may take many times its bytes.
void put_quoted(std::string_view translation, GlossFormat format, GlossOutput& out) {
  out.put("\u2018");
  std::string piece;
  controls::for_each_piece(translation, 4096, [&](std::string_view text) {
    piece.clear();
    append_escaped(text, format, piece);
    out.put(piece);
  });
  out.put("\u2019");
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
    if (line.number == 0) {  // an example of no line of text: a form alone
      out.put("\\ex\n");
    } else {
      out.put("\\ex % line ");
      out.put(std::to_string(line.number));
      out.put("\n");
    }
  }
  const bool glossed = !line.tokens.empty();
  const bool translated = !line.continues && line.translation.has_value();
  if (glossed) {
    if (gb4e) {
      put_rows(line.tokens, format, {"\\glll ", "      ", "      "}, "\\\\\n", out);
    } else {
      out.put("\\begingl\n");
      put_rows(line.tokens, format, {"\\gla ", "\\glb ", "\\glc "}, "//\n", out);
    }
  }
  if (translated && !gb4e && !glossed) {
    // expex stops at a \begingl with no line to gloss (a line that is only
    // a translation, or the last part of a long one): the translation is
    // then the example's text.
    put_quoted(*line.translation, format, out);
    out.put("\n");
  } else if (translated) {
    out.put(gb4e ? "\\glt " : "\\glft ");
    put_quoted(*line.translation, format, out);
    out.put(gb4e ? "\n" : "//\n");
  }
  if (!gb4e && glossed) out.put("\\endgl\n");
  if (line.continues) return;
  out.put(gb4e ? "\\end{exe}\n\n" : "\\xe\n\n");
}

}  // namespace tarnel::formats
