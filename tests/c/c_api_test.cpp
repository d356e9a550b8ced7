// The C interface against the engine's own build_form, and its errors.
#include <gtest/gtest.h>
#include <tarnel/tarnel.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/build_form.h"
#include "engine/inventories.h"
#include "engine/utf8.h"
#include "tests/engine/forms.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// What one call gave, copied out of its buffers so that it outlives them.
struct Built {
  int status;
  std::string text, morphs, gloss;
};

// Calls the C function with fixed buffers and copies out the results. 256 bytes each is ample for
// the short stems used here; a text that did not fit would come back as a negative status and fail
// the comparison.
Built segment(const std::string& stem, const std::string& agent, const std::string& patient,
              const std::string& prefix) {
  std::array<char, 256> text{}, morphs{}, gloss{};
  tarnel_buffer t{text.data(), text.size(), 0};
  tarnel_buffer m{morphs.data(), morphs.size(), 0};
  tarnel_buffer g{gloss.data(), gloss.size(), 0};
  const int status =
      tarnel_form_segment(stem.data(), stem.size(), agent.data(), agent.size(), patient.data(),
                          patient.size(), prefix.data(), prefix.size(), &t, &m, &g);
  // Negative statuses are errors, and the buffers are then not read. The outcomes without a form
  // are not errors: their text is the message.
  if (status < 0) return {status, "", "", ""};
  return {status, std::string(t.data, t.length), std::string(m.data, m.length),
          std::string(g.data, g.length)};
}

// Runs every combination of stem, agent, patient and prefix through both interfaces, so the engine
// itself supplies the expected answer and no table of forms has to be kept.
TEST(CApi, EveryPairingAndPrefixGivesWhatBuildFormGives) {
  // Chosen for their edges: the empty stem, pst with no vowel, ko with a combining mark after its
  // vowel, and a letter outside the basic plane that takes four bytes in UTF-8.
  const std::vector<std::string> stems = {"",        "ta",       "tap",       "k\u0259\u0263",
                                          "me",      "pi",       "s\u0259",   "pst",
                                          "t\u0251", "ko\u0302", "\U0001D44E"};
  // Used for patients as well, so impossible pairings, such as a form with itself, are covered
  // too.
  std::vector<std::string> agents;
  for (std::size_t i = 0; i < tarnel_menu_argument_count(); ++i)
    agents.push_back(tarnel_menu_argument(i));
  agents.push_back("\u014B\u00F4");  // a precomposed letter: no argument form
  for (const auto& stem : stems)
    for (const auto& agent : agents)
      for (const auto& patient : agents)
        for (std::size_t x = 0; x < tarnel_menu_prefix_count(); ++x) {
          const std::string prefix = tarnel_menu_prefix(x);
          // The engine takes decoded text while the C function takes UTF-8, so the comparison also
          // covers the decoding and encoding in between.
          const Outcome expected = build_form(decode_utf8(stem).text, decode_utf8(agent).text,
                                              decode_utf8(patient).text, decode_utf8(prefix).text);
          const Built got = segment(stem, agent, patient, prefix);
          // The engine's message says which of the two it is.
          const int status =
              expected.kind == Outcome::Kind::form ? TARNEL_FORM
              : expected.kind == Outcome::Kind::nothing
                  ? TARNEL_NO_FORM
                  : (expected.text == message_empty_stem ? TARNEL_NO_STEM : TARNEL_NO_PAIRING);
          // ASSERT ends the test at the first difference; otherwise one fault could repeat over
          // thousands of combinations. The streamed values say which one it was.
          ASSERT_EQ(got.status, status) << stem << " " << agent << " " << patient << " " << prefix;
          ASSERT_EQ(got.text, encode_utf8(shown_text(expected)));
          // Morphs must be there exactly when there is a form: both sides are true for a message
          // and false for a form.
          ASSERT_EQ(got.morphs.empty(), status != TARNEL_FORM);
        }
}

// Forms cut into morphs and glossed are the parity table's (segment: s1 to
// s5), through the C interface among every face.

