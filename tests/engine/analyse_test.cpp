#include "engine/analyse.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/grammar_utf8.h"
#include "engine/prepared_stem.h"
#include "engine/stem_index.h"

namespace tarnel {
namespace {

// Pieces of stems that reach every rule: each vowel, "əɣ" and "ɣ" alone,
// combining marks, consonants, a non-BMP letter.
const std::vector<std::string> pieces = {
    "i", "e", "\u00E6", "\u0251",       "o",      "a", "u",          "\u0259", "t",
    "k", "n", "\u0263", "\u0259\u0263", "\u0302", "p", "\U0001D51E", "\u014B", "j"};
// Tails that may follow a last vowel: no vowel in them.
const std::vector<std::string> tails = {
    "", "t", "\u0263", "\u0302", "pst", "\u0263\u0263", "\u0302\u0263", "\U0001D51E"};
const std::vector<std::string> vowel_texts = {"i", "e", "\u00E6", "\u0251",
                                              "o", "a", "u",      "\u0259"};

std::string built(std::string_view stem, std::size_t agent, std::size_t patient,
                  std::size_t prefix) {
  std::string form;
  if (build_form_utf8(stem, agent, patient, prefixes_utf8.at(prefix), form) != Built::form)
    return {};
  return form;
}

std::string random_stem(std::mt19937& random) {
  std::string stem;
  const std::size_t length = random() % 5 + 1;
  for (std::size_t i = 0; i < length; ++i) stem += pieces.at(random() % pieces.size());
  return stem;
}

// Some stems of a reading's set: each possible last vowel with several
// tails, and the əɣ rule's stem where the set adds it.
std::vector<std::string> stems_drawn_from(const StemSet& set) {
  if (set.exact) return {std::string(set.base)};
  std::vector<std::string> stems;
  for (std::size_t v = 0; v < vowel_texts.size(); ++v) {
    if ((set.vowels & (1u << v)) == 0) continue;
    for (const std::string& tail : tails)
      stems.push_back(std::string(set.base) + vowel_texts[v] + tail);
  }
  stems.push_back(std::string(set.base) + "\u0259\u0263");  // in or out by the əɣ rule
  return stems;
}

// Soundness: every stem of every reading's set, with every agent, patient
// and prefix of the reading, builds the form again; and a stem drawn that
// the set says it does not hold does not.
void expect_sound(const std::string& form) {
  for (const Reading& reading : analyse(form)) {
    for (const std::string& stem : stems_drawn_from(reading.stems)) {
      const bool in_set = reading.stems.contains(stem);
      for (std::size_t a = 0; a < arguments.size(); ++a) {
        if ((reading.agents & (1u << a)) == 0) continue;
        for (std::size_t p = 0; p < arguments.size(); ++p) {
          if ((reading.patients & (1u << p)) == 0) continue;
          for (std::size_t x = 0; x < prefixes.size(); ++x) {
            if ((reading.prefixes & (1u << x)) == 0) continue;
            const bool builds = built(stem, a, p, x) == form;
            ASSERT_EQ(builds, in_set) << "form '" << form << "' stem '" << stem << "' agent " << a
                                      << " patient " << p << " prefix " << x;
          }
        }
      }
    }
  }
}

TEST(Analyse, EveryBuiltFormIsAnalysedBackToWhatBuiltIt) {
  std::mt19937 random(7);
  for (int round = 0; round < 100000; ++round) {
    const std::string stem = random_stem(random);
    const std::size_t a = random() % 13, p = random() % 13, x = random() % 8;
    const std::string form = built(stem, a, p, x);
    if (form.empty()) continue;
    bool found = false;
    for (const Reading& reading : analyse(form))
      found = found || (reading.stems.contains(stem) && (reading.agents & (1u << a)) &&
                        (reading.patients & (1u << p)) && (reading.prefixes & (1u << x)));
    ASSERT_TRUE(found) << "form '" << form << "' from stem '" << stem << "' agent " << a
                       << " patient " << p << " prefix " << x;
  }
}

TEST(Analyse, EveryReadingBuildsTheFormAgain) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    const std::string stem = random_stem(random);
    const std::string form = built(stem, random() % 13, random() % 13, random() % 8);
    if (!form.empty()) expect_sound(form);
    expect_sound(random_stem(random));  // any text, built or not
  }
}

// With a stem list, the flat readings are exactly what generating every
// form of every stem of the list gives.
TEST(Analyse, WithAStemListTheReadingsEqualBruteForceGeneration) {
  std::mt19937 random(13);
  std::vector<std::string> list;
  for (int i = 0; i < 150; ++i) list.push_back(random_stem(random));
  list.insert(list.end(), {"k\u0259\u0263", "ku", "k\u0259", "kut", "k\u0259t", "ta", "tap", "pst",
                           "t\u0251\u0302"});
  StemIndex index;
  for (const std::string& stem : list) index.add(stem);
  index.add("ta");  // a duplicate is harmless

  using Flat = std::tuple<std::string, std::size_t, std::size_t, std::size_t>;
  std::map<std::string, std::set<Flat>> generated;
  for (const std::string& stem : list)
    for (std::size_t a = 0; a < 13; ++a)
      for (std::size_t p = 0; p < 13; ++p)
        for (std::size_t x = 0; x < 8; ++x)
          if (const std::string form = built(stem, a, p, x); !form.empty())
            generated[form].insert({stem, a, p, x});

  for (const auto& entry : generated) {
    const std::string& form = entry.first;
    const std::set<Flat>& expected = entry.second;
    std::set<Flat> got;
    for (const Reading& reading : analyse(form))
      index.for_each_in(reading.stems, [&](std::string_view stem) {
        for (std::size_t a = 0; a < 13; ++a)
          for (std::size_t p = 0; p < 13; ++p)
            for (std::size_t x = 0; x < 8; ++x)
              if ((reading.agents >> a & 1) && (reading.patients >> p & 1) &&
                  (reading.prefixes >> x & 1)) {
                EXPECT_TRUE(got.insert({std::string(stem), a, p, x}).second)
                    << "form '" << form << "': a reading given twice";
              }
      });
    ASSERT_EQ(got, expected) << "form '" << form << "'";
  }
}

TEST(Analyse, MorphsJoinToTheForm) {
  for (const std::string form : {"nut\u0251\u014B", "ut\u0251\u014B", "\u00E6t\u0251\u014B",
                                 "kuk\u0259\u0263", "pst", "t\u00F4"}) {
    for (const Reading& reading : analyse(form)) {
      std::string joined;
      for (std::size_t i = 0; i < reading.morphs.count; ++i) joined += reading.morphs.items[i].text;
      EXPECT_EQ(joined, form);
    }
  }
}

}  // namespace
}  // namespace tarnel
