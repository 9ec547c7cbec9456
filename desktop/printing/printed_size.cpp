#include "desktop/printing/printed_size.h"

#include <cmath>

namespace risk {
namespace {

// The product is a whole number well inside a double's exact range, so a quotient that is
// exactly half-way stays exact and floor(q + 0.5) rounds it upward.
int Scale(int pixels, int printerDpi, double screenDpi) {
  const double dots = static_cast<double>(pixels) * printerDpi / screenDpi;
  return static_cast<int>(std::floor(dots + 0.5));
}

}  // namespace

PrintedSize PrintedSizeOf(int imageWidth, int imageHeight, int printerDpiX, int printerDpiY,
                          double screenDpiX, double screenDpiY) {
  return {Scale(imageWidth, printerDpiX, screenDpiX), Scale(imageHeight, printerDpiY, screenDpiY)};
}

}  // namespace risk
