#include "tables.h"

#include "csv_rows.h"
#include "layout/calculator_layout.h"

namespace risk::cli {
namespace {

template <typename Visit>
void ForEachTriple(Visit visit) {
  for (int p = MinPosition; p <= MaxPosition; ++p) {
    for (int e = MinPosition; e <= MaxPosition; ++e) {
      for (int c = MinPosition; c <= MaxPosition; ++c) visit(RiskInputs{p, e, c});
    }
  }
}

}  // namespace

void WriteScoreTable(OutputBuffer& out) {
  out.Append(ScoreHeader);
  ScoreRowWriter rows(out);
  ForEachTriple([&rows](const RiskInputs& inputs) { rows.Write(inputs); });
}

void WriteNomogramTable(OutputBuffer& out) {
  out.Append(NomogramHeader);
  ForEachTriple([&out](const RiskInputs& inputs) {
    WriteNomogramRow(out, inputs, PlaceNomogram(inputs, layout::CalculatorNomogramBounds));
  });
}

}  // namespace risk::cli
