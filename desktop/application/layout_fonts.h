#pragma once

#include <QFont>

namespace risk {

// Maps the layout's font names to metric-compatible free fonts, so that every caption fits
// the width the layout gives it: "MS Sans Serif" and "Arial Narrow" to Liberation Sans Narrow,
// "Arial" to Liberation Sans. Call before any font is made.
void InstallLayoutFonts();

// A font of the layout: family as the layout names it, character height in pixels.
QFont LayoutFont(const char* family, int pixelSize, bool bold = false);

}  // namespace risk
