// Speed of the risk model and the nomogram geometry over every position triple.

#include <benchmark/benchmark.h>

#include "layout/calculator_layout.h"
#include "scoring/nomogram.h"
#include "scoring/risk_model.h"

namespace {

template <typename Work>
void OverAllTriples(benchmark::State& state, Work work) {
  for (auto _ : state) {
    for (int p = 0; p <= risk::MaxPosition; ++p) {
      for (int e = 0; e <= risk::MaxPosition; ++e) {
        for (int c = 0; c <= risk::MaxPosition; ++c) {
          benchmark::DoNotOptimize(work(risk::RiskInputs{p, e, c}));
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 51 * 51 * 51);
}

void EvaluateRisk(benchmark::State& state) {
  OverAllTriples(state, [](const risk::RiskInputs& inputs) { return risk::EvaluateRisk(inputs); });
}

void PlaceNomogram(benchmark::State& state) {
  OverAllTriples(state, [](const risk::RiskInputs& inputs) {
    return risk::PlaceNomogram(inputs, risk::layout::CalculatorNomogramBounds);
  });
}

}  // namespace

BENCHMARK(EvaluateRisk)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceNomogram)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
