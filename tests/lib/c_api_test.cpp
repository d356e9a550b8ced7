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

struct Built {
  int status;
  std::string text, morphs, gloss;
};

Built segment(const std::string& stem, const std::string& agent, const std::string& patient,
              const std::string& prefix) {
  std::array<char, 256> text{}, morphs{}, gloss{};
  tarnel_buffer t{text.data(), text.size(), 0};
  tarnel_buffer m{morphs.data(), morphs.size(), 0};
  tarnel_buffer g{gloss.data(), gloss.size(), 0};
  const int status =
      tarnel_segment(stem.data(), stem.size(), agent.data(), agent.size(), patient.data(),
                     patient.size(), prefix.data(), prefix.size(), &t, &m, &g);
  if (status < 0) return {status, "", "", ""};
  return {status, std::string(t.data, t.length), std::string(m.data, m.length),
          std::string(g.data, g.length)};
}

TEST(CApi, EveryPairingAndPrefixGivesWhatBuildFormGives) {
  const std::vector<std::string> stems = {"",        "ta",       "tap",       "k\u0259\u0263",
                                          "me",      "pi",       "s\u0259",   "pst",
                                          "t\u0251", "ko\u0302", "\U0001D44E"};
  std::vector<std::string> agents;
  for (std::size_t i = 0; i < tarnel_argument_count(); ++i) agents.push_back(tarnel_argument(i));
  agents.push_back("\u014B\u00F4");  // a precomposed letter: no argument form
  for (const auto& stem : stems)
    for (const auto& agent : agents)
      for (const auto& patient : agents)
        for (std::size_t x = 0; x < tarnel_prefix_count(); ++x) {
          const std::string prefix = tarnel_prefix(x);
          const Outcome expected = build_form(decode_utf8(stem).text, decode_utf8(agent).text,
                                              decode_utf8(patient).text, decode_utf8(prefix).text);
          const Built got = segment(stem, agent, patient, prefix);
          const int status = expected.kind == Outcome::Kind::form      ? TARNEL_FORM
                             : expected.kind == Outcome::Kind::message ? TARNEL_MESSAGE
                                                                       : TARNEL_NO_FORM;
          ASSERT_EQ(got.status, status) << stem << " " << agent << " " << patient << " " << prefix;
          ASSERT_EQ(got.text, encode_utf8(shown_text(expected)));
          ASSERT_EQ(got.morphs.empty(), status != TARNEL_FORM);
        }
}

TEST(CApi, SegmentsAndGlosses) {
  struct Case {
    std::string stem, agent, patient, prefix, morphs, gloss;
  };
  const std::vector<Case> cases = {
      {"ta", ce, ngo, nae, "n-u-t-\u0251\u014B", "ORI-INV-ta-3>1"},
      {"ta", ngo, ce, "", "t-\u0251\u014B", "ta-1>3"},
      {"k\u0259\u0263", ce, aete, ke, "k-u-k\u0259\u0263-\u00D8", "ORI-INV-k\u0259\u0263-3>3"},
  };
  for (const auto& c : cases) {
    const Built got = segment(c.stem, c.agent, c.patient, c.prefix);
    EXPECT_EQ(got.status, TARNEL_FORM);
    EXPECT_EQ(got.morphs, c.morphs);
    EXPECT_EQ(got.gloss, c.gloss);
  }
}

TEST(CApi, ReportsBadInputAsResults) {
  std::array<char, 64> text{};
  tarnel_buffer t{text.data(), text.size(), 0};
  const std::string lone_surrogate = "\xED\xA0\x80";
  EXPECT_EQ(tarnel_build(lone_surrogate.data(), 3, ngo.data(), ngo.size(), ce.data(), ce.size(),
                         nullptr, 0, &t),
            TARNEL_ERROR_UTF8);
  EXPECT_EQ(tarnel_build("ta", 2, "\xFF", 1, ce.data(), ce.size(), nullptr, 0, &t),
            TARNEL_ERROR_UTF8);
  EXPECT_EQ(tarnel_build(nullptr, 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nullptr, 0, &t),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(
      tarnel_build("ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nullptr, 0, nullptr),
      TARNEL_ERROR_ARGUMENT);

  // Too small a buffer says how much it needs, and a retry with that fits.
  std::array<char, 4> small{};
  tarnel_buffer s{small.data(), small.size(), 0};
  EXPECT_EQ(tarnel_build("ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nae.data(),
                         nae.size(), &s),
            TARNEL_ERROR_SPACE);
  EXPECT_EQ(s.length, std::string("n\u00E6t\u0251\u014B").size());
  std::vector<char> enough(s.length + 1);
  tarnel_buffer e{enough.data(), enough.size(), 0};
  EXPECT_EQ(tarnel_build("ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(), nae.data(),
                         nae.size(), &e),
            TARNEL_FORM);
  EXPECT_STREQ(enough.data(), "n\u00E6t\u0251\u014B");
}

TEST(CApi, AnalysesWithAndWithoutAStemList) {
  tarnel_analysis* analysis = tarnel_analysis_new();
  ASSERT_NE(analysis, nullptr);
  const std::string form = "nut\u0251\u014B";  // nutɑŋ
  const long open = tarnel_analyse(analysis, form.data(), form.size(), nullptr);
  ASSERT_GT(open, 0);
  tarnel_reading reading{};
  bool found_ta_set = false;
  for (long i = 0; i < open; ++i) {
    ASSERT_EQ(tarnel_analysis_reading(analysis, static_cast<std::size_t>(i), &reading), 0);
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
  for (const std::string stem : {"ta", "to", "ta", "pi"})
    ASSERT_EQ(tarnel_stems_add(stems, stem.data(), stem.size()), 0);
  EXPECT_EQ(tarnel_stems_count(stems), 3u);
  EXPECT_EQ(tarnel_stems_add(stems, "", 0), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_stems_add(stems, "\xC3", 1), TARNEL_ERROR_UTF8);

  const long listed = tarnel_analyse(analysis, form.data(), form.size(), stems);
  ASSERT_GT(listed, 0);
  std::vector<std::string> glosses;
  for (long i = 0; i < listed; ++i) {
    ASSERT_EQ(tarnel_analysis_reading(analysis, static_cast<std::size_t>(i), &reading), 0);
    EXPECT_EQ(reading.exact, 1);
    glosses.push_back(std::string(reading.stem) + " " + reading.gloss);
  }
  EXPECT_NE(std::find(glosses.begin(), glosses.end(), "ta ORI-INV-ta-3>1"), glosses.end());
  EXPECT_NE(std::find(glosses.begin(), glosses.end(), "to ORI-INV-to-3>1"), glosses.end());
  EXPECT_EQ(std::find(glosses.begin(), glosses.end(), "pi ORI-INV-pi-3>1"), glosses.end());

  EXPECT_EQ(tarnel_analyse(analysis, "\xFF", 1, stems), TARNEL_ERROR_UTF8);
  EXPECT_EQ(tarnel_analysis_count(analysis), 0u);
  EXPECT_EQ(tarnel_analysis_reading(analysis, 0, &reading), TARNEL_ERROR_ARGUMENT);
  tarnel_stems_free(stems);
  tarnel_analysis_free(analysis);
}

}  // namespace
}  // namespace tarnel
