/*
 * Gives the Xlib display's connection name, or an empty string when the display or name is null.
 */
#include "desktop/clipboard/x11_display_name.h"

#include <X11/Xlib.h>

namespace risk::clipboard_internal {

std::string X11DisplayName(void* display) {
  if (display == nullptr) return {};
  const char* name = XDisplayString(static_cast<Display*>(display));
  return name != nullptr ? name : "";
}

}  // namespace risk::clipboard_internal
