#pragma once

// How large the window image comes out on paper: its size on the screen, in printer dots.

namespace risk {

struct PrintedSize {
  int Width = 0;   // printer dots across
  int Height = 0;  // printer dots down
  friend bool operator==(const PrintedSize&, const PrintedSize&) = default;
};

// image pixels × printer dots per inch ÷ screen pixels per inch, each axis on its own,
// rounded to the nearest dot with halves upward. Expects sizes >= 0 and resolutions > 0.
PrintedSize PrintedSizeOf(int imageWidth, int imageHeight, int printerDpiX, int printerDpiY,
                          double screenDpiX, double screenDpiY);

}  // namespace risk
