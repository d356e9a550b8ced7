/*
 * Pins the grammar's fixed lists and the lookups made on them. The menus are compared, in order,
 * with the separate spellings of forms.h, and the later tests check how a text is sorted by
 * person, suffix and vowel class. Order is part of the contract: batch rows name entries by menu
 * position, and the first-person suffix depends on a form's place in its list.
 */
#include "engine/inventories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/grammar_utf8.h"
#include "engine/utf8.h"
#include "tests/engine/forms.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// Does not check ok(), so it is meant for literals known to be valid UTF-8.
Text text(const std::string& utf8) {
  return decode_utf8(utf8).text;
}

TEST(Inventories, ListsHoldExactlyTheReferenceCodePoints) {
  const std::vector<std::string> expected_arguments = {
      ngo, ngene, ngi, gennji, nu, nene, nennji, ce, aete, cene, ceji, aetene, aeteji};
  // The sizes must match before the loop, which indexes the expected list by the engine's length.
  ASSERT_EQ(arguments.size(), expected_arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i)
    EXPECT_EQ(encode_utf8(arguments[i]), expected_arguments[i]) << "argument menu position " << i;

  const std::vector<std::string> expected_prefixes = {
      "", ae, nae, ke, "\u006E\u0259", "\u0076\u0259", "\u006C\u00E6", re};
  ASSERT_EQ(prefixes.size(), expected_prefixes.size());
  for (std::size_t i = 0; i < prefixes.size(); ++i)
    EXPECT_EQ(encode_utf8(prefixes[i]), expected_prefixes[i]) << "prefix menu position " << i;

  EXPECT_EQ(sf2, U"n");
  EXPECT_EQ(inv, U"u");
  // The joined list must be as long as its two parts, 4 first-person and 3 second-person forms, so
  // 7.
  EXPECT_EQ(sap.size(), one.size() + two.size());
}

TEST(Inventories, PersonOfEachForm) {
  struct Case {
    std::string form;
    Person person;
    const char* why;
  };
  // The first and last entries of the lists catch a search that stops one short. The none cases
  // differ from a real form by one mark, one space or normalisation, so the match must be exact.
  const std::vector<Case> cases = {
      {ngo, Person::first, "first position of one"},
      {gennji, Person::first, "last position of one"},
      {nennji, Person::second, "last position of two"},
      {aeteji, Person::third, "last position of three"},
      {"\u0063\u0259", Person::none, "c\u0259\u0302 without its U+0302"},
      {"\u014B\u00F4", Person::none, "\u014B\u00F4 with a precomposed U+00F4"},
      {"\u006E\u00FB", Person::none, "n\u00FB with a precomposed U+00FB"},
      {"", Person::none, "the empty text"},
      {ngo + " ", Person::none, "a trailing space"},
      {"\u014B", Person::none, "a suffix is not a form"},
  };
  for (const Case& c : cases) EXPECT_EQ(person_of(text(c.form)), c.person) << c.why;
}

TEST(Inventories, SapIsFirstAndSecondPersonOnly) {
  for (TextView form : arguments)
    EXPECT_EQ(in_sap(form), person_of(form) != Person::third) << encode_utf8(form);
  // Texts outside the menus need their own checks: their person is none, which also differs from
  // third, so the comparison in the loop would wrongly expect true for them.
  EXPECT_FALSE(in_sap(U""));
  EXPECT_FALSE(in_sap(U"\u014B\u00F4"));
}

// Only the first entry, ŋô, takes ŋ; the other three take j. Other persons and unknown texts give
// nullopt, not an empty suffix.
TEST(Inventories, FirstPersonSuffixFollowsPosition) {
  EXPECT_EQ(first_person_suffix(text(ngo)), TextView(U"\u014B"));
  for (const std::string& form : {ngene, ngi, gennji})
    EXPECT_EQ(first_person_suffix(text(form)), TextView(U"j")) << form;
  EXPECT_EQ(first_person_suffix(text(nu)), std::nullopt);
  EXPECT_EQ(first_person_suffix(U""), std::nullopt);
}

TEST(Inventories, VowelClasses) {
  struct Case {
    char32_t c;
    bool a, ae, i, u;
  };
  // The classes overlap: i is both an avowel and an ivowel, and e, æ and ɑ are both avowels and
  // aevowels. They line up with the rhymes of build_form: avowels give ɑŋ, aevowels æj, ivowels ɪj
  // and uvowels ʊŋ.
  const std::vector<Case> cases = {
      {U'\u0069', true, false, true, false},    // i
      {U'\u0065', true, true, false, false},    // e
      {U'\u00E6', true, true, false, false},    // æ
      {U'\u0251', true, true, false, false},    // ɑ
      {U'\u006F', true, false, false, false},   // o
      {U'\u0061', true, false, false, false},   // a: an avowel, not an aevowel
      {U'\u0075', false, false, false, true},   // u
      {U'\u0259', false, false, false, true},   // ə
      {U'\u0302', false, false, false, false},  // combining circumflex
      {U'\u00E0', false, false, false, false},  // à is not a vowel here
      {U'\u028A', false, false, false, false},  // ʊ appears only in rhymes
  };
  for (const Case& c : cases) {
    const std::string name = "U+" + std::to_string(static_cast<unsigned>(c.c));
    EXPECT_EQ(has_avowel(c.c), c.a) << name;
    EXPECT_EQ(has_aevowel(c.c), c.ae) << name;
    EXPECT_EQ(has_ivowel(c.c), c.i) << name;
    EXPECT_EQ(has_uvowel(c.c), c.u) << name;
    // The ae and i classes lie inside a, so a and u together cover each vowel.
    EXPECT_EQ(is_vowel(c.c), c.a || c.u) << name;
  }
}

// The compile-time UTF-8 of the menus is the runtime encoder's, and the
// reference spelling of forms.h.
TEST(Inventories, MenusInUtf8) {
  const std::vector<std::string> expected = {ngo, ngene, ngi,  gennji, nu,     nene,  nennji,
                                             ce,  aete,  cene, ceji,   aetene, aeteji};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    EXPECT_EQ(arguments_utf8.at(i), encode_utf8(arguments.at(i))) << "argument " << i;
    EXPECT_EQ(arguments_utf8.at(i), expected.at(i)) << "argument " << i;
  }
  for (std::size_t i = 0; i < prefixes.size(); ++i)
    EXPECT_EQ(prefixes_utf8.at(i), encode_utf8(prefixes.at(i))) << "prefix " << i;
  // The loop above compares prefixes only with the encoder's output, so this line ties one entry
  // to a spelling from forms.h.
  EXPECT_EQ(prefixes_utf8.at(2), nae);
}

}  // namespace
}  // namespace tarnel
