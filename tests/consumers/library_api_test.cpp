// The C++ interface of the shared library, through its public headers only:
// the readings are the C interface's, and bad input is an exception.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tarnel/tarnel.hpp>
#include <vector>

namespace {

TEST(LibraryApi, ReadingsWithAndWithoutAStemList) {
  tarnel::StemList stems;
  for (const char* stem : {"ta", "tap", "me", "ta"}) stems.add(stem);
  EXPECT_EQ(stems.size(), 3u);

  const std::vector<tarnel::FormReading> listed = tarnel::readings_of("nut\u0251\u014B", &stems);
  // Two stems times two agent persons: "ta" and "tap" both give nutɑŋ for 3>1 and for 2>1, because
  // whatever follows the last vowel is dropped before the suffix. The prefixes are næ and nə,
  // since both are cut to n before the inverse u.
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].stem, "ta");
  EXPECT_EQ(listed[1].stem, "tap");
  EXPECT_TRUE(listed[0].exact);
  EXPECT_EQ(listed[0].agents.size(), 6u);  // any third person
  EXPECT_EQ(listed[0].patients, std::vector<std::string>{"\u014Bo\u0302"});
  EXPECT_EQ(listed[0].prefixes, (std::vector<std::string>{"n\u00E6", "n\u0259"}));
  EXPECT_EQ(listed[0].agent_person, 3);
  EXPECT_EQ(listed[2].agent_person, 2);
  EXPECT_EQ(listed[0].gloss, "ORI-INV-ta-3>1");

  const std::vector<tarnel::FormReading> open = tarnel::readings_of("nut\u0251\u014B");
  ASSERT_EQ(open.size(), 5u);
  // Without a list the stem is only known up to its last vowel. The braces hold the vowels that
  // become ɑ before ŋ; u is absent because it gives ʊŋ.
  EXPECT_EQ(open[3].stem, "t{i,e,\u00E6,\u0251,o,a}\u2026");
  EXPECT_FALSE(open[3].exact);
  EXPECT_EQ(open[3].gloss, "ORI-INV-STEM-3>1");
  // "zzz" could only be a bare third-on-third form, whose stem is the form itself, and the list
  // does not hold it.
  EXPECT_TRUE(tarnel::readings_of("zzz", &stems).empty());
}

TEST(LibraryApi, BadInputThrows) {
  tarnel::StemList stems;
  EXPECT_THROW(stems.add(""), std::invalid_argument);
  EXPECT_THROW(stems.add("t\xFF"), std::invalid_argument);
  EXPECT_THROW(tarnel::readings_of("\xED\xA0\x80"), std::invalid_argument);  // a surrogate
}

TEST(LibraryApi, BuildFormAndTheMenus) {
  // These indices count from 0, so this is cə̂ on ŋô with næ: næ is cut to n, u is added and "ta"
  // becomes tɑŋ.
  const tarnel::Outcome outcome =
      tarnel::build_form(tarnel::decode_utf8("ta").text, tarnel::arguments[7], tarnel::arguments[0],
                         tarnel::prefixes[2]);
  EXPECT_EQ(outcome.kind, tarnel::Outcome::Kind::form);
  EXPECT_EQ(tarnel::encode_utf8(outcome.text), "nut\u0251\u014B");
  EXPECT_EQ(tarnel::build_form(U"s\u0259", tarnel::arguments[2], tarnel::arguments[7], U"").kind,
            tarnel::Outcome::Kind::nothing);
  EXPECT_EQ(tarnel::person_of(tarnel::arguments[4]), tarnel::Person::second);
  EXPECT_EQ(std::string(tarnel::version()), tarnel_version());
}

}  // namespace
