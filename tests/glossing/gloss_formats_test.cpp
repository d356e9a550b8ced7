// The library's model of a glossed line and its renderers, used directly as
// the other faces use them: names, tokens between words, alternatives, the
// bound on readings, and a line in parts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tarnel/gloss_formats.hpp>
#include <vector>

namespace tarnel {
namespace {

GlossReading reading(std::vector<GlossMorph> morphs, int agent, int patient, bool inverse,
                     std::string stem = "ta", std::string meaning = "see") {
  GlossReading r;
  r.morphs = std::move(morphs);
  r.stem = std::move(stem);
  r.listed = true;
  r.meaning = std::move(meaning);
  r.agent_person = agent;
  r.patient_person = patient;
  r.inverse = inverse;
  return r;
}

GlossToken word(std::string text, std::vector<GlossReading> readings, bool space_after = true) {
  GlossToken token;
  token.text = std::move(text);
  token.readings = std::move(readings);
  token.space_after = space_after;
  return token;
}

// "Utɑŋ!" read as INV-see-3>1 or INV-see-2>1.
GlossLine utang_line() {
  const std::vector<GlossMorph> morphs = {{MorphRole::prefix, "u", "INV"},
                                          {MorphRole::stem, "t", "see"},
                                          {MorphRole::suffix, "\u0251\u014B", "3>1"}};
  std::vector<GlossMorph> second = morphs;
  second[2].gloss = "2>1";
  GlossLine line;
  line.number = 4;
  line.text = "Ut\u0251\u014B!";
  line.tokens.push_back(
      word("Ut\u0251\u014B", {reading(morphs, 3, 1, true), reading(second, 2, 1, true)}, false));
  append_tokens_between_words("!", line.tokens);
  return line;
}

TEST(GlossFormats, NamesBothWays) {
  for (GlossFormat format : {GlossFormat::interlinear, GlossFormat::tsv, GlossFormat::gb4e,
                             GlossFormat::expex, GlossFormat::toolbox, GlossFormat::conllu})
    EXPECT_EQ(gloss_format_from_name(gloss_format_name(format)), format);
  EXPECT_FALSE(gloss_format_from_name("latex"));
  EXPECT_FALSE(gloss_format_from_name("GB4E"));
  EXPECT_THROW(GlossRenderer{GlossFormat::interlinear}, std::invalid_argument);
  EXPECT_THROW((GlossRenderer{GlossFormat::conllu, {"e n"}}), std::invalid_argument);
  EXPECT_TRUE(valid_translation_language("pt-BR"));
  EXPECT_FALSE(valid_translation_language("1en"));
}

TEST(GlossFormats, TokensBetweenWords) {
  struct Case {
    std::string gap;
    std::vector<std::string> texts;
    std::vector<TokenKind> kinds;
    std::vector<bool> spaces;
  };
  const std::vector<Case> cases = {
      {" 42. ", {"42", "."}, {TokenKind::number, TokenKind::punctuation}, {false, true}},
      {"\u00AB", {"\u00AB"}, {TokenKind::punctuation}, {false}},
      {"3.5\u00A0\u20AC",
       {"3", ".", "5", "\u20AC"},
       {TokenKind::number, TokenKind::punctuation, TokenKind::number, TokenKind::symbol},
       {false, false, true, false}},
      {"\t", {}, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<GlossToken> tokens;
    append_tokens_between_words(c.gap, tokens);
    ASSERT_EQ(tokens.size(), c.texts.size()) << c.gap;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(tokens[i].text, c.texts[i]) << c.gap;
      EXPECT_EQ(tokens[i].kind, c.kinds[i]) << c.gap;
      EXPECT_EQ(tokens[i].space_after, c.spaces[i]) << c.gap;
    }
  }
  EXPECT_EQ(text_of_tokens("  Ut\u0251\u014B,\t kun!  "), "Ut\u0251\u014B, kun!");
}

TEST(GlossFormats, AlternativesAreOneUnitInEveryFormat) {
  const GlossLine line = utang_line();
  EXPECT_EQ(render_gloss_line(GlossFormat::gb4e, line),
            "\\begin{exe}\n\\ex % line 4\n\\glll Ut\u0251\u014B!\\\\\n      u-t-\u0251\u014B\\\\\n"
            "      {INV-see-3>1 / INV-see-2>1}\\\\\n\\end{exe}\n\n");
  // Toolbox reads a space as a column break and a hyphen as a morph
  // break: the alternatives are one part of each line.
  EXPECT_EQ(render_gloss_line(GlossFormat::toolbox, line),
            "\\ref 4\n\\tx Ut\u0251\u014B!\n\\mb u+t+\u0251\u014B\n"
            "\\ge {INV+see+3>1/INV+see+2>1}\n\n");
  EXPECT_EQ(render_gloss_line(GlossFormat::conllu, line),
            "# sent_id = 4\n# text = Ut\u0251\u014B!\n"
            "1\tUt\u0251\u014B\tta\tVERB\t_\tPerson[obj]=1|Voice=Inv\t_\t_\t_\t"
            "Gloss=see|MGloss=INV-see-3>1 / INV-see-2>1|MSeg=u-t-\u0251\u014B|SpaceAfter=No\n"
            "2\t!\t!\tPUNCT\t_\t_\t_\t_\t_\t_\n\n");
}

TEST(GlossFormats, ReadingsPastTheBoundAreCounted) {
  GlossLine line = utang_line();
  line.tokens[0].readings.pop_back();
  line.tokens[0].readings_left_out = 7;
  const std::string gb4e = render_gloss_line(GlossFormat::gb4e, line);
  EXPECT_NE(gb4e.find("{INV-see-3>1 / +7 more}"), std::string::npos) << gb4e;
  // FEATS cannot say what readings it did not see share.
  const std::string conllu = render_gloss_line(GlossFormat::conllu, line);
  EXPECT_NE(conllu.find("\tVERB\t_\t_\t"), std::string::npos) << conllu;
}

TEST(GlossFormats, SpecialCharactersOfEachFormat) {
  GlossLine line = utang_line();
  line.tokens[0].readings = {
      reading({{MorphRole::stem, "a_b", "x|y\\z"}}, 3, 3, false, "a b", "x|y")};
  line.translation = "50% & {more}";
  const std::string gb4e = render_gloss_line(GlossFormat::gb4e, line);
  EXPECT_NE(gb4e.find("{a\\_b}\\\\\n"), std::string::npos) << gb4e;
  EXPECT_NE(gb4e.find("{x|y\\textbackslash{}z}\\\\\n"), std::string::npos) << gb4e;
  EXPECT_NE(gb4e.find("\\glt \u201850\\% \\& \\textbraceleft{}more\\textbraceright{}\u2019\n"),
            std::string::npos)
      << gb4e;
  const std::string conllu = render_gloss_line(GlossFormat::conllu, line);
  EXPECT_NE(conllu.find("\ta b\tVERB\t"), std::string::npos) << conllu;
  EXPECT_NE(conllu.find("Gloss=x\\py|MGloss=x\\py\\\\z|MSeg=a_b"), std::string::npos) << conllu;
  EXPECT_NE(conllu.find("# text_en = 50% & {more}\n"), std::string::npos) << conllu;
}

// Every control character, in a token of the text and in the translation,
// goes out as its escape in each format's own spelling, never raw.
TEST(GlossFormats, ControlCharactersAreEscapedInEveryFormat) {
  struct Control {
    std::string raw, escape;  // the escape without its backslash
  };
  const std::vector<Control> controls = {
      {"\x1B", "x1B"}, {"\x07", "x07"},       {std::string(1, '\0'), "x00"},
      {"\x7F", "x7F"}, {"\xC2\x85", "u0085"}, {"\r", "r"},
      {"\x0C", "x0C"}, {"\xC2\x9B", "u009B"}};
  struct Format {
    GlossFormat format;
    std::string backslash;  // how the format writes the escape's backslash
  };
  const std::vector<Format> formats = {{GlossFormat::gb4e, "\\textbackslash{}"},
                                       {GlossFormat::expex, "\\textbackslash{}"},
                                       {GlossFormat::toolbox, "\\"},
                                       {GlossFormat::conllu, "\\"}};
  for (const Control& control : controls) {
    GlossLine line = utang_line();
    line.text = "Ut\u0251\u014B" + control.raw + "!";
    line.tokens.pop_back();
    append_tokens_between_words(control.raw + "!", line.tokens);
    line.translation = "a" + control.raw + "b";
    for (const Format& format : formats) {
      const std::string out = render_gloss_line(format.format, line, {}, true);
      const std::string name = std::string(gloss_format_name(format.format)) + " " + control.escape;
      for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        const bool c1 =
            byte == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) <= 0x9F;
        const bool allowed = byte == '\n' || (byte == '\t' && format.format == GlossFormat::conllu);
        EXPECT_FALSE(((byte < 0x20 || byte == 0x7F) && !allowed) || c1)
            << name << ": byte " << i << " is raw\n"
            << out;
      }
      const std::string escape = format.backslash + control.escape;
      EXPECT_NE(out.find("a" + escape + "b"), std::string::npos) << name << "\n" << out;
      EXPECT_NE(out.find(escape + "!"), std::string::npos) << name << "\n" << out;
    }
  }
}

