#pragma once

#include <QFont>

namespace risk {

// A font of the layout: family as the layout names it, character height in pixels. The
// metric-compatible free font comes first, so that every caption fits the width the layout
// gives it: "MS Sans Serif" and "Arial Narrow" are Liberation Sans Narrow, "Arial" is
// Liberation Sans; the layout's name follows as the fallback. Captions are laid out a glyph
// per character, with neither kerning nor ligatures, as the layout's widths were measured.
QFont LayoutFont(const char* family, int pixelSize, bool bold = false);

}  // namespace risk
