/*
 * Turns slider positions and window bounds into pixel geometry: thumb centres, two connecting
 * lines and the risk bar's fill. Arithmetic runs in 64-bit integers or ExtendedReal, and each
 * result is narrowed through ToPixel, which throws std::overflow_error instead of wrapping.
 * PlaceNomogram checks bounds and positions first, then runs a fixed chain: the probability and
 * exposure thumbs place the first line, whose far end (TieY) starts the second line through the
 * consequence thumb, whose far end sets the bar position. The single steps are public, so a caller
 * can run that chain itself.
 */
#include "scoring/nomogram.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "scoring/extended_real.h"
#include "scoring/rounded_quotient.h"

namespace risk {

namespace {

std::int32_t ToPixel(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("pixel coordinate " + std::to_string(value) +
                              " beyond the 32-bit range");
  }
  return static_cast<std::int32_t>(value);
}

void CheckSlider(const SliderBounds& slider, const char* name) {
  if (slider.Max == 0) throw std::invalid_argument(std::string(name) + " slider has a Max of 0");
}

void CheckPosition(std::int32_t position, const SliderBounds& slider, const char* name) {
  if (position < 0 || position > slider.Max) {
    throw std::out_of_range(std::string(name) + " position " + std::to_string(position) +
                            " is outside 0 to " + std::to_string(slider.Max));
  }
}

void CheckSpan(const LineReach& line, const char* name) {
  if (line.Span == 0) throw std::invalid_argument(std::string(name) + " line has a span of 0");
}

}  // namespace

std::int32_t ThumbY(std::int32_t position, const SliderBounds& slider) {
  CheckSlider(slider, "the");
  // Example: Top 144, Height 265, Max 50 and position 5 give 5/50 × 245 = 24.5, plus 154 is 178.5,
  // rounded to the even 178. The position is not checked here, so one outside 0..Max extrapolates
  // past the track.
  const ExtendedReal fraction = ExtendedReal::Quotient(position, slider.Max);
  const ExtendedReal travel =
      fraction * ExtendedReal::FromInteger(std::int64_t{slider.Height} - 20);
  const ExtendedReal centre = travel + ExtendedReal::FromInteger(std::int64_t{slider.Top} + 10);
  return ToPixel(centre.RoundHalfEven());
}

LinePlacement PlaceLine(std::int32_t startY, std::int32_t throughY, std::int32_t reach,
                        std::int32_t span) {
  if (span == 0) throw std::invalid_argument("a line with a span of 0 has no placement");
  // The slope is fixed by the point the line must pass `span` pixels out and carried on to
  // `reach`; the product is formed in 64 bits before the half-to-even rounding.
  const auto heightFor = [&](std::int64_t rise) {
    return ToPixel(RoundedQuotient(rise * reach, span));
  };
  if (throughY > startY) {
    return {startY, heightFor(std::int64_t{throughY} - startY), LineDirection::diToptoBottom};
  }
  if (throughY == startY) return {startY, 6, LineDirection::diHorizontal};
  // Rising line: the control's Top is its upper end. Example: startY 397 and throughY 190 give 207
  // × 215 / 138 = 322.5, rounded to 322, so Top is 75.
  const std::int32_t height = heightFor(std::int64_t{startY} - throughY);
  return {ToPixel(std::int64_t{startY} - height), height, LineDirection::diBottomtoTop};
}

std::int32_t LineEndY(const LinePlacement& line) {
  switch (line.Direction) {
    case LineDirection::diToptoBottom:
      return ToPixel(std::int64_t{line.Top} + line.Height);
    case LineDirection::diHorizontal:
      return ToPixel(std::int64_t{line.Top} + 3);
    case LineDirection::diBottomtoTop:
    case LineDirection::diVertical:
      break;
  }
  return line.Top;
}

std::int32_t RiskBarPosition(std::int32_t endY, std::int32_t barMax, std::int32_t barHeight) {
  if (barHeight == 0) throw std::invalid_argument("a risk bar of height 0 has no position");
  // The fill grows as endY moves up. Example: endY 252, height 553 and max 900 give 900 × 301 /
  // 553 ≈ 489.9, rounded to 490, plus 20 is 510; a negative endY can push the result past barMax.
  const std::int64_t distance = std::int64_t{barHeight} - endY;
  return ToPixel(RoundedQuotient(ToPixel(barMax * distance), barHeight) + 20);
}

LineReach FirstLineReach(const NomogramBounds& b) {
  // The first line starts at the probability slider's right edge and aims through the exposure
  // slider's centre (Width / 2 truncates) to 3 pixels into the tie line.
  const std::int64_t startX = std::int64_t{b.ProbabilitySlider.Left} + b.ProbabilitySlider.Width;
  return {ToPixel(std::int64_t{b.TieLineLeft} + 3 - startX),
          ToPixel(std::int64_t{b.ExposureSlider.Left} + b.ExposureSlider.Width / 2 - startX)};
}

LineReach SecondLineReach(const NomogramBounds& b) {
  const std::int64_t startX = std::int64_t{b.TieLineLeft} + b.TieLineWidth;
  return {ToPixel(std::int64_t{b.RiskBarLeft} + 3 - startX),
          ToPixel(std::int64_t{b.ConsequenceSlider.Left} + b.ConsequenceSlider.Width / 2 - startX)};
}

NomogramPlacement PlaceNomogram(const RiskInputs& inputs, const NomogramBounds& bounds) {
  // Refuse unusable bounds before anything is computed.
  CheckSlider(bounds.ProbabilitySlider, "probability");
  CheckSlider(bounds.ExposureSlider, "exposure");
  CheckSlider(bounds.ConsequenceSlider, "consequence");
  const LineReach first = FirstLineReach(bounds);
  const LineReach second = SecondLineReach(bounds);
  CheckSpan(first, "first");
  CheckSpan(second, "second");
  if (bounds.RiskBarHeight == 0) throw std::invalid_argument("the risk bar has a height of 0");
  CheckPosition(inputs.ProbabilityPosition, bounds.ProbabilitySlider, "probability");
  CheckPosition(inputs.ExposurePosition, bounds.ExposureSlider, "exposure");
  CheckPosition(inputs.ConsequencePosition, bounds.ConsequenceSlider, "consequence");

  NomogramPlacement p;
  p.ProbabilityY = ThumbY(inputs.ProbabilityPosition, bounds.ProbabilitySlider);
  p.ExposureY = ThumbY(inputs.ExposurePosition, bounds.ExposureSlider);
  p.FirstLine = PlaceLine(p.ProbabilityY, p.ExposureY, first.Reach, first.Span);
  // TieY has to be taken before the second line is placed, because it is that line's start.
  p.TieY = LineEndY(p.FirstLine);
  p.ConsequenceY = ThumbY(inputs.ConsequencePosition, bounds.ConsequenceSlider);
  p.SecondLine = PlaceLine(p.TieY, p.ConsequenceY, second.Reach, second.Span);
  p.EndY = LineEndY(p.SecondLine);
  p.BarPosition = RiskBarPosition(p.EndY, bounds.RiskBarMax, bounds.RiskBarHeight);
  return p;
}

}  // namespace risk
