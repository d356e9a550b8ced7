#include "engine/prepared_stem.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/build_form.h"
#include "engine/inventories.h"
#include "engine/utf8.h"

namespace tarnel {
namespace {

// The UTF-8 builder must agree with build_form everywhere. Stems are drawn
// from pieces that hit every rule: each vowel, "əɣ", combining marks after
// a vowel, a non-BMP letter, consonants, and the empty stem.
TEST(PreparedStem, AgreesWithBuildFormOnRandomInputs) {
  const std::vector<std::string> pieces = {
      "i",      "e",      "\u00E6", "\u0251",       "o",      "a", "u", "\u0259",
      "t",      "k",      "\u0263", "\u0259\u0263", "\u0302", " ", "p", "\U0001D51E",
      "\u00F4", "\u028A", "\u014B"};
  std::vector<std::string> prefixes_utf8;
  for (TextView p : prefixes) prefixes_utf8.push_back(encode_utf8(p));
  prefixes_utf8.insert(prefixes_utf8.end(), {"x", "\U0001D51E", "n\u00E6\u0302", "ab"});

  std::mt19937 random(20261214);
  auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  std::string got;
  for (int round = 0; round < 200000; ++round) {
    std::string stem;
    const std::size_t length = pick(6);
    for (std::size_t i = 0; i < length; ++i) stem += pieces.at(pick(pieces.size()));
    // Positions 13 and 14 stand for texts of person none.
    const std::size_t agent = pick(15);
    const std::size_t patient = pick(15);
    const std::string& prefix = prefixes_utf8.at(pick(prefixes_utf8.size()));

    const auto position = [](std::size_t p) {
      return p < arguments.size() ? std::optional<std::size_t>(p) : std::nullopt;
    };
    const auto text = [](std::size_t p) {
      return p < arguments.size() ? Text(arguments.at(p)) : Text(U"\u014B\u00F4");
    };
    const Outcome want =
        build_form(decode_utf8(stem).text, text(agent), text(patient), decode_utf8(prefix).text);

    got.clear();
    const Built built = build_form_utf8(stem, position(agent), position(patient), prefix, got);
    const std::string shown = built == Built::form ? got : std::string(message_utf8(built));
    ASSERT_EQ(shown, encode_utf8(shown_text(want)))
        << "stem '" << stem << "' agent " << agent << " patient " << patient << " prefix '"
        << prefix << "'";
    ASSERT_EQ(built == Built::form, want.kind == Outcome::Kind::form) << "stem '" << stem << "'";
    if (built != Built::form) {
      ASSERT_TRUE(got.empty()) << "a message appended bytes";
    }
  }
}

TEST(PreparedStem, MessagesAreTheEnginesOwn) {
  EXPECT_EQ(message_utf8(Built::empty_stem), encode_utf8(message_empty_stem));
  EXPECT_EQ(message_utf8(Built::no_pairing), encode_utf8(message_no_pairing));
  EXPECT_EQ(message_utf8(Built::no_form), encode_utf8(message_no_form));
  EXPECT_EQ(message_utf8(Built::form), "");
}

TEST(PreparedStem, CutPrefixDropsOneCodePoint) {
  EXPECT_EQ(cut_prefix(""), "");
  EXPECT_EQ(cut_prefix("\u00E6"), "");
  EXPECT_EQ(cut_prefix("n\u00E6"), "n");
  EXPECT_EQ(cut_prefix("k\u0259"), "k");
  EXPECT_EQ(cut_prefix("a\U0001D51E"), "a");
  EXPECT_EQ(cut_prefix("n\u00E6\u0302"), "n\u00E6");  // a mark is a code point of its own
}

// One prepared stem serves every pairing and prefix, as --expand uses it.
TEST(PreparedStem, OnePreparationForManyForms) {
  const PreparedStem stem("k\u0259\u0263");  // kəɣ
  std::string out;
  EXPECT_EQ(stem.append_form(pairing_of(0, 7), "", out), Built::form);
  EXPECT_EQ(out, "k\u028A\u014B");  // kʊŋ
  out.clear();
  EXPECT_EQ(stem.append_form(pairing_of(7, 8), "k\u0259", out), Built::form);
  EXPECT_EQ(out, "kuk\u0259\u0263");  // kukəɣ
  out.clear();
  EXPECT_EQ(stem.append_form(pairing_of(1, 7), "", out), Built::no_form);
  EXPECT_EQ(stem.append_form(pairing_of(0, 0), "", out), Built::no_pairing);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace tarnel
