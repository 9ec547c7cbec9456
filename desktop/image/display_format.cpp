/*
 * Reads the X11 display's bits per pixel through Qt's own xcb connection, and falls back to 32
 * when the platform, the connection, the setup or a matching pixmap format is missing.
 */
#include "desktop/image/display_format.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>

namespace risk {
namespace {

constexpr int kDefaultBitsPerPixel = 32;

int X11BitsPerPixel(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup == nullptr) return kDefaultBitsPerPixel;

  int screenNumber = 0;
  char* host = nullptr;
  int displayNumber = 0;
  // With a null name the library parses $DISPLAY; a zero return means it could not, and screen 0
  // is used.
  if (xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber) == 0) screenNumber = 0;
  std::free(host);

  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  // An out-of-range screen, such as :0.3 on a one-screen server, falls back to screen 0 before the
  // iterator is advanced.
  if (screenNumber >= screens.rem) screenNumber = 0;
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return kDefaultBitsPerPixel;
  const std::uint8_t depth = screens.data->root_depth;

  for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0;
       xcb_format_next(&f)) {
    if (f.data->depth == depth) return f.data->bits_per_pixel;
  }
  return kDefaultBitsPerPixel;
}

}  // namespace

int DisplayBitsPerPixel() {
  if (qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
      if (xcb_connection_t* connection = x11->connection()) return X11BitsPerPixel(connection);
    }
  }
  return kDefaultBitsPerPixel;
}

}  // namespace risk
