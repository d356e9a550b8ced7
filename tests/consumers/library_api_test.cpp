// The C++ interface of the shared library, through its public headers only:
// the readings are the C interface's, and bad input is an exception.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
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

TEST(LibraryApi, FormsAndTheMenus) {
  using tarnel::Menu;
  const tarnel::FormResult built =
      tarnel::Stem("ta").form(7, 0, tarnel::menu_entry(Menu::prefix, 2), true);
  EXPECT_EQ(built.status, tarnel::FormStatus::form);
  EXPECT_EQ(built.text, "nut\u0251\u014B");
  EXPECT_EQ(built.gloss, "ORI-INV-ta-3>1");
  EXPECT_EQ(tarnel::Stem("s\u0259").form(2, 7, "").status, tarnel::FormStatus::no_form);
  EXPECT_EQ(tarnel::Stem("ta").form(0, 0, "").status, tarnel::FormStatus::no_pairing);
  EXPECT_EQ(tarnel::menu_size(Menu::argument), 13u);
  EXPECT_EQ(tarnel::menu_position("\u014Bo\u0302", Menu::argument), 0u);
  const std::string_view second = tarnel::menu_entry(Menu::argument, 4);
  EXPECT_EQ(tarnel_menu_person(second.data(), second.size()), 2);
  EXPECT_EQ(std::string(tarnel::version()), tarnel_library_version());
}

// A program's own Output, derived from the installed header's class, and the
// header's StringOutput: both link against the shared library and take the
// rows and the diagnostics of a call that streams, in their order.
class Transcript final : public tarnel::Output {
 public:
  std::string text;
  void write(std::string_view rows) override { text.append(rows); }
  void diagnose(std::string_view message) override { text.append("! ").append(message) += '\n'; }
};

TEST(LibraryApi, AProgramsOwnOutputTakesRowsAndDiagnostics) {
  const std::string_view rows = "ta\t1\t8\nta\t99\t8\n";
  tarnel::BatchConverter batch;
  Transcript mine;
  batch.feed(rows, mine);
  batch.finish(mine);
  EXPECT_TRUE(batch.had_bad_rows());

  tarnel::BatchConverter again;
  tarnel::StringOutput kept;
  again.feed(rows, kept);
  again.finish(kept);
  const std::string row = kept.take();
  ASSERT_EQ(row.find("ta\t"), 0u);
  ASSERT_EQ(kept.diagnostics().find("line 2: "), 0u);
  // The row of line 1, then what is said of line 2.
  EXPECT_EQ(mine.text, row + "! " + kept.diagnostics());

  tarnel::StringOutput grid;
  tarnel::write_paradigm_tsv("ta", "", false, grid);
  EXPECT_EQ(grid.take(), tarnel::paradigm_tsv("ta", ""));
  EXPECT_TRUE(grid.diagnostics().empty());
}

}  // namespace
