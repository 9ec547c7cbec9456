#pragma once

// The risk model: slider positions to factors, labels, score, category and result lines.
// Every value is fixed to the last tenth: the score rule's steps are in score_steps.h, on the
// 64-bit-significand arithmetic of extended_real.h; the build runs them over every triple into
// the table of scores that EvaluateRisk reads.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scoring/extended_real.h"
#include "scoring/factor_table.h"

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

// Counted, not branched: runs over many scores mispredict nothing. The comparisons are
// negated so that a NaN falls into VeryHigh, past every threshold, as a chain of ifs puts it.
constexpr RiskCategory ScoreCategory(double score) {
  return static_cast<RiskCategory>(int{!(score < 10)} + int{!(score < 50)} + int{!(score < 200)} +
                                   int{!(score < 400)});
}

std::string_view CategoryText(RiskCategory category);

namespace detail {

// position / 10 rounded to nearest, ties to even, for every position.
inline constexpr std::array<int, kMaxPosition + 1> kScaleIndices = [] {
  std::array<int, kMaxPosition + 1> indices{};
  for (int position = kMinPosition; position <= kMaxPosition; ++position) {
    int index = position / 10;
    const int rest = position % 10;
    if (rest > 5 || (rest == 5 && index % 2 == 1)) ++index;
    indices[static_cast<std::size_t>(position)] = index;
  }
  return indices;
}();

// Every triple's score and its category, at (p * 51 + e) * 51 + c, written when the library
// is built by running the score rule's steps (make_score_table.cpp).
extern const std::array<double, 51 * 51 * 51> kScores;
extern const std::array<std::uint8_t, 51 * 51 * 51> kCategories;

[[noreturn]] void ThrowOutsideTheSliders(const RiskInputs& inputs);

}  // namespace detail

// Throws std::out_of_range when a position lies outside 0..50. Inline and table-driven: the
// window and the scorer's batch call it once per result, and nothing is left to compute.
inline RiskEvaluation EvaluateRisk(const RiskInputs& inputs) {
  const auto p = static_cast<unsigned>(inputs.ProbabilityPosition);
  const auto e = static_cast<unsigned>(inputs.ExposurePosition);
  const auto c = static_cast<unsigned>(inputs.ConsequencePosition);
  // Negative positions wrap to large unsigned ones, so one test per slider covers both ends.
  if (p > kMaxPosition || e > kMaxPosition || c > kMaxPosition)
    detail::ThrowOutsideTheSliders(inputs);
  const unsigned triple = (p * (kMaxPosition + 1) + e) * (kMaxPosition + 1) + c;
  // Every member given, so that none is first set to zero and then written again.
  return {
      .ProbabilityFactor = kProbabilityFactors[p],
      .ExposureFactor = kExposureFactors[e],
      .ConsequenceFactor = kConsequenceFactors[c],
      .ProbabilityIndex = detail::kScaleIndices[p],
      .ExposureIndex = detail::kScaleIndices[e],
      .ConsequenceIndex = detail::kScaleIndices[c],
      .Score = detail::kScores[triple],
      .Category = static_cast<RiskCategory>(detail::kCategories[triple]),
  };
}

// The score in general format with 15 significant digits; `decimalSeparator` stands in
// for "." (it is the user's regional decimal symbol, one character, possibly multi-byte).
std::string ScoreText(double score, std::string_view decimalSeparator);

ResultLines BuildResultLines(const RiskEvaluation& evaluation, std::string_view decimalSeparator);

}  // namespace risk
