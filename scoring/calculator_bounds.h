#pragma once

#include "nomogram.h"

namespace risk {

// The calculator window's nomogram controls: the sliders, the tie line and the risk bar.
inline constexpr SliderBounds ProbabilitySliderBounds{204, 144, 26, 265, 50};  // TrackBar1
inline constexpr SliderBounds ExposureSliderBounds{336, 216, 30, 133, 50};     // TrackBar3
inline constexpr SliderBounds ConsequenceSliderBounds{607, 180, 30, 163, 50};  // TrackBar2

inline constexpr NomogramBounds CalculatorNomogramBounds{
    .ProbabilitySlider = ProbabilitySliderBounds,
    .ExposureSlider = ExposureSliderBounds,
    .ConsequenceSlider = ConsequenceSliderBounds,
    .TieLineLeft = 478,
    .TieLineWidth = 6,
    .RiskBarLeft = 696,
    .RiskBarHeight = 553,
    .RiskBarMax = 900,
};

}  // namespace risk
