// CoNLL-U: a sentence for each line of text, every token on a row of ten
// TAB-separated columns. A word's FEATS are what all its readings share,
// its MISC the alternatives; HEAD, DEPREL and DEPS are left to annotators.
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

// A MISC value, appended: "|" separates attributes, and a TAB or LF would
// break the row, so they are written \p, \t and \n, a backslash \\ and any
// other control character its escape (\x1B, \u0085).
void append_misc_value(std::string_view text, std::string& out) {
  controls::append_each(
      text, out,
      [](std::string_view plain, std::string& to) {
        for (const char c : plain) {
          if (c == '|') {
            to += "\\p";
          } else if (c == '\\') {
            to += "\\\\";
          } else {
            to += c;
          }
        }
      },
      [](unsigned code, std::string& to) { controls::append_escape(code, to); });
}

// FORM, LEMMA and the comments' texts: each control character written as
// its escape (\r, \x1B, \u0085), so that a token stays on its row and a
// comment on its line; "# text" is escaped the same way, so that the
// tokens still rebuild it.
void put_escaped(std::string_view text, GlossOutput& out) {
  std::string piece;
  controls::for_each_piece(text, 4096, [&](std::string_view part) {
    if (!controls::any(part)) {
      out.put(part);
      return;
    }
    piece.clear();
    append_controls_escaped(part, piece);
    out.put(piece);
  });
}

// Whether every reading of the word has the same `member` (the readings
// left out unknown, so not).
template <typename Member>
bool all_share(const GlossToken& word, Member member) {
  if (word.readings.empty() || word.readings_left_out > 0) return false;
  const auto& first = word.readings.front().*member;
  return std::all_of(word.readings.begin(), word.readings.end(),
                     [&](const GlossReading& r) { return r.*member == first; });
}

std::string_view lemma_of(const GlossToken& token) {
  if (token.kind != TokenKind::word) return token.text;
  // A lemma only from the stem list, never from a set of stems.
  const bool listed = all_share(token, &GlossReading::listed) && token.readings.front().listed;
  if (!listed || !all_share(token, &GlossReading::stem) || token.readings.front().stem.empty())
    return "_";
  return token.readings.front().stem;
}

std::string_view upos_of(const GlossToken& token) {
  switch (token.kind) {
    case TokenKind::word:
      return token.readings.empty() && token.readings_left_out == 0 ? "X" : "VERB";
    case TokenKind::number:
      return "NUM";
    case TokenKind::punctuation:
      return "PUNCT";
    case TokenKind::symbol:
      return "SYM";
  }
  return "X";
}

// Sorted by name, case aside: Person[obj], Person[subj], Voice.
void append_feats(const GlossToken& token, std::string& out) {
  const std::size_t start = out.size();
  const auto add = [&](std::string_view name, std::string_view value) {
    if (out.size() > start) out += '|';
    out += name;
    out += '=';
    out += value;
  };
  if (token.kind == TokenKind::word) {
    if (all_share(token, &GlossReading::patient_person))
      add("Person[obj]", std::to_string(token.readings.front().patient_person));
    if (all_share(token, &GlossReading::agent_person))
      add("Person[subj]", std::to_string(token.readings.front().agent_person));
    if (all_share(token, &GlossReading::inverse) && token.readings.front().inverse)
      add("Voice", "Inv");
  }
  if (out.size() == start) out += '_';
}

// MISC is made in `row` and let out to `out` whenever it grows large, so
// that the morphs of a word at the line limit are never held twice.
class Misc {
 public:
  Misc(std::string& row, GlossOutput& out) : row_(row), out_(out) {}

  void item(std::string_view name) {
    if (any_) row_ += '|';
    any_ = true;
    row_ += name;
    row_ += '=';
  }
  void alternatives(std::string_view name, const std::vector<std::string>& items) {
    item(name);
    // A value is escaped a piece at a time, the row let out between
    // pieces, so that the row never holds much of a long one.
    constexpr std::size_t piece = std::size_t{1} << 14;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) row_ += " / ";
      const std::string_view value = items[i];
      for (std::size_t at = 0; at < value.size(); at += piece) {
        append_misc_value(value.substr(at, piece), row_);
        if (row_.size() > (std::size_t{1} << 16)) {
          out_.put(row_);
          row_.clear();
        }
      }
    }
  }
  void end() {
    if (!any_) row_ += '_';
  }

 private:
  std::string& row_;
  GlossOutput& out_;
  bool any_ = false;
};

void append_misc(const GlossToken& token, bool space_after, std::string& row, GlossOutput& out) {
  Misc misc(row, out);
  if (token.kind == TokenKind::word && (!token.readings.empty() || token.readings_left_out > 0)) {
    std::vector<std::string> meanings;
    for (const GlossReading& reading : token.readings)
      if (!reading.meaning.empty() &&
          std::find(meanings.begin(), meanings.end(), reading.meaning) == meanings.end())
        meanings.push_back(reading.meaning);
    if (!meanings.empty()) misc.alternatives("Gloss", meanings);
    Alternatives alternatives = alternatives_of(token);
    misc.alternatives("MGloss", alternatives.glosses);
    alternatives.glosses = {};
    misc.alternatives("MSeg", alternatives.morphs);
  }
  if (!space_after) {
    misc.item("SpaceAfter");
    row += "No";
  }
  misc.end();
}

}  // namespace

void conllu_begin(GlossOutput& out) {
  out.put(
      "# Glossed text in CoNLL-U, a sentence a line. FEATS: what every\n"
      "# reading of a word shares. MISC: its morphs (MSeg), their gloss\n"
      "# (MGloss), its meaning (Gloss), alternatives joined with \" / \".\n"
      "# HEAD, DEPREL and DEPS are left for annotation.\n");
}

void conllu_line(const GlossLine& line, const GlossOptions& options, std::size_t tokens_before,
                 GlossOutput& out) {
  if (!line.continued) {
    out.put("# sent_id = ");
    out.put(std::to_string(line.number));
    out.put("\n# text = ");
    // Made and written a piece at a time: the line may be 1 MiB.
    TokenText state;
    std::string piece;
    controls::for_each_piece(line.text, 4096, [&](std::string_view part) {
      piece.clear();
      append_text_of_tokens(part, state, piece);
      put_escaped(piece, out);
    });
    out.put("\n");
    if (line.translation) {
      out.put("# text_");
      out.put(options.translation_language);
      out.put(" = ");
      put_escaped(*line.translation, out);
      out.put("\n");
    }
  }
  std::string row;
  for (std::size_t i = 0; i < line.tokens.size(); ++i) {
    const GlossToken& token = line.tokens[i];
    const bool last = !line.continues && i + 1 == line.tokens.size();
    row = std::to_string(tokens_before + i + 1);
    row += '\t';
    out.put(row);
    put_escaped(token.text, out);
    out.put("\t");
    put_escaped(lemma_of(token), out);
    row = '\t';
    row += upos_of(token);
    row += "\t_\t";
    append_feats(token, row);
    row += "\t_\t_\t_\t";
    append_misc(token, token.space_after || last, row, out);
    row += '\n';
    out.put(row);
  }
  if (!line.continues) out.put("\n");
}

}  // namespace tarnel::formats
