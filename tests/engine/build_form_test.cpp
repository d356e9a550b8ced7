/*
 * Checks build_form against tables of literal cases, one table for each group of rules. Each case
 * goes through expect_outcome, which decodes the four UTF-8 inputs, builds once, and compares both
 * the kind and the re-encoded text. The tables together fix the order of decisions: an empty stem
 * is reported first, then a bad pairing, and only then can a missing vowel or rhyme give nothing.
 */
#include "engine/build_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utf8.h"
#include "tests/engine/forms.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// The messages are spelled out here instead of taken from the engine, so a changed wording there
// fails these tests.
const std::string no_pairing = "Are you fucking kidding me?";
const std::string empty_stem = "Please enter a verb stem";

// One build, read and shown as UTF-8 so that a failure prints legible text.
struct Case {
  const char* name;
  std::string stem, agent, patient, prefix;
  Outcome::Kind kind;
  std::string text;  // the form or the message; empty for nothing
};

// Turns the kind into a word so that a failed comparison names both outcomes. The last return is
// reached only by a value outside the three enumerators.
std::string kind_name(Outcome::Kind kind) {
  switch (kind) {
    case Outcome::Kind::form:
      return "form";
    case Outcome::Kind::message:
      return "message";
    case Outcome::Kind::nothing:
      return "nothing";
  }
  return "?";
}

// The ASSERT leaves only this helper when an input does not decode, so the caller's loop goes on
// to the next case. Comparing the text for each kind also proves that nothing comes with an empty
// text.
void expect_outcome(const Case& c) {
  const Decoded stem = decode_utf8(c.stem);
  const Decoded agent = decode_utf8(c.agent);
  const Decoded patient = decode_utf8(c.patient);
  const Decoded prefix = decode_utf8(c.prefix);
  ASSERT_TRUE(stem.ok() && agent.ok() && patient.ok() && prefix.ok()) << c.name;

  const Outcome got = build_form(stem.text, agent.text, patient.text, prefix.text);
  EXPECT_EQ(kind_name(got.kind), kind_name(c.kind)) << c.name;
  EXPECT_EQ(encode_utf8(got.text), c.text) << c.name;
}

constexpr auto form = Outcome::Kind::form;
constexpr auto message = Outcome::Kind::message;
constexpr auto nothing = Outcome::Kind::nothing;

// The suffix comes from the patient when that is first or second person, otherwise from the agent:
// 1>2 gives "tan" with the n of nû, while 1>3 gives tɑŋ with the ŋ of ŋô. Inverse pairings (3>1,
// 3>2, 2>1) put u before the stem even when the prefix is empty. For kəɣ 1>3 the stem first
// becomes "ku", then u with ŋ gives kʊŋ.
TEST(BuildForm, WorkedExamples) {
  const std::vector<Case> cases = {
      {"ta 1>3", "ta", ngo, ce, "", form, "t\u0251\u014B"},             // tɑŋ
      {"ta 1>3 næ", "ta", ngo, ce, nae, form, "n\u00E6t\u0251\u014B"},  // nætɑŋ
      {"ta 3>1 næ", "ta", ce, ngo, nae, form, "nut\u0251\u014B"},       // nutɑŋ
      {"ta 3>1", "ta", ce, ngo, "", form, "ut\u0251\u014B"},            // utɑŋ
      {"ta 2>1", "ta", nu, ngo, "", form, "ut\u0251\u014B"},            // utɑŋ
      {"ta 3>2", "ta", ce, nu, "", form, "utan"},
      {"ta 1>2", "ta", ngo, nu, "", form, "tan"},
      {"tap 2>3", "tap", nu, ce, "", form, "tan"},
      {"k\u0259\u0263 1>3", "k\u0259\u0263", ngo, ce, "", form, "k\u028A\u014B"},  // kʊŋ
      {"k\u0259\u0263 2>3", "k\u0259\u0263", nu, ce, "", form, "kun"},
      {"k\u0259\u0263 3>3", "k\u0259\u0263", ce, aete, "", form, "k\u0259\u0263"},
      {"k\u0259\u0263 3>3 k\u0259", "k\u0259\u0263", ce, aete, ke, form, "kuk\u0259\u0263"},
      {"me 1>3 j", "me", ngi, ce, "", form, "m\u00E6j"},            // mæj
      {"pi 1>3 j", "pi", ngi, ce, "", form, "p\u026Aj"},            // pɪj
      {"pi 1>3 \u014B", "pi", ngo, ce, "", form, "p\u0251\u014B"},  // pɑŋ
      {"te 2>1 j", "te", nu, ngi, "", form, "ut\u00E6j"},           // utæj
      {"s\u0259 1>3 j", "s\u0259", ngi, ce, "", nothing, ""},
      {"ta 1>1", "ta", ngo, ngo, "", message, no_pairing},
      {"empty stem 3>3", "", ce, ce, "", message, empty_stem},
  };
  for (const Case& c : cases) expect_outcome(c);
}

