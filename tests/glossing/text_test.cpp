// Running text: words, lower case, and the interlinear layout.
#include <gtest/gtest.h>

#include <string>
#include <tarnel/tokens.hpp>
#include <vector>

#include "lib/src/text/interlinear.h"
#include "lib/src/text/sink.h"
#include "tests/glossing/rows.h"
#include "tests/support/recording_output.h"

namespace tarnel {
namespace {

using testing::RecordingOutput;

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  for_each_word(line, [&](std::string_view word) { words.emplace_back(word); });
  return words;
}

TEST(Words, LettersAndMarksOfAnyScriptMakeWords) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"spaces and TABs",
       "  n\u00E6t\u0251\u014B\tnut\u0251\u014B  ",
       {"n\u00E6t\u0251\u014B", "nut\u0251\u014B"}},
      {"punctuation", "\u00ABKuk\u0259\u0263\u00BB, ta! (pst)?", {"Kuk\u0259\u0263", "ta", "pst"}},
      {"digits separate", "ta1 2tap 3", {"ta", "tap"}},
      {"a combining circumflex stays with its vowel",
       "\u014Bo\u0302 c\u0259\u0302ne",
       {"\u014Bo\u0302", "c\u0259\u0302ne"}},
      {"a mark after a space starts a word", "ta \u0302a", {"ta", "\u0302a"}},
      {"modifier letters are letters", "t\u02B0a \u0294a\u02BCa", {"t\u02B0a", "\u0294a\u02BCa"}},
      {"hyphens and apostrophes separate",
       "n-u-t-\u0251\u014B l'ta \u2019tap\u2019",
       {"n", "u", "t", "\u0251\u014B", "l", "ta", "tap"}},
      {"Greek, Cyrillic, Arabic, Devanagari, CJK",
       "\u03BB\u03CC\u03B3\u03BF\u03C2 \u0441\u043B\u043E\u0432\u043E \u0643\u0644\u0645\u0629 "
       "\u0936\u092C\u094D\u0926 \u6F22\u5B57\u3002\u304B\u306A",
       {"\u03BB\u03CC\u03B3\u03BF\u03C2", "\u0441\u043B\u043E\u0432\u043E",
        "\u0643\u0644\u0645\u0629", "\u0936\u092C\u094D\u0926", "\u6F22\u5B57", "\u304B\u306A"}},
      {"symbols and no-break space",
       "ta\u00A0tap\u2026k\u0259\u0263 \u20AC5",
       {"ta", "tap", "k\u0259\u0263"}},
      {"every kind of mark stays in its word: Mn, Mc, Me",
       "o\u0302 \u0915\u0903 a\u20DD",
       {"o\u0302", "\u0915\u0903", "a\u20DD"}},
      {"every kind of letter: Lu, Ll, Lt, Lm, Lo",
       "\u01C4\u01C5\u01C6\u02B0\u01BB",
       {"\u01C4\u01C5\u01C6\u02B0\u01BB"}},
      {"digits of any script, other numbers, connectors and modifier symbols separate",
       "ta\u0661tap\u00B2k_ku\u02C2ke",
       {"ta", "tap", "k", "ku", "ke"}},
      {"letters outside the basic plane",
       "\U00010400\U00010428 \U0001D400",
       {"\U00010400\U00010428", "\U0001D400"}},
      {"no words", "12, 3. -- !", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(words_of(c.line), c.words) << c.name;
}

TEST(Words, LowerCaseCodePointByCodePoint) {
  struct Case {
    std::string word, lowered;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"N\u00E6t\u0251\u014B", "n\u00E6t\u0251\u014B", true},
      {"NUT\u0251\u014A", "nut\u0251\u014B", true},          // Ŋ to ŋ
      {"\u00C6t\u0259\u0302", "\u00E6t\u0259\u0302", true},  // Æ
      {"\u00D4", "\u00F4", true},  // precomposed stays precomposed: nothing normalised
      {"O\u0302", "o\u0302", true},
      {"\u0394\u0416", "\u03B4\u0436", true},
      {"nut\u0251\u014B", "nut\u0251\u014B", false},
      {"\u6F22", "\u6F22", false},
      // Capitals at both ends of each alphabet, and the signs beside them.
      {"AZ", "az", true},
      {"@[`{", "@[`{", false},
      {"\u00C0\u00DE", "\u00E0\u00FE", true},                  // À Þ
      {"\u00D7\u00DF", "\u00D7\u00DF", false},                 // × ß
      {"\u0100\u012E", "\u0101\u012F", true},                  // Ā Į
      {"\u0391\u03A9", "\u03B1\u03C9", true},                  // Α Ω
      {"\u0410\u042F\u0400", "\u0430\u044F\u0450", true},      // А Я Ѐ
      {"\u01C4\u01C5", "\u01C6\u01C6", true},                  // Ǆ and title-case ǅ
      {"\u0130", "i", true},                                   // İ: two bytes to one
      {"\uFF21\uFF3A", "\uFF41\uFF5A", true},                  // fullwidth Ａ Ｚ
      {"\U00010400\U00010427", "\U00010428\U0001044F", true},  // Deseret
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(append_lowered(c.word, out), c.changed) << c.word;
    EXPECT_EQ(out, c.lowered) << c.word;
  }
}

