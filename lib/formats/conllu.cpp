// CoNLL-U: a sentence for each line of text, every token on a row of ten
// TAB-separated columns. A word's FEATS are what all its readings share,
// its MISC the alternatives; HEAD, DEPREL and DEPS are left to annotators.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lib/formats/renderers.h"
#include "lib/formats/units.h"

namespace tarnel::formats {
namespace {

// A MISC value: "|" separates attributes, and a TAB or LF would break the
// row, so they are written \p, \t and \n, and a backslash \\.
std::string misc_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '|':
        out += "\\p";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The value every reading has for `value`, or nothing.
template <typename Value>
std::optional<std::string> shared(const GlossToken& word, Value value) {
  if (word.readings.empty() || word.readings_left_out > 0) return std::nullopt;
  const std::string first = value(word.readings.front());
  for (const GlossReading& reading : word.readings)
    if (value(reading) != first) return std::nullopt;
  return first;
}

std::string lemma_of(const GlossToken& token) {
  if (token.kind != TokenKind::word) return token.text;
  const auto stem = shared(token, [](const GlossReading& r) {
    return r.listed ? r.stem : std::string("\t");  // no lemma from a set of stems
  });
  return stem && *stem != "\t" && !stem->empty() ? *stem : "_";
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
std::string feats_of(const GlossToken& token) {
  if (token.kind != TokenKind::word) return "_";
  std::vector<std::string> feats;
  if (const auto patient =
          shared(token, [](const GlossReading& r) { return std::to_string(r.patient_person); }))
    feats.push_back("Person[obj]=" + *patient);
  if (const auto agent =
          shared(token, [](const GlossReading& r) { return std::to_string(r.agent_person); }))
    feats.push_back("Person[subj]=" + *agent);
  if (shared(token, [](const GlossReading& r) { return std::string(r.inverse ? "Inv" : ""); }) ==
      std::optional<std::string>("Inv"))
    feats.emplace_back("Voice=Inv");
  std::string joined;
  for (const std::string& feat : feats) {
    if (!joined.empty()) joined += '|';
    joined += feat;
  }
  return joined.empty() ? "_" : joined;
}

std::string misc_of(const GlossToken& token, bool space_after) {
  std::vector<std::string> misc;
  if (token.kind == TokenKind::word && (!token.readings.empty() || token.readings_left_out > 0)) {
    std::vector<std::string> meanings;
    for (const GlossReading& reading : token.readings)
      if (!reading.meaning.empty() &&
          std::find(meanings.begin(), meanings.end(), reading.meaning) == meanings.end())
        meanings.push_back(reading.meaning);
    if (!meanings.empty())
      misc.push_back("Gloss=" + misc_value(joined_alternatives(meanings, "", " / ", "")));
    const Alternatives alternatives = alternatives_of(token);
    misc.push_back("MGloss=" +
                   misc_value(joined_alternatives(alternatives.glosses, "", " / ", "")));
    misc.push_back("MSeg=" + misc_value(joined_alternatives(alternatives.morphs, "", " / ", "")));
  }
  if (!space_after) misc.emplace_back("SpaceAfter=No");
  std::string joined;
  for (const std::string& item : misc) {
    if (!joined.empty()) joined += '|';
    joined += item;
  }
  return joined.empty() ? "_" : joined;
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
    out.put(text_of_tokens(line.text));
    out.put("\n");
    if (line.translation) {
      out.put("# text_");
      out.put(options.translation_language);
      out.put(" = ");
      out.put(*line.translation);
      out.put("\n");
    }
  }
  std::string row;
  for (std::size_t i = 0; i < line.tokens.size(); ++i) {
    const GlossToken& token = line.tokens[i];
    const bool last = !line.continues && i + 1 == line.tokens.size();
    row = std::to_string(tokens_before + i + 1);
    for (const std::string& field :
         {token.text, lemma_of(token), std::string(upos_of(token)), std::string("_"),
          feats_of(token), std::string("_"), std::string("_"), std::string("_"),
          misc_of(token, token.space_after || last)}) {
      row += '\t';
      row += field;
    }
    row += '\n';
    out.put(row);
  }
  if (!line.continues) out.put("\n");
}

}  // namespace tarnel::formats
