#include "scoring/risk_model.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "scoring/factor_table.h"
#include "scoring/score_steps.h"
#include "tenth_below_bits.h"

namespace risk {

const LabelTable ProbabilityLabels = {
    "<6            ",
    "6-12          ",
    "12-18               ",
    "18-24            ",
    "24-30                          ",
    "30+                   ",
};
const LabelTable ExposureLabels = {
    "Confirmed", "    ", "Unconfirmed", "          ", "        ", "Unknown   ",
};
const LabelTable ConsequenceLabels = {
    "Catastrophe", "Disaster", "Pruvel Hessmark", "Korvel  ", "Important", "Noticeable",
};

namespace {

[[noreturn]] void ThrowOutsideTheSlider(int position, const char* slider) {
  throw std::out_of_range(std::string(slider) + " position " + std::to_string(position) +
                          " is outside " + std::to_string(kMinPosition) + " to " +
                          std::to_string(kMaxPosition));
}

void CheckPosition(int position, const char* slider) {
  if (position < kMinPosition || position > kMaxPosition) ThrowOutsideTheSlider(position, slider);
}

// position / 10 rounded to nearest, ties to even, for every position.
constexpr std::array<int, kMaxPosition + 1> kScaleIndices = [] {
  std::array<int, kMaxPosition + 1> indices{};
  for (int position = kMinPosition; position <= kMaxPosition; ++position) {
    int index = position / 10;
    const int rest = position % 10;
    if (rest > 5 || (rest == 5 && index % 2 == 1)) ++index;
    indices[static_cast<std::size_t>(position)] = index;
  }
  return indices;
}();

using score_steps::DecimalProduct;
using score_steps::kTenthBelowBits;
using score_steps::TripleIndex;
static_assert(kTenthBelowBits.size() == (score_steps::kTriples + 63) / 64);

double Score(const RiskInputs& inputs) {
  const auto p = static_cast<std::size_t>(inputs.ProbabilityPosition);
  const auto e = static_cast<std::size_t>(inputs.ExposurePosition);
  const auto c = static_cast<std::size_t>(inputs.ConsequencePosition);
  // Bit TripleIndex(p, e, c) is set where the steps put the whole-tenth product a tenth lower.
  const std::size_t index = TripleIndex(p, e, c);
  const auto below = static_cast<std::int64_t>((kTenthBelowBits[index / 64] >> (index % 64)) & 1);
  return static_cast<double>(DecimalProduct(p, e, c) / 100 - below) / 10;
}

}  // namespace

int ScaleIndex(int position) {
  CheckPosition(position, "slider");
  return kScaleIndices[static_cast<std::size_t>(position)];
}

RiskEvaluation EvaluateRisk(const RiskInputs& inputs) {
  CheckPosition(inputs.ProbabilityPosition, "probability");
  CheckPosition(inputs.ExposurePosition, "exposure");
  CheckPosition(inputs.ConsequencePosition, "consequence");

  RiskEvaluation result;
  result.ProbabilityFactor =
      kProbabilityFactors[static_cast<std::size_t>(inputs.ProbabilityPosition)];
  result.ExposureFactor = kExposureFactors[static_cast<std::size_t>(inputs.ExposurePosition)];
  result.ConsequenceFactor =
      kConsequenceFactors[static_cast<std::size_t>(inputs.ConsequencePosition)];
  result.ProbabilityIndex = kScaleIndices[static_cast<std::size_t>(inputs.ProbabilityPosition)];
  result.ExposureIndex = kScaleIndices[static_cast<std::size_t>(inputs.ExposurePosition)];
  result.ConsequenceIndex = kScaleIndices[static_cast<std::size_t>(inputs.ConsequencePosition)];

  result.Score = Score(inputs);
  result.Category = ScoreCategory(result.Score);
  return result;
}

RiskCategory ScoreCategory(double score) {
  if (score < 10) return RiskCategory::Low;
  if (score < 50) return RiskCategory::Moderate;
  if (score < 200) return RiskCategory::Substantial;
  if (score < 400) return RiskCategory::High;
  return RiskCategory::VeryHigh;
}

std::string_view CategoryText(RiskCategory category) {
  switch (category) {
    case RiskCategory::Low:
      return "Low Risk";
    case RiskCategory::Moderate:
      return "Moderate Risk";
    case RiskCategory::Substantial:
      return "Substantial Risk";
    case RiskCategory::High:
      return "High Risk";
    case RiskCategory::VeryHigh:
      return "Very High Risk";
  }
  throw std::invalid_argument("unknown risk category");
}

std::string ScoreText(double score, std::string_view decimalSeparator) {
  // General format, 15 significant digits, trailing zeros dropped; to_chars is locale-free.
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, score, std::chars_format::general, 15);
  if (error != std::errc()) throw std::invalid_argument("score cannot be written");
  std::string text;
  for (const char* c = buffer; c != end; ++c) {
    if (*c == '.') {
      text += decimalSeparator;
    } else {
      text += *c;
    }
  }
  return text;
}

ResultLines BuildResultLines(const RiskEvaluation& evaluation, std::string_view decimalSeparator) {
  return {
      "OK",
      std::string(ProbabilityLabels.at(static_cast<std::size_t>(evaluation.ProbabilityIndex))),
      std::string(ExposureLabels.at(static_cast<std::size_t>(evaluation.ExposureIndex))),
      std::string(ConsequenceLabels.at(static_cast<std::size_t>(evaluation.ConsequenceIndex))),
      ScoreText(evaluation.Score, decimalSeparator),
      std::string(CategoryText(evaluation.Category)),
  };
}

}  // namespace risk
