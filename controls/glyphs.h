#pragma once

#include <QImage>

#include "layout/control_settings.h"

namespace risk {

// A picture and its greyed twin for the disabled state, both ARGB32 of the same size.
// Promises: the art's olive (128, 128, 0) background is fully transparent; every other pixel
// of Normal is opaque in one of the 16 standard colours. Disabled holds only transparent,
// grey (128, 128, 128) and white pixels: each dark pixel of Normal turns grey and casts a white
// pixel below right of it (grey wins where they meet); light pixels vanish.
struct Glyph {
  QImage Normal;
  QImage Disabled;
};

// The picture, drawn here as 16-colour pixel art.
Glyph PictureGlyph(Picture picture);

}  // namespace risk
