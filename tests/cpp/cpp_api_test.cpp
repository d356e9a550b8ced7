// The C++ interface's capabilities, in C++ terms: what a binding such as
// the Python module calls instead of keeping its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tarnel/analysis.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/stem_list.hpp>
#include <tarnel/text_render.hpp>
#include <vector>

#include "tests/engine/forms.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

TEST(CppApi, ChoicesSpeakTheFacesOwnWords) {
  const ChoiceWords python{"tarnel.ARGUMENTS", "tarnel.PREFIXES", "as_typed=True"};
  Choice choice;
  EXPECT_EQ(choose("\u014B\u00F4", Menu::argument, false, "AGENT", choice, python),
            "AGENT \"\u014B\u00F4\" (U+014B U+00F4) is not an argument form; did you mean 1, \"" +
                ngo +
                "\" (U+014B U+006F U+0302)? (see tarnel.ARGUMENTS; as_typed=True takes it "
                "as typed)");
  // The same field with the command line's words: the cached reason is not reused.
  EXPECT_TRUE(choose("\u014B\u00F4", Menu::argument, false, "AGENT", choice)
                  ->ends_with("? (see --list; --as-typed takes it as typed)"));
  EXPECT_EQ(choose("9", Menu::prefix, false, "PREFIX", choice, python),
            "PREFIX number must be 1 to 8 (see tarnel.PREFIXES), not 9");
  EXPECT_EQ(choose("2", Menu::prefix, false, "PREFIX", choice, python, false),
            "PREFIX \"2\" (U+0032) is not a prefix (see tarnel.PREFIXES; as_typed=True takes it "
            "as typed)");
  EXPECT_EQ(
      choose_number(99999999999LL, Menu::argument, "AGENT", choice, python, "a number too large"),
      "AGENT number must be 1 to 13 (see tarnel.ARGUMENTS), not a number too large");
  ASSERT_EQ(choose_number(8, Menu::argument, "AGENT", choice), std::nullopt);
  EXPECT_EQ(choice.bytes, ce);
  EXPECT_TRUE(choice.by_number);
  EXPECT_EQ(probable_entry("c\u0259\u0302", Menu::argument), 7u);
  EXPECT_EQ(probable_entry("x", Menu::argument), std::nullopt);
}

// A form from choices (form_of) is the parity table's (form, segment: f1 to
// f13, s1 to s5); here, a stem made once.
TEST(CppApi, FormsFromAStemMadeOnce) {
  const Stem stem("s\u0259");
  EXPECT_EQ(stem.form(2, 7, "").status, FormStatus::no_form);
  EXPECT_EQ(stem.form(2, 7, "").text, "No form for this stem");
  EXPECT_EQ(Stem("ta").form(7, 0, nae, true, "go").gloss, "ORI-INV-go-3>1");
  EXPECT_EQ(first_precomposed_circumflex("t\u00F4\u00EA"), "\u00F4");
  EXPECT_EQ(first_precomposed_circumflex("to\u0302"), std::nullopt);
}

// The paradigm's cells (paradigm_cells), grid and TSV are the parity
// table's: cells c1 to c3, paradigm p1 to p4.

// The reasons an entry or a line is refused are the parity table's
// (stem_entry: j1 to j8; stem_line: m1 to m6), and so are the grouped
// readings (analyse_list: l1, l2, l4) and the interlinear view with its
// control characters escaped (text: t4).
TEST(CppApi, StemListsWithMeaningsAndReasons) {
  StemList stems;
  ASSERT_EQ(stems.add("ta", "go out"), std::nullopt);
  ASSERT_EQ(stems.add_line("t\u00F4\tknock"), std::nullopt);
  EXPECT_THROW(stems.add("k\nu"), std::invalid_argument);
  EXPECT_THROW(stems.add(""), std::invalid_argument);
  EXPECT_EQ(stems.size(), 2u);
  EXPECT_TRUE(stems.has_meanings());
  // Running text against it: words, lowered readings, meanings.
  const std::vector<TextWord> words = words_of("Nut\u0251\u014B kun", &stems);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].lowered, "nut\u0251\u014B");
  ASSERT_EQ(words[0].readings.size(), 2u);
  EXPECT_TRUE(words[0].readings[0].lowered);
  EXPECT_EQ(words[0].readings[0].meaning, "go out");
  EXPECT_EQ(words[0].readings[0].stems_text, "ta (go out)");
  EXPECT_EQ(words[0].readings[0].reading.gloss, "ORI-INV-go.out-3>1");
  EXPECT_EQ(words[1].offset, 8u);
  EXPECT_TRUE(words[1].readings.empty());
  EXPECT_THROW(words_of("\xFF"), std::invalid_argument);
  // The TSV with its header, which the table's analyse rows leave out.
  EXPECT_EQ(render_analysis("nuta", nullptr, {true, false, true}).substr(0, 36),
            "form\tstem\tagent\tpatient\tprefix\nnuta\t");
}

