#pragma once

#include <QImage>

namespace risk {

// The buttons' pictures, drawn here as 16-colour pixel art.
enum class Picture {
  Printer,      // 16 x 16, "Quick Print"
  FolderTree,   // 16 x 16, "Save to file"
  HandWriting,  // 16 x 16, "-->Clipboard"
  Tick,         // 18 x 18, OK
  Cross,        // 18 x 18, Cancel
};

// A picture and its greyed twin for the disabled state, both ARGB32 of the same size.
// Promises: the art's olive (128, 128, 0) background is fully transparent; every other pixel
// of Normal is opaque in one of the 16 standard colours. Disabled holds only transparent,
// grey (128, 128, 128) and white pixels: each dark pixel of Normal turns grey and casts a white
// pixel below right of it (grey wins where they meet); light pixels vanish.
struct Glyph {
  QImage Normal;
  QImage Disabled;
};

Glyph PictureGlyph(Picture picture);

}  // namespace risk
