// Speed of the risk model and the nomogram geometry over every position triple.

#include <benchmark/benchmark.h>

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
    return risk::PlaceNomogram(inputs, risk::layout::kCalculatorNomogramBounds);
  });
}

}  // namespace

BENCHMARK(EvaluateRisk)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceNomogram)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
