#include "scoring/risk_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace risk {
namespace {

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

TEST(RiskModel, LabelTablesKeepTheirBlanks) {
  const std::string expectedProbability[] = {"<6" + Blanks(12),    "6-12" + Blanks(10),
                                             "12-18" + Blanks(15), "18-24" + Blanks(12),
                                             "24-30" + Blanks(26), "30+" + Blanks(19)};
  const std::string expectedExposure[] = {"Confirmed", Blanks(4), "Unconfirmed",
                                          Blanks(10),  Blanks(8), "Unknown" + Blanks(3)};
  const std::string expectedConsequence[] = {"Catastrophe",        "Disaster",  "Pruvel Hessmark",
                                             "Korvel" + Blanks(2), "Important", "Noticeable"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ProbabilityLabels[i], expectedProbability[i]) << i;
    EXPECT_EQ(ExposureLabels[i], expectedExposure[i]) << i;
    EXPECT_EQ(ConsequenceLabels[i], expectedConsequence[i]) << i;
  }
}

TEST(RiskModel, ScaleIndexRoundsTiesToEven) {
  const int expected[51] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                            2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3,
                            3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5};
  for (int position = 0; position <= 50; ++position) {
    EXPECT_EQ(ScaleIndex(position), expected[position]) << position;
  }
}

TEST(RiskModel, PositionsOutsideTheSlidersAreRefused) {
  EXPECT_THROW(ScaleIndex(-1), std::out_of_range);
  EXPECT_THROW(ScaleIndex(51), std::out_of_range);
  EXPECT_THROW(EvaluateRisk({51, 0, 0}), std::out_of_range);
  EXPECT_THROW(EvaluateRisk({0, -1, 0}), std::out_of_range);
  try {
    EvaluateRisk({0, 0, 60});
    FAIL();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "consequence position 60 is outside 0 to 50");
  }
}

struct ScoreCase {
  RiskInputs inputs;
  double probability, exposure, consequence, score;
  RiskCategory category;
};

class Scores : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scores, FactorsScoreAndCategory) {
  const ScoreCase& c = GetParam();
  const RiskEvaluation e = EvaluateRisk(c.inputs);
  EXPECT_EQ(e.ProbabilityFactor, c.probability);
  EXPECT_EQ(e.ExposureFactor, c.exposure);
  EXPECT_EQ(e.ConsequenceFactor, c.consequence);
  EXPECT_EQ(e.Score, c.score);
  EXPECT_EQ(e.Category, c.category);
}

using enum RiskCategory;
INSTANTIATE_TEST_SUITE_P(
    KnownSettings, Scores,
    ::testing::Values(
        ScoreCase{{0, 20, 40}, 10, 1.6, 2.5, 40, Moderate},    // start-up
        ScoreCase{{50, 0, 50}, 0.2, 0.5, 1, 0.1, Low},         // lowest
        ScoreCase{{0, 50, 0}, 10, 10, 100, 10000, VeryHigh},   // highest
        ScoreCase{{34, 0, 50}, 0.6, 0.5, 1, 0.2, Low},         // product below 0.3
        ScoreCase{{0, 4, 2}, 10, 0.6, 83.1, 498.5, VeryHigh},  // decimal product 498.6
        ScoreCase{{0, 10, 48}, 10, 0.9, 1.2, 10.8, Moderate},  // doubles give 10.7
        ScoreCase{{0, 0, 2}, 10, 0.5, 83.1, 415.5, VeryHigh},  // stored as double first
        ScoreCase{{0, 0, 42}, 10, 0.5, 2, 10, Moderate},       // category boundaries
        ScoreCase{{1, 10, 48}, 9.2, 0.9, 1.2, 9.9, Low},
        ScoreCase{{0, 0, 25}, 10, 0.5, 10, 50, Substantial},
        ScoreCase{{0, 50, 42}, 10, 10, 2, 200, High},
        ScoreCase{{3, 42, 27}, 7.9, 6.1, 8.3, 399.9, High},
        ScoreCase{{0, 35, 25}, 10, 4, 10, 400, VeryHigh},
        ScoreCase{{29, 0, 50}, 1, 0.5, 1, 0.5, Low}));

TEST(RiskModel, CategoryThresholds) {
  const struct {
    double score;
    RiskCategory category;
    const char* text;
  } cases[] = {{0.1, Low, "Low Risk"},
               {9.9, Low, "Low Risk"},
               {10, Moderate, "Moderate Risk"},
               {49.9, Moderate, "Moderate Risk"},
               {50, Substantial, "Substantial Risk"},
               {199.9, Substantial, "Substantial Risk"},
               {200, High, "High Risk"},
               {399.9, High, "High Risk"},
               {400, VeryHigh, "Very High Risk"},
               {10000, VeryHigh, "Very High Risk"},
               // Past no threshold it is below: a NaN falls through every test.
               {std::numeric_limits<double>::quiet_NaN(), VeryHigh, "Very High Risk"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScoreCategory(c.score), c.category) << c.score;
    EXPECT_EQ(CategoryText(c.category), c.text);
  }
}

TEST(RiskModel, ScoreTextUsesTheGivenSeparator) {
  const struct {
    double score;
    const char* separator;
    const char* text;
  } cases[] = {{0.1, ".", "0.1"},
               {2.5, ".", "2.5"},
               {40, ".", "40"},
               {498.5, ".", "498.5"},
               {10000, ".", "10000"},
               {0.1, ",", "0,1"},
               {399.9, ",", "399,9"},
               {1600, ",", "1600"},
               {0.5, "\xD9\xAB",
                "0\xD9\xAB"
                "5"}};
  for (const auto& c : cases) EXPECT_EQ(ScoreText(c.score, c.separator), c.text);
}

TEST(RiskModel, TruncateToDigitsCutsTheDoubleNotTheDecimal) {
  EXPECT_EQ(TruncateToDigits(1, 0.3), 0.2);  // the double nearest 0.3 lies below it
  EXPECT_EQ(TruncateToDigits(1, 0.30000000000000004), 0.3);
  EXPECT_EQ(TruncateToDigits(1, -2.57), -2.5);
  EXPECT_EQ(TruncateToDigits(0, 9.99), 9);
  EXPECT_EQ(TruncateToDigits(2, 1.239), 1.23);
  EXPECT_EQ(TruncateToDigits(1, 10000), 10000);
  EXPECT_THROW(TruncateToDigits(5, 1), std::invalid_argument);
  EXPECT_THROW(TruncateToDigits(-1, 1), std::invalid_argument);
  EXPECT_THROW(TruncateToDigits(1, NAN), std::invalid_argument);
}

TEST(RiskModel, ResultLinesAtStartUp) {
  const ResultLines lines = BuildResultLines(EvaluateRisk({0, 20, 40}), ".");
  const ResultLines expected = {"OK", "<6" + Blanks(12), "Unconfirmed", "Important",
                                "40", "Moderate Risk"};
  EXPECT_EQ(lines, expected);
  const ResultLines lowest = BuildResultLines(EvaluateRisk({50, 10, 50}), ",");
  EXPECT_EQ(lowest[1], "30+" + Blanks(19));
  EXPECT_EQ(lowest[2], Blanks(4));  // an exposure label of blanks only
  EXPECT_EQ(lowest[3], "Noticeable");
}

}  // namespace
}  // namespace risk
