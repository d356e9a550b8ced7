// One stem index read from several threads at once gives every thread the
// answers it gives alone: lookups keep no scratch state in the index.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "engine/analyse.h"
#include "engine/grammar_utf8.h"
#include "engine/prepared_stem.h"
#include "engine/stem_index.h"

namespace tarnel {
namespace {

// The stems each reading of each form finds in the index, one text per form.
std::vector<std::string> found_stems(const StemIndex& index,
                                     const std::vector<std::string>& forms) {
  std::vector<std::string> found;
  std::vector<Reading> readings;
  for (const std::string& form : forms) {
    std::string line;
    analyse(form, readings);
    for (const Reading& reading : readings) {
      index.for_each_in(reading.stems, [&](std::string_view stem) {
        line.append(stem);
        line.push_back(' ');
      });
      line.push_back('|');
    }
    found.push_back(std::move(line));
  }
  return found;
}

TEST(StemIndexThreads, SharedIndexGivesEachThreadTheSameStems) {
  // Bases of every length up to well past a string's own small buffer, each
  // with "əɣ" (which builds as "u", so its lookups join base and "əɣ") and
  // with other last vowels.
  StemIndex index;
  std::vector<std::string> forms;
  std::string base = "p";
  for (int length = 0; length < 40; ++length) {
    for (const char* ending : {"\u0259\u0263", "u", "a", "\u0259"}) {
      const std::string stem = base + ending;
      index.add(stem);
      for (std::size_t agent = 0; agent < arguments_utf8.size(); agent += 4) {
        for (std::size_t patient = 0; patient < arguments_utf8.size(); patient += 3) {
          std::string form;
          if (build_form_utf8(stem, agent, patient, prefixes_utf8[1], form) == Built::form)
            forms.push_back(form);
        }
      }
    }
    base += (length % 2 == 0) ? "k" : "t";
  }
  // The forms reach the lookup that joins a base and "əɣ".
  std::size_t joined = 0;
  for (const std::string& form : forms)
    for (const Reading& reading : analyse(form))
      joined += reading.stems.schwa_gamma == StemSet::SchwaGamma::added ? 1 : 0;
  ASSERT_GT(joined, 100u);
  const std::vector<std::string> alone = found_stems(index, forms);

  constexpr int thread_count = 4;
  std::vector<std::vector<std::string>> results(thread_count);
  std::vector<std::thread> threads;
  for (int t = 0; t < thread_count; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        std::vector<std::string> got = found_stems(index, forms);
        if (got != alone) {
          results[static_cast<std::size_t>(t)] = std::move(got);
          return;
        }
      }
      results[static_cast<std::size_t>(t)] = alone;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& result : results) EXPECT_EQ(result, alone);
}

}  // namespace
}  // namespace tarnel
