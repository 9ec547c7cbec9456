#pragma once

// Nomogram geometry: where the thumbs stand, how the two connecting lines run through them,
// and how far the risk bar fills. Pixel coordinates, y growing downward.

#include <cstdint>

#include "line_direction.h"
#include "risk_model.h"

namespace risk {

struct SliderBounds {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Max = 0;
  friend bool operator==(const SliderBounds&, const SliderBounds&) = default;
};

struct NomogramBounds {
  SliderBounds ProbabilitySlider;  // TrackBar1
  SliderBounds ExposureSlider;     // TrackBar3
  SliderBounds ConsequenceSlider;  // TrackBar2
  std::int32_t TieLineLeft = 0;
  std::int32_t TieLineWidth = 0;
  std::int32_t RiskBarLeft = 0;
  std::int32_t RiskBarHeight = 0;
  std::int32_t RiskBarMax = 0;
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
