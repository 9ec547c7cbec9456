// Prints the display's bits per pixel and exits 0 when it is the expected one (argv[1]).
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QScreen>

#include "desktop/image/display_format.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s EXPECTED_BITS_PER_PIXEL\n", argv[0]);
    return 2;
  }
  const int expected = std::atoi(argv[1]);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  // On another platform the answer would be the fallback, which proves nothing about X11.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    std::fprintf(stderr, "platform is %s, not xcb\n", qPrintable(QGuiApplication::platformName()));
    return 1;
  }
  const int actual = risk::DisplayBitsPerPixel();
  std::printf("screen depth %d, bits per pixel %d, expected %d\n",
              QGuiApplication::primaryScreen()->depth(), actual, expected);
  return actual == expected ? 0 : 1;
}
