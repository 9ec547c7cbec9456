#pragma once

#include <QImage>

class QWidget;

namespace risk {

// The window image: a Format_RGB32 bitmap exactly as large as the window's client area
// (window.size()), filled with the window's palette colour (QPalette::Window) and then painted
// by the window itself with its visible children; hidden children are left out. The image is
// painted, not read from the screen, so covered or off-screen parts are complete.
//
// Sizes are logical pixels and the image's device pixel ratio is 1 whatever the screen's:
// the window's 792 x 573 client area gives a 792 x 573 image on a scaled screen too.
// Colours are kept at 8 bits per channel; reduction to the display's bits per pixel is left to
// whoever stores the image (EncodeBmp).
//
// Throws std::runtime_error when the bitmap cannot be allocated.
QImage TakeWindowImage(QWidget& window);

}  // namespace risk
