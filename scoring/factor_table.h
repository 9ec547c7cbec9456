#pragma once

// The factor of each position 0..50 in whole tenths, and as the double nearest to it.
// The values come from the scales' formulas cut to one decimal; a test derives them again.

#include <array>

namespace risk {

constexpr std::array<double, 51> AsFactors(const std::array<int, 51>& tenths) {
  std::array<double, 51> factors{};
  for (std::size_t i = 0; i < tenths.size(); ++i) factors[i] = tenths[i] / 10.0;
  return factors;
}

// 10 * 0.02^(p/50): 10 at the top, 0.2 at the bottom.
inline constexpr std::array<int, 51> kProbabilityTenths = {
    100, 92, 85, 79, 73, 67, 62, 57, 53, 49, 45, 42, 39, 36, 33, 30, 28,
    26,  24, 22, 20, 19, 17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  8,  7,
    6,   6,  5,  5,  5,  4,  4,  4,  3,  3,  3,  2,  2,  2,  2,  2,  2,
};
inline constexpr std::array<double, 51> kProbabilityFactors = AsFactors(kProbabilityTenths);

// 0.5 * 20^(q/50): 0.5 at the top, 10 at the bottom.
inline constexpr std::array<int, 51> kExposureTenths = {
    5,  5,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,  10, 10, 11, 12, 13,
    13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 28, 30, 32, 34, 36,
    38, 40, 43, 45, 48, 51, 54, 58, 61, 65, 69, 74, 78, 83, 88, 94, 100,
};
inline constexpr std::array<double, 51> kExposureFactors = AsFactors(kExposureTenths);

// 10^(2 - r/25): 100 at the top, 1 at the bottom.
inline constexpr std::array<int, 51> kConsequenceTenths = {
    1000, 912, 831, 758, 691, 630, 575, 524, 478, 436, 398, 363, 331, 301, 275, 251, 229,
    208,  190, 173, 158, 144, 131, 120, 109, 100, 91,  83,  75,  69,  63,  57,  52,  47,
    43,   39,  36,  33,  30,  27,  25,  22,  20,  19,  17,  15,  14,  13,  12,  10,  10,
};
inline constexpr std::array<double, 51> kConsequenceFactors = AsFactors(kConsequenceTenths);

}  // namespace risk
