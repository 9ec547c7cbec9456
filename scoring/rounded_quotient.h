#pragma once

#include <cstdint>

#include "scoring/extended_real.h"

namespace risk {

// numerator / denominator rounded to the nearest integer, a half to the even one (5 / 2
// gives 2, 7 / 2 gives 4). The quotient is formed at 64-bit precision, which never lands on a
// half that the exact fraction misses, so this is the exact rounding of the fraction.
// Throws std::invalid_argument for a zero denominator.
constexpr std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  return ExtendedReal::Quotient(numerator, denominator).RoundHalfEven();
}

}  // namespace risk
