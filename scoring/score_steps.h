#pragma once

// The score rule's steps for one position triple, shared by the risk model and by the program
// that runs them over every triple when the library is built (make_score_table.cpp).

#include <cstddef>
#include <cstdint>

#include "scoring/extended_real.h"
#include "scoring/factor_table.h"
#include "scoring/risk_model.h"

namespace risk::score_steps {

inline constexpr std::size_t kPositions = kMaxPosition + 1;
inline constexpr std::size_t kTriples = kPositions * kPositions * kPositions;

constexpr std::size_t TripleIndex(std::size_t p, std::size_t e, std::size_t c) {
  return (p * kPositions + e) * kPositions + c;
}

// The product of the tabulated factors in thousandths of a tenth, exactly.
constexpr std::int64_t DecimalProduct(std::size_t p, std::size_t e, std::size_t c) {
  return std::int64_t{kProbabilityTenths[p]} * kExposureTenths[e] * kConsequenceTenths[c];
}

// The factors' product cut to one decimal by the rule's steps: both products at 64-bit
// precision, then stored as double before the cut. Each step decides the last tenth for some
// settings, but only where the decimal product of the tabulated factors is itself a whole
// tenth: elsewhere that product lies at least a hundredth of a tenth from the cut, far beyond
// the double factors' error (below 1e-10 of a tenth), and cutting it gives the same score.
constexpr std::int64_t ScoreTenthsByTheSteps(std::size_t p, std::size_t e, std::size_t c) {
  const ExtendedReal product = ExtendedReal::FromDouble(kProbabilityFactors[p]) *
                               ExtendedReal::FromDouble(kExposureFactors[e]) *
                               ExtendedReal::FromDouble(kConsequenceFactors[c]);
  return static_cast<std::int64_t>(TruncateToDigits(1, product.ToDouble()) * 10 + 0.5);
}

// Whether the steps put the triple's whole-tenth product a tenth lower.
constexpr bool ATenthBelow(std::size_t p, std::size_t e, std::size_t c) {
  const std::int64_t product = DecimalProduct(p, e, c);
  return product % 100 == 0 && ScoreTenthsByTheSteps(p, e, c) < product / 100;
}

}  // namespace risk::score_steps
