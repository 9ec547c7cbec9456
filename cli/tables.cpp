/*
 * Writes each table as its header followed by one row per position triple, visited by
 * ForEachTriple.
 */
#include "cli/tables.h"

#include "cli/csv_rows.h"
#include "layout/calculator_layout.h"

namespace risk::cli {
namespace {

template <typename Visit>
void ForEachTriple(Visit visit) {
  for (int p = kMinPosition; p <= kMaxPosition; ++p) {
    for (int e = kMinPosition; e <= kMaxPosition; ++e) {
      // Consequence changes fastest; positions 0 to 50 give 51 × 51 × 51 = 132,651 rows.
      for (int c = kMinPosition; c <= kMaxPosition; ++c) visit(RiskInputs{p, e, c});
    }
  }
}

}  // namespace

void WriteScoreTable(OutputBuffer& out) {
  out.Append(kScoreHeader);
  ScoreRowWriter rows(out);
  ForEachTriple([&rows](const RiskInputs& inputs) { rows.Write(inputs); });
}

void WriteNomogramTable(OutputBuffer& out) {
  out.Append(kNomogramHeader);
  ForEachTriple([&out](const RiskInputs& inputs) {
    // Each row's nomogram placement uses the calculator layout's nomogram bounds.
    WriteNomogramRow(out, inputs, PlaceNomogram(inputs, layout::kCalculatorNomogramBounds));
  });
}

}  // namespace risk::cli
