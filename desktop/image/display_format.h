#pragma once

namespace risk {

// The display's bits per pixel, as a BMP of the window image stores it.
// On X11 (the xcb platform): bits_per_pixel of the server's pixmap format whose depth is the
// default screen's root depth (32 on a 24-bit display, 16 on a 16-bit one). The default screen
// is the one DISPLAY names, as Qt's own connection uses. Elsewhere (offscreen, Wayland, no
// application object yet): 32.
int DisplayBitsPerPixel();

}  // namespace risk