// A stem of one space passes the emptiness test, and as it has no vowel, its row also shows that
// the pairing is judged before the vowel is looked for. Arguments must match a menu form code
// point for code point: precomposed ô is refused although it looks the same as o with U+0302.
TEST(BuildForm, MessagesAndTheirOrder) {
  const std::vector<Case> cases = {
      {"empty stem beats an unknown agent", "", "x", "y", "z", message, empty_stem},
      {"empty stem with a valid pairing", "", ngo, ce, nae, message, empty_stem},
      {"a space is a stem", " ", ngo, ngo, "", message, no_pairing},
      {"first on first, two forms", "ta", ngo, gennji, "", message, no_pairing},
      {"second on second", "ta", nene, nennji, "", message, no_pairing},
      {"typed agent", "ta", "me", ce, "", message, no_pairing},
      {"empty patient", "ta", ngo, "", "", message, no_pairing},
      {"precomposed \u00F4", "ta", "\u014B\u00F4", ce, "", message, no_pairing},
      {"c\u0259 missing U+0302 on the third side", "ta", ce, "c\u0259", "", message, no_pairing},
      {"third with none is no third-on-third", "ta", ce, "\u00E6t\u0259", "", message, no_pairing},
  };
  for (const Case& c : cases) expect_outcome(c);
}

// The stem is copied whole here, with no suffix, no rhyme and no əɣ rule, which is why "pst"
// works. The u depends on the prefix: an empty one adds nothing, any other loses its last code
// point and gains u, so næ with "tap" gives "nutap".
TEST(BuildForm, ThirdOnThird) {
  const std::vector<Case> cases = {
      {"empty prefix gives the stem", "tap", cene, aeteji, "", form, "tap"},
      {"consonants after the vowel kept", "tap", ceji, aetene, nae, form, "nutap"},
      {"no vowel needed", "pst", ce, ce, re, form, "rupst"},
      {"\u0259\u0263 kept, empty prefix", "ma\u0259\u0263", aete, ce, "", form, "ma\u0259\u0263"},
      {"prefix \u00E6 leaves only u", "ta", ce, ce, ae, form, "uta"},
      {"typed prefix cut by one code point", "ta", ce, ce, "a\U0001D51E", form, "auta"},
      {"trailing space of the stem kept", "ta ", ce, ce, "", form, "ta "},
  };
  for (const Case& c : cases) expect_outcome(c);
}

// "kəɣ " ends in ɣ and a space, so the rule does not apply: ə stays the last vowel, the rest is
// dropped, and n gives kən instead of "kun". Where the rule does apply, the new u is what meets
// the suffix, so j finds no rhyme and the outcome is nothing.
TEST(BuildForm, SchwaGammaRuleLooksAtTheLastTwoCodePointsOnly) {
  const std::vector<Case> cases = {
      {"\u0259\u0263 becomes u", "t\u0259\u0263", ngo, nu, "", form, "tun"},
      {"\u0259\u0263 then a space is left alone", "k\u0259\u0263 ", nu, ce, "", form, "k\u0259n"},
      {"\u0259\u0263 then a combining mark is left alone", "k\u0259\u0263\u0302", nu, ce, "", form,
       "k\u0259n"},
      {"\u0259\u0263 alone becomes u", "\u0259\u0263", nu, ce, "", form, "un"},
      {"\u0259\u0263 with j has no rhyme", "k\u0259\u0263", ngene, ce, "", nothing, ""},
      {"\u0263 without \u0259 is a consonant", "ka\u0263", nu, ce, "", form, "kan"},
  };
  for (const Case& c : cases) expect_outcome(c);
}

