/*
 * Holds the scale label tables and the text side of the risk model: range checks that name the
 * offending slider, the category and score text, and the six result lines. Positions are checked
 * against kMinPosition..kMaxPosition, and labels are picked by ScaleIndex, which maps a position
 * to 0..5.
 */
#include "scoring/risk_model.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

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

}  // namespace

int ScaleIndex(int position) {
  CheckPosition(position, "slider");
  // Table lookup after the range check; ties go to even, so 15 and 25 both give 2 and 35 gives 4.
  return detail::kScaleIndices[static_cast<std::size_t>(position)];
}

namespace detail {

// Each slider is checked in turn, so the exception names the first one out of range; the final
// logic_error is reached only when all three were inside.
void ThrowOutsideTheSliders(const RiskInputs& inputs) {
  CheckPosition(inputs.ProbabilityPosition, "probability");
  CheckPosition(inputs.ExposurePosition, "exposure");
  CheckPosition(inputs.ConsequencePosition, "consequence");
  throw std::logic_error("positions within the sliders taken for outside them");
}

}  // namespace detail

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
  // Reached only for a value cast from outside the five enumerators.
  throw std::invalid_argument("unknown risk category");
}

std::string ScoreText(double score, std::string_view decimalSeparator) {
  // General format, 15 significant digits, trailing zeros dropped; to_chars is locale-free.
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, score, std::chars_format::general, 15);
  if (error != std::errc()) throw std::invalid_argument("score cannot be written");
  std::string text;
  // Each '.' is replaced by the whole separator, so a multi-byte separator is copied entirely:
  // 83.1 with "," gives "83,1", and 10000 stays "10000".
  for (const char* c = buffer; c != end; ++c) {
    if (*c == '.') {
      text += decimalSeparator;
    } else {
      text += *c;
    }
  }
  return text;
}

// The indices go through at(), so an index outside 0..5 throws std::out_of_range instead of
// reading past a table.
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
