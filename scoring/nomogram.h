#pragma once

// Nomogram geometry: where the thumbs stand, how the two connecting lines run through them,
// and how far the risk bar fills. Pixel coordinates, y growing downward.
// The window does not apply a NomogramPlacement whole: it calls the single steps between its
// updates of the controls and takes each line's far end back from the line control it has
// placed (its top and height as read back), so the controls, not this result, decide where
// the next line starts. PlaceNomogram is that same chain for callers without controls, such
// as the scorer's nomogram table.

#include <cstdint>

#include "scoring/line_direction.h"
#include "scoring/risk_model.h"

namespace risk {

struct SliderBounds {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Max = 0;
  friend bool operator==(const SliderBounds&, const SliderBounds&) = default;
};

// A field that has no default: a struct of them cannot be formed without naming each one, so
// a forgotten field does not compile instead of standing at 0.
template <typename T>
class Required {
 public:
  constexpr Required(T value) : value_(value) {}  // implicit: `.Field = 478`
  constexpr operator T() const { return value_; }

 private:
  T value_;
};

// Every field is required: a bar maximum of 0 would be a valid layout (the bar's position
// is then always 20), so nothing at run time would notice one that was left out. Slider
// bounds left out warn (missing initializer) and their Max of 0 is refused.
struct NomogramBounds {
  SliderBounds ProbabilitySlider;  // TrackBar1
  SliderBounds ExposureSlider;     // TrackBar3
  SliderBounds ConsequenceSlider;  // TrackBar2
  Required<std::int32_t> TieLineLeft;
  Required<std::int32_t> TieLineWidth;
  Required<std::int32_t> RiskBarLeft;
  Required<std::int32_t> RiskBarHeight;
  Required<std::int32_t> RiskBarMax;
  friend bool operator==(const NomogramBounds&, const NomogramBounds&) = default;
};

struct LinePlacement {
  std::int32_t Top = 0;  // may be negative
  std::int32_t Height = 0;
  LineDirection Direction = LineDirection::diHorizontal;
  friend bool operator==(const LinePlacement&, const LinePlacement&) = default;
};

struct NomogramPlacement {
  std::int32_t ProbabilityY = 0;
  std::int32_t ExposureY = 0;
  LinePlacement FirstLine;
  std::int32_t TieY = 0;
  std::int32_t ConsequenceY = 0;
  LinePlacement SecondLine;
  std::int32_t EndY = 0;
  std::int32_t BarPosition = 0;  // not limited to the bar's range
  friend bool operator==(const NomogramPlacement&, const NomogramPlacement&) = default;
};

// y of the thumb's centre: it travels over Height - 20 pixels starting 10 below Top.
// Throws std::invalid_argument for a zero Max.
std::int32_t ThumbY(std::int32_t position, const SliderBounds& slider);

// The line from startY on the start edge, through throughY at `span` pixels to the right,
// on to `reach` pixels to the right. Throws std::invalid_argument for a zero span.
LinePlacement PlaceLine(std::int32_t startY, std::int32_t throughY, std::int32_t reach,
                        std::int32_t span);

// y at which a placed line meets its target on the right.
std::int32_t LineEndY(const LinePlacement& line);

// Throws std::invalid_argument for a zero barHeight.
std::int32_t RiskBarPosition(std::int32_t endY, std::int32_t barMax, std::int32_t barHeight);

// Reach and span of the two connecting lines, as the bounds give them.
struct LineReach {
  std::int32_t Reach = 0;
  std::int32_t Span = 0;
};
LineReach FirstLineReach(const NomogramBounds& bounds);
LineReach SecondLineReach(const NomogramBounds& bounds);

// The whole computation. Throws std::invalid_argument for bounds with a zero Max, span or
// RiskBarHeight, and std::out_of_range for a position outside 0..Max.
NomogramPlacement PlaceNomogram(const RiskInputs& inputs, const NomogramBounds& bounds);

}  // namespace risk
