// FLExText: the interlinear XML that FLEx imports (Import > Interlinear)
// and ELAN reads. The whole text is one interlinear-text of one
// paragraph; each line of text is a phrase, with its words, numbers and
// punctuation. A word whose readings all share one morph breakdown and
// one gloss carries them as morphemes marked analysisStatus="guess", for
// the documenter to approve inside FLEx; any other word carries only its
// text, because a FLExText word holds one analysis and choosing it is what
// --readings is for.
//
// Every text is written as XML character data: & < > and " escaped, and
// control characters, which XML 1.0 cannot hold (most of them not even as
// character references), written visibly as the interlinear output shows
// them: "\t", "\x1B", "\u0085".
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lib/src/glossing/format_renderers.h"
#include "lib/src/text/interlinear.h"

namespace tarnel::formats {
namespace {

constexpr std::size_t piece_bytes = std::size_t{1} << 14;
constexpr std::string_view zero_morph = "\u00D8";

// Appends `text` (valid UTF-8) escaped for XML character data or an
// attribute value in double quotes.
void append_escaped(std::string_view text, std::string& out) {
  std::string shown;
  const std::string_view* source = &text;
  std::string_view controls_free;
  if (append_controls_escaped(text, shown)) {
    controls_free = shown;
    source = &controls_free;
  }
  for (const char c : *source) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

// Puts `text` escaped a piece at a time, so that a text as long as a line
// is never held escaped in one string. Pieces end before a UTF-8 lead byte,
// never inside a character.
void put_escaped(std::string_view text, GlossOutput& out) {
  std::string piece;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.size(), at + piece_bytes);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    piece.clear();
    append_escaped(text.substr(at, end - at), piece);
    out.put(piece);
    at = end;
  }
}

void put_item(std::string_view indent, std::string_view type, std::string_view language,
              std::string_view text, GlossOutput& out) {
  out.put(indent);
  out.put("<item type=\"");
  out.put(type);
  out.put("\" lang=\"");
  out.put(language);  // checked: letters, digits and hyphens
  out.put("\">");
  put_escaped(text, out);
  out.put("</item>\n");
}

bool same_analysis(const GlossReading& a, const GlossReading& b) {
  return std::equal(a.morphs.begin(), a.morphs.end(), b.morphs.begin(), b.morphs.end(),
                    [](const GlossMorph& x, const GlossMorph& y) {
                      return x.role == y.role && x.text == y.text && x.gloss == y.gloss;
                    });
}

std::string_view type_of(MorphRole role) {
  switch (role) {
    case MorphRole::prefix:
      return "prefix";
    case MorphRole::suffix:
      return "suffix";
    case MorphRole::stem:
      break;
  }
  return "stem";
}

// The morphs' texts as they stand in the word: a reading of the word in
// lower case has its morphs in lower case, while the word may start with a
// capital. The zero suffix "\u00D8" stands nowhere in the word.
std::vector<std::string_view> texts_in_word(const GlossReading& reading, std::string_view word) {
  std::vector<std::string_view> texts;
  texts.reserve(reading.morphs.size());
  for (const GlossMorph& morph : reading.morphs) texts.emplace_back(morph.text);
  if (!reading.lowered) return texts;
  std::size_t bytes = 0;
  for (const GlossMorph& morph : reading.morphs)
    if (morph.text != zero_morph) bytes += morph.text.size();
  if (bytes != word.size()) return texts;  // lowering changed the length: kept lowered
  std::size_t at = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == zero_morph) continue;
    texts[i] = word.substr(at, texts[i].size());
    at += texts[i].size();
  }
  return texts;
}

}  // namespace

bool flextext_decided(const GlossToken& word) {
  if (word.kind != TokenKind::word || word.readings.empty() || word.readings_left_out > 0)
    return false;
  const GlossReading& first = word.readings.front();
  return std::all_of(word.readings.begin() + 1, word.readings.end(),
                     [&](const GlossReading& reading) { return same_analysis(first, reading); });
}

