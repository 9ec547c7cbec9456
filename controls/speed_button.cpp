/*
 * Paints a button that never takes the focus as a style bevel, with a glyph and caption centred
 * together as one block. GlyphOrigin centres that block from the glyph width, the gap and the
 * caption's advance. paintEvent shifts the glyph and caption one pixel right and down while the
 * button is held, and draws the disabled image while it is disabled.
 */
#include "controls/speed_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace risk {

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent) {
  // With no focus policy, clicking the button leaves the keyboard focus where it was, and Tab
  // skips it.
  setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::setGlyph(const QImage& normal, const QImage& disabled) {
  normal_ = normal;
  disabled_ = disabled;
  update();
}

int TSpeedButton::CaptionWidth() const {
  return fontMetrics().horizontalAdvance(text());
}

int TSpeedButton::Spacing() const {
  // The gap is added only when there is both a glyph and a caption, so a lone glyph or a lone
  // caption is centred on its own.
  return normal_.isNull() || text().isEmpty() ? 0 : kGlyphSpacing;
}

QPoint TSpeedButton::GlyphOrigin() const {
  const int content = normal_.width() + Spacing() + CaptionWidth();
  // Example: a 16-pixel glyph, a 4-pixel gap and a 60-pixel caption in a 90-pixel button give x =
  // (90 - 80) / 2 = 5; the integer division rounds an odd leftover down.
  return {(width() - content) / 2, (height() - normal_.height()) / 2};
}

void TSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

  const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  const QPoint glyph = GlyphOrigin() + shift;
  painter.drawImage(glyph, isEnabled() ? normal_ : disabled_);

  // The caption's rectangle spans the full height, moved down by the press offset, so its vertical
  // centring follows the glyph when the button is held.
  const QRect caption(glyph.x() + normal_.width() + Spacing(), shift.y(), CaptionWidth(), height());
  style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                        text(), QPalette::ButtonText);
}

}  // namespace risk
