#pragma once

// The CSV rows of --table, --batch and --nomogram: header texts and one row per triple.

#include <string_view>

#include "cli/output_buffer.h"
#include "cli/row_texts.h"
#include "scoring/nomogram.h"
#include "scoring/risk_model.h"

namespace risk::cli {

inline constexpr std::string_view kScoreHeader =
    "probability,exposure,consequence,probability_factor,exposure_factor,consequence_factor,"
    "score,category\n";

inline constexpr std::string_view kNomogramHeader =
    "probability,exposure,consequence,probability_y,exposure_y,first_top,first_height,"
    "first_direction,tie_y,consequence_y,second_top,second_height,second_direction,end_y,"
    "bar_position\n";

// Rows of --table and --batch. The repeated texts are kept: converting all seven numbers
// of every row would miss the speed target for --table.
class ScoreRowWriter {
 public:
  explicit ScoreRowWriter(OutputBuffer& out) : out_(out) {}
  // Scores the triple and writes its row. Throws std::out_of_range as EvaluateRisk does.
  void Write(const RiskInputs& inputs);

 private:
  OutputBuffer& out_;
  FactorTexts probabilityFactors_;
  FactorTexts exposureFactors_;
  FactorTexts consequenceFactors_;
};

void WriteNomogramRow(OutputBuffer& out, const RiskInputs& inputs,
                      const NomogramPlacement& placement);

}  // namespace risk::cli