void flextext_begin(GlossOutput& out) {
  out.put(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- Glossed text in FLExText, for FLEx (File > Import > Interlinear (FLExText))\n"
      "     and ELAN. Each line of text is a phrase. A word whose readings share one\n"
      "     morph breakdown and one gloss carries its morphs as a guess\n"
      "     (analysisStatus=\"guess\") for FLEx to approve; any other word carries only\n"
      "     its text, for a readings TSV to decide (the comment at the end counts\n"
      "     them). Control characters are written \\t, \\x1B, \\u0085. -->\n"
      "<document version=\"2\">\n"
      "  <interlinear-text>\n"
      "    <paragraphs>\n"
      "      <paragraph>\n"
      "        <phrases>\n");
}

std::size_t flextext_line(const GlossLine& line, const GlossOptions& options, GlossOutput& out) {
  const std::string_view vernacular = options.language;
  const std::string_view analysis = options.gloss_language;
  if (!line.continued) {
    out.put("          <phrase>\n");
    put_item("            ", "txt", vernacular, line.text, out);
    put_item("            ", "segnum", analysis, std::to_string(line.number), out);
    if (line.translation)
      put_item("            ", "gls", options.translation_language, *line.translation, out);
    out.put("            <words>\n");
  }
  std::size_t undecided = 0;
  for (const GlossToken& token : line.tokens) {
    out.put("              <word>\n");
    // A number is a word with nothing to analyse; any other token that is
    // not a word is punctuation (a symbol among it).
    if (token.kind != TokenKind::word) {
      put_item("                ", token.kind == TokenKind::number ? "txt" : "punct", vernacular,
               token.text, out);
      out.put("              </word>\n");
      continue;
    }
    put_item("                ", "txt", vernacular, token.text, out);
    if (!flextext_decided(token)) {
      ++undecided;
      out.put("              </word>\n");
      continue;
    }
    const GlossReading& reading = token.readings.front();
    const std::vector<std::string_view> texts = texts_in_word(reading, token.text);
    out.put("                <morphemes analysisStatus=\"guess\">\n");
    for (std::size_t m = 0; m < reading.morphs.size(); ++m) {
      const GlossMorph& morph = reading.morphs[m];
      out.put("                  <morph type=\"");
      out.put(type_of(morph.role));
      out.put("\">\n");
      constexpr std::string_view indent = "                    ";
      put_item(indent, "txt", vernacular, texts[m], out);
      // The stem's citation form is the stem of the list; an affix, and a
      // stem known only as one of a set, are cited as they stand.
      const bool listed_stem = morph.role == MorphRole::stem && reading.listed;
      put_item(indent, "cf", vernacular, listed_stem ? reading.stem : morph.text, out);
      put_item(indent, "gls", analysis, morph.gloss, out);
      out.put("                  </morph>\n");
    }
    out.put("                </morphemes>\n");
    out.put("              </word>\n");
  }
  if (!line.continues) {
    out.put("            </words>\n");
    out.put("          </phrase>\n");
  }
  return undecided;
}

void flextext_end(const GlossOptions& options, std::size_t undecided, GlossOutput& out) {
  out.put(
      "        </phrases>\n"
      "      </paragraph>\n"
      "    </paragraphs>\n"
      "    <languages>\n");
  const auto put_language = [&](std::string_view code, bool vernacular) {
    out.put("      <language lang=\"");
    out.put(code);
    out.put(vernacular ? "\" vernacular=\"true\"/>\n" : "\"/>\n");
  };
  put_language(options.language, true);
  put_language(options.gloss_language, false);
  if (options.translation_language != options.gloss_language &&
      options.translation_language != options.language)
    put_language(options.translation_language, false);
  out.put("    </languages>\n  </interlinear-text>\n</document>\n<!-- ");
  out.put(std::to_string(undecided));
  out.put(undecided == 1 ? " word" : " words");
  // Not "--readings": a comment cannot hold two hyphens in a row.
  out.put(" left for a readings TSV to decide -->\n");
}

}  // namespace tarnel::formats
