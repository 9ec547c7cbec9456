#pragma once

namespace risk {

// Which diagonal, level or upright segment a line control draws inside its rectangle.
enum class LineDirection { diHorizontal, diVertical, diToptoBottom, diBottomtoTop };

// The value's own name, as in diToptoBottom.
const char* LineDirectionName(LineDirection direction);

}  // namespace risk
