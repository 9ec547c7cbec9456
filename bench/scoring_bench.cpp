// Speed of the risk model and the nomogram geometry over every position triple.

#include <benchmark/benchmark.h>

#include <vector>

#include "layout/calculator_layout.h"
#include "scoring/nomogram.h"
#include "scoring/risk_model.h"

namespace {

template <typename Work>
void OverAllTriples(benchmark::State& state, Work work) {
  for (auto _ : state) {
    for (int p = 0; p <= risk::kMaxPosition; ++p) {
      for (int e = 0; e <= risk::kMaxPosition; ++e) {
        for (int c = 0; c <= risk::kMaxPosition; ++c) {
          // Held in memory of its own, so that every field is really made or read.
          auto result = work(risk::RiskInputs{p, e, c});
          benchmark::DoNotOptimize(result);
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 51 * 51 * 51);
}

void EvaluateRisk(benchmark::State& state) {
  OverAllTriples(state, [](const risk::RiskInputs& inputs) { return risk::EvaluateRisk(inputs); });
}

// The reference: the same result fields read from an array made beforehand, the least that
// handing out an evaluation can cost.
void ReadPrecomputed(benchmark::State& state) {
  static const std::vector<risk::RiskEvaluation> all = [] {
    std::vector<risk::RiskEvaluation> evaluations;
    for (int p = 0; p <= risk::kMaxPosition; ++p)
      for (int e = 0; e <= risk::kMaxPosition; ++e)
        for (int c = 0; c <= risk::kMaxPosition; ++c)
          evaluations.push_back(risk::EvaluateRisk(risk::RiskInputs{p, e, c}));
    return evaluations;
  }();
  OverAllTriples(state, [](const risk::RiskInputs& inputs) {
    const auto index =
        static_cast<std::size_t>((inputs.ProbabilityPosition * 51 + inputs.ExposurePosition) * 51 +
                                 inputs.ConsequencePosition);
    return all[index];
  });
}

void PlaceNomogram(benchmark::State& state) {
  OverAllTriples(state, [](const risk::RiskInputs& inputs) {
    return risk::PlaceNomogram(inputs, risk::layout::kCalculatorNomogramBounds);
  });
}

}  // namespace

BENCHMARK(EvaluateRisk)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPrecomputed)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceNomogram)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