// Direct pairings keep the prefix as typed. Inverse ones drop its last code point, not its last
// byte, and add u: "xyz" gives "xyu", and the four bytes of U+1D51E go together.
TEST(BuildForm, PrefixPart) {
  const std::vector<Case> cases = {
      {"\u00E6 inverse leaves u", "ta", ce, ngo, ae, form, "ut\u0251\u014B"},
      {"\u00E6 direct stays", "ta", ngo, ce, ae, form, "\u00E6t\u0251\u014B"},
      {"k\u0259 inverse becomes ku", "ta", nu, ngo, ke, form, "kut\u0251\u014B"},
      {"typed prefix unchanged when direct", "ta", ngo, ce, "[x] ", form, "[x] t\u0251\u014B"},
      {"typed prefix cut when inverse", "ta", ce, ngo, "xyz", form, "xyut\u0251\u014B"},
      {"a non-BMP prefix is cut whole", "ta", ce, nu, "\U0001D51E", form, "utan"},
  };
  for (const Case& c : cases) expect_outcome(c);
}

// Before j, i gives ɪj and e, æ and ɑ give æj, while a, o, u and ə have no rhyme. Before n the
// vowel stays as it is. The search runs from the end, so "tata" changes only its second a. With no
// vowel the outcome is nothing even when a prefix was chosen; the prefix is not returned alone.
TEST(BuildForm, LastVowelAndRhyme) {
  const std::vector<Case> cases = {
      {"\u0251 with j", "t\u0251", ngi, ce, "", form, "t\u00E6j"},
      {"a with j", "ta", ngi, ce, "", nothing, ""},
      {"o with j", "to", gennji, ce, "", nothing, ""},
      {"u with j", "tu", ngi, ce, "", nothing, ""},
      {"\u00E6 with j", "t\u00E6", ngi, ce, "", form, "t\u00E6j"},
      {"u with \u014B", "tu", ngo, ce, "", form, "t\u028A\u014B"},
      {"o with \u014B", "to", ngo, ce, "", form, "t\u0251\u014B"},
      {"n keeps \u0251", "t\u0251", nu, ce, "", form, "t\u0251n"},
      {"only the last vowel changes", "tata", ngo, ce, "", form, "tat\u0251\u014B"},
      {"a combining mark after the vowel is dropped", "to\u0302", nu, ce, "", form, "ton"},
      {"a mark and consonants after the vowel are dropped", "ta\u0301pt", ngo, ce, "", form,
       "t\u0251\u014B"},
      {"precomposed \u00E0 is not a vowel", "ta\u00E0", nu, ce, "", form, "tan"},
      {"no vowel, direct", "pst", ngo, ce, "", nothing, ""},
      {"no vowel, inverse", "pst", ce, ngo, nae, nothing, ""},
      {"a single vowel", "a", nu, ce, "", form, "an"},
  };
  for (const Case& c : cases) expect_outcome(c);
}

// The NUL case passes explicit lengths, because a std::string made from the bare literal would
// stop at the NUL and leave only "t".
TEST(BuildForm, OddInputsArePlainText) {
  const std::vector<Case> cases = {
      {"non-BMP letters around the vowel", "\U0001D51Eta\U0001D51F", ngo, ce, "", form,
       "\U0001D51Et\u0251\u014B"},
      {"Tcl brackets", "[exit]a", ngo, ce, "", form, "[exit]\u0251\u014B"},
      {"Tcl braces and dollar", "$x{a}", nu, ce, "", form, "$x{an"},
      {"quotes and backslash", "\"\\a", nu, ce, "", form, "\"\\an"},
      {"newline and tab", "\nt\ta", nu, ce, "", form, "\nt\tan"},
      {"a NUL code point", std::string("t\0a", 3), nu, ce, "", form, std::string("t\0an", 4)},
  };
  for (const Case& c : cases) expect_outcome(c);
}

}  // namespace
}  // namespace tarnel
