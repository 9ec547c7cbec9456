#include "controls/text_label.h"

#include "controls/accessible_interface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace risk {

namespace {

// A screen reader sees static text: the label's accessible name when it has one (a read-out
// says what it reads out), its caption as the value.
class AccessibleLabel : public QAccessibleWidget {
 public:
  explicit AccessibleLabel(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text textType) const override {
    const auto* label = static_cast<const TLabel*>(widget());
    if (textType == QAccessible::Value) return label->Caption();
    if (textType == QAccessible::Name && label->accessibleName().isEmpty()) {
      return label->Caption();
    }
    return QAccessibleWidget::text(textType);
  }
};

}  // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
  InstallAccessibleInterface<TLabel, AccessibleLabel>();
  AdjustBounds();
}

void TLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustBounds();
  update();
  if (QAccessible::isActive()) {
    if (accessibleName().isEmpty()) {
      QAccessibleEvent event(this, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleValueChangeEvent event(this, caption_);
      QAccessible::updateAccessibility(&event);
    }
  }
}

void TLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  update();
}

void TLabel::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::setWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  update();
}

void TLabel::setTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

QColor TLabel::FontColor() const {
  return palette().color(QPalette::WindowText);
}

void TLabel::setFontColor(const QColor& color) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, color);
  setPalette(colours);
}

void TLabel::setHint(const QString& hint) {
  hint_ = hint;
  UpdateToolTip();
}

void TLabel::setShowHint(bool showHint) {
  showHint_ = showHint;
  UpdateToolTip();
}

void TLabel::UpdateToolTip() {
  setToolTip(showHint_ ? hint_ : QString());
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  const QFontMetrics metrics(font());
  const int width = metrics.horizontalAdvance(caption_);
  const int left = alignment_ == Qt::AlignRight ? x() + this->width() - width : x();
  setGeometry(left, y(), width, metrics.height());
}

void TLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) AdjustBounds();
  QWidget::changeEvent(event);
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit DblClick();
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) {
    const QWidget* owner = parentWidget() ? parentWidget() : this;
    painter.fillRect(rect(), owner->palette().color(QPalette::Window));
  }
  painter.setPen(palette().color(QPalette::WindowText));
  if (wordWrap_) {
    painter.drawText(rect(), alignment_.toInt() | Qt::AlignTop | Qt::TextWordWrap, caption_);
    return;
  }
  // On a whole pixel, by its advance with blanks, so a right-aligned caption ends at the edge.
  const QFontMetrics metrics(font());
  const int advance = metrics.horizontalAdvance(caption_);
  const int left = alignment_ == Qt::AlignRight ? width() - advance : 0;
  painter.drawText(QPoint(left, metrics.ascent()), caption_);
}

}  // namespace risk
