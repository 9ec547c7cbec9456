/*
 * Maps each LineDirection to the spelling of its enumerator, so that a line's direction can be
 * written out as text.
 */
#include "scoring/line_direction.h"

namespace risk {

const char* LineDirectionName(LineDirection direction) {
  switch (direction) {
    case LineDirection::diHorizontal:
      return "diHorizontal";
    case LineDirection::diVertical:
      return "diVertical";
    case LineDirection::diToptoBottom:
      return "diToptoBottom";
    case LineDirection::diBottomtoTop:
      return "diBottomtoTop";
  }
  // Reached only for a value outside the four enumerators, such as one cast from an integer, which
  // gets an empty name.
  return "";
}

}  // namespace risk
