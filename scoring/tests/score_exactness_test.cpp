// The factor table and the score rule hold to the last tenth over every position triple.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "scoring/factor_table.h"
#include "scoring/risk_model.h"

namespace risk {
namespace {

std::int64_t Tenths(double value) {
  return std::llround(value * 10);
}

// The scales' closed forms in plain double precision; away from the seven whole-tenth raw
// values any evaluation this accurate gives the same cut.
double RawProbability(int p) {
  return 10 * std::pow(0.02, p / 50.0);
}
double RawExposure(int q) {
  return 0.5 * std::pow(20.0, q / 50.0);
}
double RawConsequence(int r) {
  return std::pow(10.0, 2 - r / 25.0);
}

TEST(FactorTable, FollowsTheScalesFormulas) {
  const struct {
    const std::array<double, 51>& table;
    double (*raw)(int);
  } scales[] = {{kProbabilityFactors, RawProbability},
                {kExposureFactors, RawExposure},
                {kConsequenceFactors, RawConsequence}};
  for (const auto& scale : scales) {
    for (int position = 0; position <= 50; ++position) {
      const double raw = scale.raw(position) * 10;
      const double nearest = std::round(raw);
      if (std::fabs(raw - nearest) < 1e-9 * raw) {
        EXPECT_EQ(Tenths(scale.table[position]), nearest) << position;  // a whole tenth
        continue;
      }
      EXPECT_GT(std::fabs(raw - nearest), 1e-5 * raw) << position;
      EXPECT_EQ(Tenths(scale.table[position]), std::floor(raw)) << position;
    }
  }
  for (const std::array<double, 51>* table :
       {&kProbabilityFactors, &kExposureFactors, &kConsequenceFactors}) {
    for (double factor : *table) EXPECT_EQ(factor, static_cast<double>(Tenths(factor)) / 10);
  }
}

TEST(Score, NeverAboveTheCutDecimalProductAndOneTenthBelowIt7167Times) {
  int below = 0;
  for (int p = 0; p <= 50; ++p) {
    for (int e = 0; e <= 50; ++e) {
      for (int c = 0; c <= 50; ++c) {
        const RiskEvaluation result = EvaluateRisk({p, e, c});
        const std::int64_t tenths = Tenths(result.Score);
        ASSERT_EQ(result.Score, static_cast<double>(tenths) / 10);  // a whole tenth
        // Tabulated decimals in tenths: their product is in thousandths of a tenth.
        const std::int64_t decimal = Tenths(kProbabilityFactors[p]) * Tenths(kExposureFactors[e]) *
                                     Tenths(kConsequenceFactors[c]) / 100;
        ASSERT_LE(tenths, decimal) << p << " " << e << " " << c;
        ASSERT_GE(tenths, decimal - 1) << p << " " << e << " " << c;
        if (tenths < decimal) ++below;
        const RiskCategory category = tenths < 100    ? RiskCategory::Low
                                      : tenths < 500  ? RiskCategory::Moderate
                                      : tenths < 2000 ? RiskCategory::Substantial
                                      : tenths < 4000 ? RiskCategory::High
                                                      : RiskCategory::VeryHigh;
        ASSERT_EQ(result.Category, category) << p << " " << e << " " << c;
      }
    }
  }
  EXPECT_EQ(below, 7167);
}

#if LDBL_MANT_DIG == 64
// On a host with the 80-bit format the formulas' extended steps can run as written.

double CutToTenth(double x) {
  const long double scaled = static_cast<long double>(x) * 10;
  const auto cut = static_cast<std::int64_t>(scaled);
  return static_cast<double>(static_cast<long double>(cut) / 10);
}

long double PowerOfTen(long double y) {
  if (y == 0) return 1;
  if (y == std::trunc(y)) return std::pow(10.0L, y);  // exact for the 10^1 and 10^2 here
  return std::exp(y * std::log(10.0L));
}

double ExtendedProbability(int p) {
  const long double t = static_cast<long double>(p) / 10;
  const double c = static_cast<double>(6 - t);
  const long double logOfFifth = std::log10(0.2L);
  const long double a = (1 - logOfFifth) * c;
  const long double b = 1 - logOfFifth * 6;
  const long double y = (a - b) * 0.2L;
  return CutToTenth(static_cast<double>(PowerOfTen(y)));
}

double ExtendedExposure(int q) {
  const long double t = static_cast<long double>(q) / 10;
  const double d = static_cast<double>(t + 1);
  const long double logOfHalf = -std::log10(2.0L);
  const long double y = ((1 - logOfHalf) * (d - 1)) * 0.2L;
  return CutToTenth(static_cast<double>(PowerOfTen(y) * 0.5L));
}

double ExtendedConsequence(int r) {
  const long double t = static_cast<long double>(r) / 10;
  const double c = static_cast<double>(6 - t);
  const long double y = (c - 1) * 0.4L;
  return CutToTenth(static_cast<double>(PowerOfTen(y)));
}

TEST(FactorTable, EqualsTheExtendedStepsBitForBit) {
  for (int position = 0; position <= 50; ++position) {
    EXPECT_EQ(kProbabilityFactors[position], ExtendedProbability(position)) << position;
    EXPECT_EQ(kExposureFactors[position], ExtendedExposure(position)) << position;
    EXPECT_EQ(kConsequenceFactors[position], ExtendedConsequence(position)) << position;
  }
}

TEST(Score, EqualsTheHostsExtendedArithmeticForEveryTriple) {
  for (int p = 0; p <= 50; ++p) {
    for (int e = 0; e <= 50; ++e) {
      for (int c = 0; c <= 50; ++c) {
        long double product =
            static_cast<long double>(kProbabilityFactors[p]) * kExposureFactors[e];
        product = product * kConsequenceFactors[c];
        const double expected = CutToTenth(static_cast<double>(product));
        ASSERT_EQ(EvaluateRisk({p, e, c}).Score, expected) << p << " " << e << " " << c;
      }
    }
  }
}
#endif

}  // namespace
}  // namespace risk
