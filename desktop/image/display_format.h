#pragma once

namespace risk {

// The display's bits per pixel, as a BMP of the window image stores it.
// On X11 (the xcb platform): bits_per_pixel of the server's pixmap format whose depth is the
// root depth of the screen that $DISPLAY names (32 on a 24-bit display, 16 on a 16-bit one),
// read over Qt's own connection (screen 0 when $DISPLAY names none the server has). Elsewhere
// (offscreen, Wayland, no application object yet): 32.
int DisplayBitsPerPixel();

}  // namespace risk