TEST(Interlinear, ColumnsAlignByDisplayWidth) {
  RecordingOutput out;
  OutputSink sink(out);
  Interlinear layout(0);
  layout.begin_line(7, "\u6F22\u5B57 \u014Bo\u0302 ta.", sink);
  layout.begin_word("\u6F22\u5B57", sink);  // two wide letters: four columns
  layout.add_reading("\u6F22-\u5B57", "A-B", {}, sink);
  layout.end_word(sink);
  layout.begin_word("\u014Bo\u0302", sink);  // a combining mark takes no column
  layout.add_reading("\u014Bo\u0302-\u00D8", "STEM-3>3", {}, sink);
  layout.add_reading("\u014B-o\u0302", "STEM-1>3", " (lowered)", sink);
  layout.end_word(sink);
  layout.begin_word("ta", sink);
  layout.add_reading("t-a", "see-2>3", {}, sink);
  layout.end_word(sink);
  layout.end_line(sink);
  sink.flush();
  const std::string expected = std::string("7  \u6F22\u5B57 \u014Bo\u0302 ta.\n") +
                               "    \u6F22\u5B57   \u014Bo\u0302" + std::string(18, ' ') +
                               "ta\n"
                               "    \u6F22-\u5B57  \u014Bo\u0302-\u00D8" +
                               std::string(16, ' ') +
                               "t-a\n"
                               "    A-B    STEM-3>3" +
                               std::string(12, ' ') +
                               "see-2>3\n"
                               "           \u014B-o\u0302\n"
                               "           STEM-1>3 (lowered)\n"
                               "\n";
  EXPECT_EQ(out.out, expected);
  const std::vector<std::string> rows = lines_of(out.out);
  for (std::size_t r = 2; r <= 3; ++r) EXPECT_EQ(cell_columns(rows[r]), cell_columns(rows[1]));
  EXPECT_EQ(cell_columns(rows[1]), (std::vector<std::size_t>{4, 11, 31}));
}

TEST(Interlinear, BlocksWrapAtTheWidth) {
  RecordingOutput out;
  OutputSink sink(out);
  Interlinear layout(20);
  layout.begin_line(1, "line", sink);
  for (const char* word : {"aaaa", "bbbb", "cccc", "dddddddddddddddddddddddd", "e"}) {
    layout.begin_word(word, sink);
    layout.add_reading(word, "G", {}, sink);
    layout.end_word(sink);
  }
  layout.end_line(sink);
  sink.flush();
  // 4 + 4 + 2 + 4 + 2 + 4 = 20 columns fit; a word wider than the width
  // stands alone.
  EXPECT_EQ(out.out,
            "1  line\n"
            "    aaaa  bbbb  cccc\n    aaaa  bbbb  cccc\n    G     G     G\n\n"
            "    dddddddddddddddddddddddd\n    dddddddddddddddddddddddd\n    G\n\n"
            "    e\n    e\n    G\n\n");
}

TEST(Interlinear, AWordTooBigToHoldIsWrittenReadingByReading) {
  RecordingOutput out;
  OutputSink sink(out);
  Interlinear layout(0);
  layout.begin_line(1, "x", sink);
  layout.begin_word("ab", sink);
  layout.add_reading("a-b", "X-Y", {}, sink);
  layout.end_word(sink);
  const std::string big(Interlinear::block_bytes / 3, 'q');
  layout.begin_word("q", sink);
  for (int i = 0; i < 4; ++i) layout.add_reading(big, "Q", {}, sink);
  layout.end_word(sink);
  layout.begin_word("c", sink);
  layout.add_reading("c", "C", {}, sink);
  layout.end_word(sink);
  layout.end_line(sink);
  sink.flush();
  std::string expected = "1  x\n    ab\n    a-b\n    X-Y\n\n    q\n";
  for (int i = 0; i < 4; ++i) expected += "    " + big + "\n    Q\n";
  expected += "\n    c\n    c\n    C\n\n";
  EXPECT_TRUE(out.out == expected)
      << out.out.size() << " bytes, " << expected.size() << " expected";
}

}  // namespace
}  // namespace tarnel