TEST(CApi, ReportsBadInputAsResults) {
  std::array<char, 64> text{};
  tarnel_buffer t{text.data(), text.size(), 0};
  // These bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow even
  // though the byte pattern looks regular.
  const std::string lone_surrogate = "\xED\xA0\x80";
  EXPECT_EQ(tarnel_form_build(lone_surrogate.data(), 3, ngo.data(), ngo.size(), ce.data(),
                              ce.size(), nullptr, 0, &t),
            TARNEL_ERROR_UTF8);
  // The stem is good here and the agent is not, so arguments after the first are checked as well.
  EXPECT_EQ(tarnel_form_build("ta", 2, "\xFF", 1, ce.data(), ce.size(), nullptr, 0, &t),
            TARNEL_ERROR_UTF8);
  // A null pointer with a length of 2 is an argument error, not an empty stem. The call after it
  // does the same for a missing output buffer.
  EXPECT_EQ(
      tarnel_form_build(nullptr, 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nullptr, 0, &t),
      TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(
      tarnel_form_build("ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nullptr, 0, nullptr),
      TARNEL_ERROR_ARGUMENT);

  // Too small a buffer says how much it needs, and a retry with that fits.
  std::array<char, 4> small{};
  tarnel_buffer s{small.data(), small.size(), 0};
  EXPECT_EQ(tarnel_form_build("ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nae.data(),
                              nae.size(), &s),
            TARNEL_ERROR_SPACE);
  // The length reports the whole need, not what fitted: nætɑŋ is 1 + 2 + 1 + 2 + 2 = 8 bytes
  // against a capacity of 4.
  EXPECT_EQ(s.length, std::string("n\u00E6t\u0251\u014B").size());
  // One byte more than the text, for the terminating zero that EXPECT_STREQ needs.
  std::vector<char> enough(s.length + 1);
  tarnel_buffer e{enough.data(), enough.size(), 0};
  EXPECT_EQ(tarnel_form_build("ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nae.data(),
                              nae.size(), &e),
            TARNEL_FORM);
  EXPECT_STREQ(enough.data(), "n\u00E6t\u0251\u014B");
}

TEST(CApi, AnalysesWithAndWithoutAStemList) {
  tarnel_analysis* analysis = tarnel_analysis_new();
  ASSERT_NE(analysis, nullptr);
  const std::string form = "nut\u0251\u014B";  // nutɑŋ
  // A null list leaves the stems open, so a reading may stand for a whole set of them. The result
  // is the number of readings, or a negative error.
  const long open = tarnel_analysis_read(analysis, form.data(), form.size(), nullptr);
  ASSERT_GT(open, 0);
  tarnel_reading reading{};
  bool found_ta_set = false;
  for (long i = 0; i < open; ++i) {
    ASSERT_EQ(tarnel_analysis_reading(analysis, static_cast<std::size_t>(i), &reading), 0);
    // Looks for the reading by its content, so the test does not depend on where it stands among
    // the others.
    if (std::string(reading.morphs) == "n-u-t-\u0251\u014B" &&
        std::string(reading.gloss) == "ORI-INV-STEM-3>1") {
      found_ta_set = true;
      EXPECT_EQ(reading.exact, 0);
      EXPECT_EQ(std::string(reading.prefix_text), "{n\u00E6,n\u0259}");
    }
  }
  EXPECT_TRUE(found_ta_set);

  tarnel_stems* stems = tarnel_stems_new();
  ASSERT_NE(stems, nullptr);
  // ta is given twice: adding it again succeeds but does not raise the count, which is 3 for four
  // calls.
  for (const std::string stem : {"ta", "to", "ta", "pi"})
    ASSERT_EQ(tarnel_stems_add(stems, stem.data(), stem.size()), 0);
  EXPECT_EQ(tarnel_stems_count(stems), 3u);
  // An empty stem is refused as an argument error, while a lead byte with nothing after it is
  // refused as bad UTF-8.
  EXPECT_EQ(tarnel_stems_add(stems, "", 0), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_stems_add(stems, "\xC3", 1), TARNEL_ERROR_UTF8);

  // The same handle is used again: a read replaces the readings held from the one before.
  const long listed = tarnel_analysis_read(analysis, form.data(), form.size(), stems);
  ASSERT_GT(listed, 0);
  std::vector<std::string> glosses;
  for (long i = 0; i < listed; ++i) {
    ASSERT_EQ(tarnel_analysis_reading(analysis, static_cast<std::size_t>(i), &reading), 0);
    // With a list every reading names one listed stem, never a set.
    EXPECT_EQ(reading.exact, 1);
    glosses.push_back(std::string(reading.stem) + " " + reading.gloss);
  }
  EXPECT_NE(std::find(glosses.begin(), glosses.end(), "ta ORI-INV-ta-3>1"), glosses.end());
  EXPECT_NE(std::find(glosses.begin(), glosses.end(), "to ORI-INV-to-3>1"), glosses.end());
  // pi is in the list but cannot leave the t that follows the marker in nutɑŋ, so it must not
  // appear.
  EXPECT_EQ(std::find(glosses.begin(), glosses.end(), "pi ORI-INV-pi-3>1"), glosses.end());

  EXPECT_EQ(tarnel_analysis_read(analysis, "\xFF", 1, stems), TARNEL_ERROR_UTF8);
  // A failed read leaves the handle empty, not with the earlier readings, so even index 0 is now
  // out of range. A failed append, tested below, keeps them.
  EXPECT_EQ(tarnel_analysis_count(analysis), 0u);
  EXPECT_EQ(tarnel_analysis_reading(analysis, 0, &reading), TARNEL_ERROR_ARGUMENT);
  tarnel_stems_free(stems);
  tarnel_analysis_free(analysis);
}

// A reading's fields as one line, to compare readings made in two ways.
std::string reading_line(const tarnel_reading& r, bool person_texts) {
  std::string line = std::string(r.stem) + "|" + std::to_string(r.exact) + "|" +
                     std::to_string(r.agents) + "|" + std::to_string(r.patients) + "|" +
                     std::to_string(r.prefixes) + "|" + std::to_string(r.agent_person) + "|" +
                     std::to_string(r.patient_person) + "|" + r.morphs + "|" + r.gloss;
  // Left out when the handle was told not to write these texts: they are then empty and would
  // differ from the separate readings for that reason alone.
  if (person_texts)
    line += std::string("|") + r.agent_text + "|" + r.patient_text + "|" + r.prefix_text;
  return line;
}

// Compares two ways of analysing the same forms: a handle read anew for each, and a handle that
// gathers them all by appending. Both must give the same readings in the same order, with and
// without a list and with person texts on and off.
TEST(CApi, AppendedAnalysesEqualSeparateOnesAndAnErrorKeepsWhatWasHeld) {
  tarnel_stems* stems = tarnel_stems_new();
  ASSERT_NE(stems, nullptr);
  // Two lines carry a meaning after a TAB and one has none, so the meanings compared below include
  // both kinds.
  for (const std::string line : {"ta\tgo", "to", "pi\teat"})
    ASSERT_EQ(tarnel_stems_add_line(stems, line.data(), line.size(), 0), 0);
  const std::vector<std::string> forms = {"nut\u0251\u014B", "pi", "t\u0251", "nutaŋ", "xyz"};
  for (const tarnel_stems* list :
       {static_cast<const tarnel_stems*>(nullptr), static_cast<const tarnel_stems*>(stems)}) {
    for (const int person_texts : {1, 0}) {
      SCOPED_TRACE(std::string(list ? "with a list" : "without") + ", person texts " +
                   std::to_string(person_texts));
      // One form at a time, on a handle that writes every text.
      std::vector<std::string> separate;
      tarnel_analysis* one = tarnel_analysis_new();
      for (const std::string& form : forms) {
        const long count = tarnel_analysis_read(one, form.data(), form.size(), list);
        // Zero is allowed, since a form may have no reading once only listed stems count.
        ASSERT_GE(count, 0);
        for (long i = 0; i < count; ++i) {
          tarnel_reading r{};
          ASSERT_EQ(tarnel_analysis_reading(one, static_cast<std::size_t>(i), &r), 0);
          // Copied into a string at once, because the next read on this handle replaces the
          // readings.
          separate.push_back(reading_line(r, person_texts != 0) + "|" +
                             tarnel_analysis_meaning(one, static_cast<std::size_t>(i)));
        }
      }
      tarnel_analysis_free(one);

      tarnel_analysis* all = tarnel_analysis_new();
      tarnel_analysis_set_person_texts(all, person_texts);
      std::size_t held = 0;
      for (const std::string& form : forms) {
        const long added = tarnel_analysis_append(all, form.data(), form.size(), list);
        ASSERT_GE(added, 0);
        // An append returns how many readings it added, not the total, so the total is summed here
        // and checked against the handle's count.
        held += static_cast<std::size_t>(added);
        // Bad input adds nothing and keeps every reading held.
        EXPECT_EQ(tarnel_analysis_append(all, "\xE2\x82", 2, list), TARNEL_ERROR_UTF8);
        // Both failures are tried after every form, so they meet a handle holding different
        // numbers of readings.
        EXPECT_EQ(tarnel_analysis_append(all, nullptr, 3, list), TARNEL_ERROR_ARGUMENT);
        EXPECT_EQ(tarnel_analysis_count(all), held);
      }
      std::vector<std::string> appended;
      for (std::size_t i = 0; i < held; ++i) {
        tarnel_reading r{};
        ASSERT_EQ(tarnel_analysis_reading(all, i, &r), 0);
        appended.push_back(reading_line(r, person_texts != 0) + "|" +
                           tarnel_analysis_meaning(all, i));
        if (person_texts == 0) {
          EXPECT_STREQ(r.agent_text, "");
          EXPECT_STREQ(r.prefix_text, "");
          EXPECT_STREQ(tarnel_analysis_stems_text(all, i), "");
        }
      }
      // Comparing whole vectors checks number, order and content together, and so also shows that
      // the failed appends between the forms left no trace.
      EXPECT_EQ(appended, separate);

      // A form that is one of the handle's own texts (a reading's stem).
      tarnel_reading first{};
      ASSERT_EQ(tarnel_analysis_reading(all, 0, &first), 0);
      // A copy, made before the append, gives the length and later the input for the fresh handle,
      // so neither depends on the handle's text once it has changed.
      const std::string stem = first.stem;
      // Passes the handle's own pointer on purpose: adding readings must not disturb the input
      // while it is still being read. The count must match that of a fresh handle given the copy.
      const long again = tarnel_analysis_append(all, first.stem, stem.size(), list);
      tarnel_analysis* fresh = tarnel_analysis_new();
      EXPECT_EQ(again, tarnel_analysis_read(fresh, stem.data(), stem.size(), list));
      tarnel_analysis_free(fresh);
      tarnel_analysis_free(all);
    }
  }
  EXPECT_EQ(tarnel_analysis_append(nullptr, "ta", 2, nullptr), TARNEL_ERROR_ARGUMENT);
  tarnel_analysis_set_person_texts(nullptr, 0);  // no handle: nothing to do, no crash
  // Freed only after both rounds, since every analysis made with the list is done by then.
  tarnel_stems_free(stems);
}

}  // namespace
}  // namespace tarnel
