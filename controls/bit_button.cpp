/*
 * Sets a button's caption and icon from its kind: bkOK gets "OK" and the tick picture, any other
 * kind "Cancel" and the cross, each with a greyed image for the disabled state.
 */
#include "controls/bit_button.h"

#include <QIcon>
#include <QPixmap>

#include "controls/glyphs.h"

namespace risk {

TBitBtn::TBitBtn(BitBtnKind kind, QWidget* parent) : QPushButton(parent), kind_(kind) {
  setAutoDefault(true);
  setKind(kind);
}

void TBitBtn::setKind(BitBtnKind kind) {
  kind_ = kind;
  const bool ok = kind == BitBtnKind::bkOK;
  setText(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
  const Glyph glyph = PictureGlyph(ok ? Picture::Tick : Picture::Cross);
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(glyph.Normal), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(glyph.Disabled), QIcon::Disabled);
  setIcon(icon);
  setIconSize(glyph.Normal.size());
}

}  // namespace risk
