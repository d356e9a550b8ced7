// Stem meanings in the stem index, their gloss labels, and the precomposed
// circumflex letters.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/analyse.h"
#include "engine/circumflex.h"
#include "engine/gloss.h"
#include "engine/stem_index.h"

namespace tarnel {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entries_of(const StemIndex& index, std::string_view form) {
  Entries entries;
  for (const Reading& reading : analyse(form))
    index.for_each_in(reading.stems, [&](std::string_view stem, std::string_view meaning) {
      entries.emplace_back(stem, meaning);
    });
  return entries;
}

TEST(StemMeanings, EachMeaningOfAStemIsAnEntryInListOrder) {
  StemIndex index;
  index.add("ta", "see");
  index.add("tap");  // no meaning
  index.add("ta", "look at");
  index.add("ta", "see");  // the same stem and meaning again: kept once
  index.add("k\u0259\u0263", "go out");
  EXPECT_TRUE(index.has_meanings());
  EXPECT_EQ(index.size(), 4u);

  // tan: t{…}… for 2>3 and 1>2, and the exact stem tan (not listed).
  const Entries tan = entries_of(index, "tan");
  const Entries expected = {{"ta", "see"}, {"ta", "look at"}, {"tap", ""},
                            {"ta", "see"}, {"ta", "look at"}, {"tap", ""}};
  EXPECT_EQ(tan, expected);
  // An exact stem (third on third) and the əɣ rule reach the meanings too.
  EXPECT_EQ(entries_of(index, "kuk\u0259\u0263"), (Entries{{"k\u0259\u0263", "go out"}}));
  EXPECT_EQ(entries_of(index, "kun"),
            (Entries{{"k\u0259\u0263", "go out"}, {"k\u0259\u0263", "go out"}}));

  // Asked for stems alone, a stem with two meanings is given once.
  std::vector<std::string> stems;
  for (const Reading& reading : analyse("tan"))
    index.for_each_in(reading.stems, [&](std::string_view stem) { stems.emplace_back(stem); });
  EXPECT_EQ(stems, (std::vector<std::string>{"ta", "tap", "ta", "tap"}));
}

TEST(StemMeanings, AListWithoutMeaningsHasNone) {
  StemIndex index;
  index.add("ta");
  index.add("ta");
  EXPECT_FALSE(index.has_meanings());
  EXPECT_EQ(index.size(), 1u);
  EXPECT_EQ(entries_of(index, "tan"), (Entries{{"ta", ""}, {"ta", ""}}));
}

TEST(StemMeanings, MeaningsGlossWithDotsForSpaces) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"see", "see"},
      {"go out", "go.out"},
      {"  go   out  ", "go.out"},
      {"be afraid of", "be.afraid.of"},
      {"\u00E9crire \u00E0", "\u00E9crire.\u00E0"},
      {"", ""},
  };
  for (const auto& [meaning, label] : cases) {
    std::string out = "x";
    append_meaning_label(meaning, out);
    EXPECT_EQ(out, "x" + label) << meaning;
  }
}

TEST(Circumflex, OnlyTheTenVowelsAreDecomposed) {
  struct Case {
    std::string in, out;
    std::size_t changes;
  };
  const std::string hat = "\u0302";
  const std::vector<Case> cases = {
      {"\u00E2\u00EA\u00EE\u00F4\u00FB", "a" + hat + "e" + hat + "i" + hat + "o" + hat + "u" + hat,
       5},
      {"\u00C2\u00CA\u00CE\u00D4\u00DB", "A" + hat + "E" + hat + "I" + hat + "O" + hat + "U" + hat,
       5},
      {"\u014B\u00F4", "\u014Bo" + hat, 1},                                 // ŋô
      {"\u00E7a \u00E6 \u00E0 \u00E9", "\u00E7a \u00E6 \u00E0 \u00E9", 0},  // ç, æ, à, é stay
      {"o" + hat, "o" + hat, 0},                                            // already decomposed
      {"\u0177\u0109", "\u0177\u0109", 0},              // ŷ ĉ are not among them
      {"a\xC3", "a\xC3", 0},                            // a lead byte at the end
      {"\xFF\xC3\xB4\xC3", "\xFFo" + hat + "\xC3", 1},  // invalid bytes kept as they are
  };
  for (const Case& c : cases) {
    std::string out = "<";
    EXPECT_EQ(append_decomposed_circumflex(c.in, out), c.changes) << c.in;
    EXPECT_EQ(out, "<" + c.out) << c.in;
    EXPECT_EQ(find_precomposed_circumflex(c.in).has_value(), c.changes > 0) << c.in;
  }
  EXPECT_EQ(find_precomposed_circumflex("ta\u00DB\u00F4"), U'\u00DB');
}

}  // namespace
}  // namespace tarnel
