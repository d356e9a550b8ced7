// build_form alone over a fixed mix of inputs: every pairing kind, prefixes,
// the əɣ rule, rhymes, no-rhyme and no-vowel stems, messages and typed text.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/build_form.h"
#include "engine/inventories.h"

namespace {

struct Input {
  tarnel::TextView stem, agent, patient, prefix;
};

std::vector<Input> mix() {
  using namespace tarnel;
  const std::array<TextView, 8> stems = {
      U"ta", U"k\u0259\u0263", U"tap", U"me",
      U"pi", U"s\u0259",       U"pst", U"\u014Bgo\u0302tal\u0251"};
  std::vector<Input> inputs;
  std::size_t i = 0;
  for (TextView agent : arguments)
    for (TextView patient : arguments) {
      inputs.push_back(
          {stems.at(i % stems.size()), agent, patient, prefixes.at(i % prefixes.size())});
      ++i;
    }
  inputs.push_back({U"", one[0], three[0], U""});
  inputs.push_back({U"ta", U"me", three[0], U""});
  inputs.push_back({U"ta", U"\u014B\u00F4", three[0], U"[x]"});
  return inputs;
}

void BM_BuildFormMix(benchmark::State& state) {
  const std::vector<Input> inputs = mix();
  for (auto _ : state) {
    for (const Input& in : inputs)
      benchmark::DoNotOptimize(tarnel::build_form(in.stem, in.agent, in.patient, in.prefix));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}
BENCHMARK(BM_BuildFormMix);

void BM_BuildFormOneForm(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        tarnel::build_form(U"ta", tarnel::one[0], tarnel::three[0], tarnel::prefixes[2]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildFormOneForm);

}  // namespace

BENCHMARK_MAIN();
