/*
 * Checks the nomogram geometry against one fixed window layout: each line's reach and span, thumb
 * heights that land on halves, line heights and ends, whole placements for worked inputs, ranges
 * over all 51^3 position triples and refusal of bounds that have no placement. Where long double
 * has a 64-bit significand, ThumbY is also compared with the host's arithmetic on random layouts.
 */
#include "scoring/nomogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <stdexcept>

namespace risk {
namespace {

using enum LineDirection;
// The worked example's bounds: the calculator window's sliders, tie line and risk bar.
constexpr SliderBounds ProbabilitySliderBounds{204, 144, 26, 265, 50};  // TrackBar1
constexpr SliderBounds ExposureSliderBounds{336, 216, 30, 133, 50};     // TrackBar3
constexpr SliderBounds ConsequenceSliderBounds{607, 180, 30, 163, 50};  // TrackBar2
// Every field is named because the Required fields have no default. With these bounds the first
// line starts at 204 + 26 = 230 and the second at 478 + 6 = 484.
constexpr NomogramBounds kLayout{
    .ProbabilitySlider = ProbabilitySliderBounds,
    .ExposureSlider = ExposureSliderBounds,
    .ConsequenceSlider = ConsequenceSliderBounds,
    .TieLineLeft = 478,
    .TieLineWidth = 6,
    .RiskBarLeft = 696,
    .RiskBarHeight = 553,
    .RiskBarMax = 900,
};

TEST(Nomogram, ReachAndSpanOfTheWindowsLines) {
  // Reach 478 + 3 - 230 = 251 and span 336 + 15 - 230 = 121; then 696 + 3 - 484 = 215 and 607 + 15
  // - 484 = 138.
  EXPECT_EQ(FirstLineReach(kLayout).Reach, 251);
  EXPECT_EQ(FirstLineReach(kLayout).Span, 121);
  EXPECT_EQ(SecondLineReach(kLayout).Reach, 215);
  EXPECT_EQ(SecondLineReach(kLayout).Span, 138);
}

TEST(Nomogram, ThumbHeightsRoundHalvesToEven) {
  const struct {
    const SliderBounds& slider;
    int position, y;
  } cases[] = {
      {ProbabilitySliderBounds, 0, 154},  {ProbabilitySliderBounds, 50, 399},
      {ProbabilitySliderBounds, 5, 178},  {ProbabilitySliderBounds, 25, 276},
      {ProbabilitySliderBounds, 45, 374}, {ProbabilitySliderBounds, 15, 228},
      {ProbabilitySliderBounds, 35, 326}, {ExposureSliderBounds, 25, 282},
      {ExposureSliderBounds, 20, 271},    {ConsequenceSliderBounds, 25, 262},
      {ConsequenceSliderBounds, 40, 304},
  };
  // Probability travel is 265 - 20 = 245 over Max 50, or 4.9 pixels per step, so each odd multiple
  // of 5 lands on a half: position 5 is 154 + 24.5 = 178.5, kept at 178, and 15 is 227.5, raised
  // to 228.
  for (const auto& c : cases) EXPECT_EQ(ThumbY(c.position, c.slider), c.y) << c.position;
}

TEST(Nomogram, LineHeights) {
  EXPECT_EQ(PlaceLine(397, 190, 215, 138), (LinePlacement{75, 322, diBottomtoTop}));  // 322.5
  // 69 × 215 / 138 = 107.5, rounded to the even 108.
  EXPECT_EQ(PlaceLine(100, 169, 215, 138).Height, 108);                               // 107.5
  EXPECT_EQ(PlaceLine(100, 101, 251, 121).Height, 2);
  // A rise of 1 gives 215 / 138 ≈ 1.56, rounded to 2, so the rising line's Top is 98.
  EXPECT_EQ(PlaceLine(100, 99, 215, 138), (LinePlacement{98, 2, diBottomtoTop}));
  EXPECT_EQ(PlaceLine(228, 228, 251, 121), (LinePlacement{228, 6, diHorizontal}));
  // A reach under half the span can give a height of 0, returned as it is.
  EXPECT_EQ(PlaceLine(100, 101, 2, 10), (LinePlacement{100, 0, diToptoBottom}));
  EXPECT_EQ(LineEndY({100, 0, diToptoBottom}), 100);
  EXPECT_EQ(LineEndY({228, 6, diHorizontal}), 231);
  EXPECT_EQ(LineEndY({-4, 542, diBottomtoTop}), -4);
}

struct PlacementCase {
  RiskInputs inputs;
  NomogramPlacement placement;
};

class WindowLayout : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowLayout, PlacesBothLinesAndTheBar) {
  EXPECT_EQ(PlaceNomogram(GetParam().inputs, kLayout), GetParam().placement);
}

// For {0, 20, 40} the thumbs sit at 154 and 271, so the first line falls 117 × 251 / 121 ≈ 242.7,
// or 243, to the tie point 397. The consequence thumb at 304 is higher, so the second line rises
// 93 × 215 / 138 ≈ 144.9, or 145, to 252. {0, 50, 0} ends at -4, above the bar's top, and its bar
// position of 927 lies beyond RiskBarMax.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, WindowLayout,
    ::testing::Values(
        PlacementCase{
            {0, 20, 40},
            {154, 271, {154, 243, diToptoBottom}, 397, 304, {252, 145, diBottomtoTop}, 252, 510}},
        PlacementCase{
            {0, 0, 0},
            {154, 226, {154, 149, diToptoBottom}, 303, 190, {127, 176, diBottomtoTop}, 127, 713}},
        PlacementCase{
            {50, 50, 50},
            {399, 339, {275, 124, diBottomtoTop}, 275, 333, {275, 90, diToptoBottom}, 365, 326}},
        PlacementCase{
            {0, 50, 0},
            {154, 339, {154, 384, diToptoBottom}, 538, 190, {-4, 542, diBottomtoTop}, -4, 927}},
        PlacementCase{
            {50, 0, 50},
            {399, 226, {40, 359, diBottomtoTop}, 40, 333, {40, 456, diToptoBottom}, 496, 113}},
        PlacementCase{
            {15, 1, 40},
            {228, 228, {228, 6, diHorizontal}, 231, 304, {231, 114, diToptoBottom}, 345, 359}},
        PlacementCase{
            {0, 4, 46},
            {154, 235, {154, 168, diToptoBottom}, 322, 322, {322, 6, diHorizontal}, 325, 391}},
        PlacementCase{
            {0, 20, 0},
            {154, 271, {154, 243, diToptoBottom}, 397, 190, {75, 322, diBottomtoTop}, 75, 798}}));

