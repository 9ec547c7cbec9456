/*
 * Draws a frame captioned along its top edge and names it for screen readers. The constructor
 * installs AccessibleGroupBox for TGroupBox, which uses the caption as name unless an accessible
 * name is set; paintEvent draws the etched frame, then paints a window-coloured blank over it and
 * the caption on top.
 */
#include "controls/group_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>

#include "controls/accessible_interface.h"

namespace risk {

namespace {

class AccessibleGroupBox : public QAccessibleWidget {
 public:
  explicit AccessibleGroupBox(TGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

  QString text(QAccessible::Text textType) const override {
    const auto* box = static_cast<const TGroupBox*>(widget());
    if (textType == QAccessible::Name && box->accessibleName().isEmpty()) return box->Caption();
    return QAccessibleWidget::text(textType);
  }
};

}  // namespace

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  InstallAccessibleInterface<TGroupBox, AccessibleGroupBox>();
}

void TGroupBox::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const QFontMetrics metrics(font());
  // Half a text line down, so the top edge crosses the caption: font height 16 puts it at y 8.
  const int top = metrics.height() / 2;
  const QRect frame(0, top, width() - 2, height() - top - 2);
  painter.setPen(colours.color(QPalette::Light));
  painter.drawRect(frame.translated(1, 1));
  painter.setPen(colours.color(QPalette::Dark));
  painter.drawRect(frame);
  if (caption_.isEmpty()) return;

  const int advance = metrics.horizontalAdvance(caption_);
  // A 40-pixel caption gives a blank 44 wide from x 8 that breaks the frame.
  const QRect blank(kCaptionIndent, 0, advance + 2 * kCaptionPadding, metrics.height());
  painter.fillRect(blank, colours.color(QPalette::Window));
  painter.setPen(colours.color(QPalette::WindowText));
  painter.drawText(QPoint(kCaptionIndent + kCaptionPadding, metrics.ascent()), caption_);
}

}  // namespace risk