// A line of a translation alone (no token) is its own example or record in
// the formats that can hold one; a CoNLL-U sentence needs a token.
TEST(GlossFormats, ATranslationAloneIsItsOwnExample) {
  GlossLine line;
  line.number = 3;
  line.translation = "only this";
  EXPECT_EQ(render_gloss_line(GlossFormat::gb4e, line),
            "\\begin{exe}\n\\ex % line 3\n\\glt \u2018only this\u2019\n\\end{exe}\n\n");
  EXPECT_EQ(render_gloss_line(GlossFormat::expex, line),
            "\\ex % line 3\n\u2018only this\u2019\n\\xe\n\n");
  EXPECT_EQ(render_gloss_line(GlossFormat::toolbox, line), "\\ref 3\n\\ft only this\n\n");
  EXPECT_EQ(render_gloss_line(GlossFormat::conllu, line), "");
}

// Toolbox: a morph's gloss with a hyphen or a space stays one part, and
// \mb and \ge have as many parts as each other.
TEST(GlossFormats, ToolboxColumnsHoldNoSpaceOrInnerHyphen) {
  GlossLine line = utang_line();
  line.tokens[0].readings.pop_back();
  line.tokens[0].readings[0].morphs[1].gloss = "see-through thing";
  const std::string out = render_gloss_line(GlossFormat::toolbox, line);
  EXPECT_EQ(out,
            "\\ref 4\n\\tx Ut\u0251\u014B!\n\\mb u-   t                 -\u0251\u014B\n"
            "\\ge INV- see.through.thing -3>1\n\n");
  line.tokens[0].readings_left_out = 2;
  const std::string counted = render_gloss_line(GlossFormat::toolbox, line);
  EXPECT_NE(counted.find("\\ge {INV+see.through.thing+3>1/+2.more}\n"), std::string::npos)
      << counted;
}

TEST(GlossFormats, ALineInPartsKeepsItsNumberingAndEnding) {
  GlossRenderer renderer(GlossFormat::conllu);
  std::string text;
  StringGlossOutput out(text);
  GlossLine line = utang_line();
  line.continues = true;
  renderer.line(line, out);
  line.continued = true;
  line.continues = false;
  renderer.line(line, out);
  EXPECT_EQ(text.find("# sent_id"), text.rfind("# sent_id")) << text;
  EXPECT_NE(text.find("\n3\tUt\u0251\u014B\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\n4\t!\t!\tPUNCT\t_\t_\t_\t_\t_\t_\n\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\n\n"), text.size() - 2) << text;
}

}  // namespace
}  // namespace tarnel
