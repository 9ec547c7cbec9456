#include "nomogram.h"

#include <cmath>

namespace risk {

std::int32_t ThumbY(std::int32_t position, const SliderBounds& s) {
  double q = static_cast<double>(position) / s.Max;
  return static_cast<std::int32_t>(std::nearbyint(q * (s.Height - 20) + (s.Top + 10)));
}

}  // namespace risk