TEST(Nomogram, RangesOverEveryTriple) {
  // Sentinels of 2^30 lie outside any value this layout produces, so the first triple sets each
  // minimum and maximum.
  int minBar = 1 << 30, maxBar = -(1 << 30), overMax = 0;
  int minHeight = 1 << 30, maxHeight = 0, minTie = 1 << 30, maxTie = 0;
  for (int p = 0; p <= 50; ++p) {
    for (int e = 0; e <= 50; ++e) {
      NomogramPlacement first;
      for (int c = 0; c <= 50; ++c) {
        const NomogramPlacement n = PlaceNomogram({p, e, c}, kLayout);
        if (c == 0) first = n;
        // Moving only the consequence slider leaves the first line and the tie point alone.
        ASSERT_EQ(n.FirstLine, first.FirstLine);
        ASSERT_EQ(n.TieY, first.TieY);
        minBar = std::min(minBar, n.BarPosition);
        maxBar = std::max(maxBar, n.BarPosition);
        // Counts triples whose bar position exceeds RiskBarMax; RiskBarPosition does not clamp it.
        overMax += n.BarPosition > 900;
        minHeight = std::min({minHeight, n.FirstLine.Height, n.SecondLine.Height});
        maxHeight = std::max({maxHeight, n.FirstLine.Height, n.SecondLine.Height});
        minTie = std::min(minTie, n.TieY);
        maxTie = std::max(maxTie, n.TieY);
      }
    }
  }
  EXPECT_EQ(minBar, 113);
  EXPECT_EQ(maxBar, 927);
  EXPECT_EQ(overMax, 40);
  EXPECT_EQ(minHeight, 2);
  EXPECT_EQ(maxHeight, 542);
  EXPECT_EQ(minTie, 40);
  EXPECT_EQ(maxTie, 538);
}

TEST(Nomogram, RefusesBoundsWithoutAPlacement) {
  NomogramBounds zeroMax = kLayout;
  zeroMax.ExposureSlider.Max = 0;
  NomogramBounds zeroSpan = kLayout;
  // 469 + 30 / 2 = 484 puts the consequence slider's centre on the second line's start, 478 + 6,
  // so that line's span is 0.
  zeroSpan.ConsequenceSlider.Left = 484 - 15;  // centre on the second line's start
  NomogramBounds zeroBar = kLayout;
  zeroBar.RiskBarHeight = 0;
  for (const NomogramBounds& bounds : {zeroMax, zeroSpan, zeroBar}) {
    EXPECT_THROW(PlaceNomogram({0, 20, 40}, bounds), std::invalid_argument);
  }
  EXPECT_THROW(ThumbY(1, {0, 0, 10, 100, 0}), std::invalid_argument);
  EXPECT_THROW(PlaceLine(0, 10, 5, 0), std::invalid_argument);
  EXPECT_THROW(RiskBarPosition(10, 900, 0), std::invalid_argument);
  EXPECT_THROW(PlaceNomogram({0, 51, 0}, kLayout), std::out_of_range);
}

#if LDBL_MANT_DIG == 64
// In any layout the thumb height follows the extended steps, not the exact fraction.
TEST(Nomogram, ThumbYEqualsTheHostsExtendedArithmetic) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> top(-3000, 3000), height(-200, 5000), max(1, 1000);
  for (int i = 0; i < 100000; ++i) {
    const SliderBounds slider{0, top(random), 20, height(random), max(random)};
    const int position = std::uniform_int_distribution<int>(0, slider.Max)(random);
    // Heights down to -200 and tops down to -3000 give negative travel and centres, which llrint
    // rounds with ties to even in the default mode.
    const long double fraction = static_cast<long double>(position) / slider.Max;
    const long double centre = fraction * (slider.Height - 20) + (slider.Top + 10);
    ASSERT_EQ(ThumbY(position, slider), std::llrint(centre))
        << position << "/" << slider.Max << " " << slider.Top << " " << slider.Height;
  }
}
#endif

}  // namespace
}  // namespace risk
