#pragma once

// The risk model: slider positions to factors, labels, score, category and result lines.
// Every value is fixed to the last tenth: the score rule's steps are in score_steps.h, on the
// 64-bit-significand arithmetic of extended_real.h; the build runs them over every triple into
// the table that risk_model.cpp reads.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scoring/extended_real.h"

namespace risk {

inline constexpr int kMinPosition = 0;
inline constexpr int kMaxPosition = 50;

struct RiskInputs {
  int ProbabilityPosition = 0;  // TrackBar1
  int ExposurePosition = 0;     // TrackBar3
  int ConsequencePosition = 0;  // TrackBar2
  friend bool operator==(const RiskInputs&, const RiskInputs&) = default;
};

enum class RiskCategory { Low, Moderate, Substantial, High, VeryHigh };

struct RiskEvaluation {
  double ProbabilityFactor = 0;  // whole tenths, 0.2 to 10
  double ExposureFactor = 0;     // whole tenths, 0.5 to 10
  double ConsequenceFactor = 0;  // whole tenths, 1 to 100
  int ProbabilityIndex = 0;      // into ProbabilityLabels
  int ExposureIndex = 0;         // into ExposureLabels
  int ConsequenceIndex = 0;      // into ConsequenceLabels
  double Score = 0;              // whole tenths, 0.1 to 10000
  RiskCategory Category = RiskCategory::Low;
  friend bool operator==(const RiskEvaluation&, const RiskEvaluation&) = default;
};

using LabelTable = std::array<std::string_view, 6>;

// The scale labels; their blanks belong to them.
extern const LabelTable ProbabilityLabels;
extern const LabelTable ExposureLabels;
extern const LabelTable ConsequenceLabels;

// "OK", the three labels, the score text and the category text.
using ResultLines = std::array<std::string, 6>;

// Label index of a position: position / 10 rounded to nearest, ties to even.
// Throws std::out_of_range for a position outside 0..50.
int ScaleIndex(int position);

// Cuts x toward zero to `digits` decimal places (0 to 4) and returns the double nearest to
// the cut value, with the intermediate steps at 64-bit-significand precision.
// Throws std::invalid_argument for digits outside 0..4 or a non-finite x.
constexpr double TruncateToDigits(int digits, double x) {
  constexpr std::int64_t powersOfTen[] = {1, 10, 100, 1000, 10000};
  constexpr std::int64_t maxExactInDouble = std::int64_t{1} << 53;
  if (digits < 0 || digits > 4) throw std::invalid_argument("decimal places outside 0 to 4");
  const std::int64_t scale = powersOfTen[digits];
  const std::int64_t cut =
      (ExtendedReal::FromDouble(x) * ExtendedReal::FromInteger(scale)).Truncate();
  if (digits <= 1 && cut <= maxExactInDouble && cut >= -maxExactInDouble) {
    // The binary fraction of cut / 10 repeats "0011" from the point on, so its 64-bit
    // rounding never lands on a midpoint between doubles: rounding it once, as the double
    // division does, gives the same double as rounding to 64 bits first.
    return static_cast<double>(cut) / static_cast<double>(scale);
  }
  return ExtendedReal::Quotient(cut, scale).ToDouble();
}

// Throws std::out_of_range when a position lies outside 0..50.
RiskEvaluation EvaluateRisk(const RiskInputs& inputs);

RiskCategory ScoreCategory(double score);
std::string_view CategoryText(RiskCategory category);

// The score in general format with 15 significant digits; `decimalSeparator` stands in
// for "." (it is the user's regional decimal symbol, one character, possibly multi-byte).
std::string ScoreText(double score, std::string_view decimalSeparator);

ResultLines BuildResultLines(const RiskEvaluation& evaluation, std::string_view decimalSeparator);

}  // namespace risk
