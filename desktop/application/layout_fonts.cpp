#include "desktop/application/layout_fonts.h"

#include <cstring>

#include <QStringList>

namespace risk {

QFont LayoutFont(const char* family, int pixelSize, bool bold) {
  // Named first rather than substituted, so that the font database finds the family at once
  // instead of sorting every installed font as fallbacks for a family it does not have.
  const char* freeFamily =
      std::strcmp(family, "Arial") == 0 ? "Liberation Sans" : "Liberation Sans Narrow";
  QFont font;
  font.setFamilies(QStringList{QString::fromLatin1(freeFamily), QString::fromLatin1(family)});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace risk
