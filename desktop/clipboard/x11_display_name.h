#pragma once
// Kept apart from Qt's headers: Xlib's macros (None, Bool, Status, ...) clash with them.

#include <string>

namespace risk::clipboard_internal {

// The name of the display that Qt opened (`display` is Qt's Xlib Display*), which differs from
// $DISPLAY when the program was started with -display; empty without a display.
std::string X11DisplayName(void* display);

}  // namespace risk::clipboard_internal
