#pragma once

#include "desktop/window_frame/window_frame.h"

namespace risk {

// Asks the X11 window manager for the frame it will give the window (EWMH frame extents);
// zero margins on any other platform, without a window manager or when it does not answer.
class X11WindowFrame final : public WindowFrame {
 public:
  QMargins Extents(QWidget& window) override;
};

}  // namespace risk