TEST(CppApi, ExpansionRowsOfOneClassShareTheirForm) {
  ExpandConverter expansion;
  std::vector<std::vector<std::string>> forms(7 * 8);
  std::size_t rows = 0;
  expansion.expand_stem("k\u0259\u0263", "", [&](const ExpandConverter::Row& row) {
    forms.at(row.form_class * 8 + row.prefix_index).emplace_back(row.form);
    EXPECT_EQ(row.prefix, row.prefix_index);
    return ++rows < 100000;
  });
  EXPECT_GT(rows, 100u);
  std::size_t largest = 0;
  for (const auto& same : forms) {
    largest = std::max(largest, same.size());
    for (const std::string& form : same) EXPECT_EQ(form, same.front());
  }
  EXPECT_GE(largest, 12u);  // third on third: 36 pairings, one form
}

// The rows one by one are the command line's TSV in the parity table
// (expand: e1 to e5); here, the prefix's menu position each row gives, and
// the stems an expansion refuses.
TEST(CppApi, ExpansionRowsNameTheirPrefixAndStemsAreChecked) {
  Choice prefix;
  ASSERT_FALSE(choose(nae, Menu::prefix, false, "PREFIX", prefix));
  ExpandConverter expansion(prefix, true);
  const std::size_t count = expansion.expand_stem("ta", "go", [&](const ExpandConverter::Row& row) {
    EXPECT_EQ(row.prefix, 2u);
    EXPECT_EQ(row.prefix_index, 0u);
    return true;
  });
  EXPECT_GT(count, 0u);
  EXPECT_EQ(ExpandConverter::stem_problem("t\u00E6", ""), std::nullopt);
  EXPECT_EQ(ExpandConverter::stem_problem("t\u00E6\u0085", ""),
            "a stem cannot hold the control character U+0085 (byte 4)");
}

TEST(CppApi, RunningTextInThePublishingFormats) {
  StemList stems;
  ASSERT_FALSE(stems.add("ta", "see"));
  ASSERT_FALSE(stems.add("k\u0259\u0263", "go out"));
  // Header, line and footer in every format are the parity table's
  // (formatted: g1 to g19); here, what RenderedText counts besides.
  TextOptions options;
  options.format = GlossFormat::toolbox;
  options.translations = true;
  const RenderedText line =
      render_text_line("Ut\u0251\u014B, kun!", 2, "He sees me: go out!", &stems, options);
  EXPECT_EQ(line.unread, 0u);
  EXPECT_EQ(render_text_line("pst", 1, "no reading", &stems, options).unread, 1u);
  EXPECT_THROW(render_text_line("t\xC3", 1, std::nullopt, nullptr, options), std::invalid_argument);
  EXPECT_THROW(render_text_line("ta", 1, "a\tb", nullptr, options), std::invalid_argument);
  options.translations = false;
  EXPECT_THROW(render_text_line("ta", 1, "go", nullptr, options), std::invalid_argument);

  // Kept readings from a TSV in memory: kun only as 2>3.
  options.format = GlossFormat::tsv;
  const std::string tsv =
      text_header(options, &stems) + render_text_line("kun", 1, std::nullopt, &stems, options).text;
  std::string kept_tsv;
  for (std::size_t at = 0; at < tsv.size();) {
    const std::size_t end = tsv.find('\n', at) + 1;
    const std::string row = tsv.substr(at, end - at);
    std::size_t field = 0;  // the patient is the seventh field: second persons start with n
    for (std::size_t tabs = 0; tabs < 6; ++tabs) field = row.find('\t', field) + 1;
    if (row[field] != 'n') kept_tsv += row;
    at = end;
  }
  KeptReadings kept(kept_tsv);
  std::optional<std::string> reason;
  ASSERT_EQ(kept.open(reason, "the TSV"), 0);
  ASSERT_FALSE(reason);
  options.format = GlossFormat::conllu;
  options.kept = &kept;
  (void)text_header(options, &stems);
  const RenderedText chosen = render_text_line("kun", 1, std::nullopt, &stems, options);
  EXPECT_NE(chosen.text.find("\tPerson[obj]=3|Person[subj]=2\t"), std::string::npos) << chosen.text;
  EXPECT_EQ(chosen.diagnostics, "");
  EXPECT_EQ(text_footer(options).diagnostics, "");

  EXPECT_EQ(form_example(GlossFormat::expex, "n\u00E6t\u0251\u014B", "n\u00E6-t-\u0251\u014B",
                         "ORI-see-1>3"),
            "\\ex\n\\begingl\n\\gla n\u00E6t\u0251\u014B//\n\\glb n\u00E6-t-\u0251\u014B//\n"
            "\\glc ORI-see-1>3//\n\\endgl\n\\xe\n\n");
  EXPECT_EQ(form_example(GlossFormat::conllu, "a", "a", "b"), "");
}

}  // namespace
}  // namespace tarnel
