#pragma once
// The frame that a window manager puts around a top-level window, known before the window is
// first shown, so that the window can be placed by its outer size.

#include <QMargins>

class QWidget;

namespace risk {

class WindowFrame {
 public:
  virtual ~WindowFrame() = default;
  // The frame's widths on each side of the client area of `window`, which exists on the
  // display but is not mapped yet; zero where no window manager frames it.
  virtual QMargins Extents(QWidget& window) = 0;
};

}  // namespace risk
