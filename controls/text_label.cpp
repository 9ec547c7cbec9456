/*
 * Provides a caption widget that paints its own text and reports it to screen readers. Each setter
 * stores its value and then either recomputes geometry through AdjustBounds (caption, AutoSize,
 * font) or only repaints (alignment, wrap, transparency). AdjustBounds resizes to the caption's
 * advance while keeping the edge named by the alignment, and paintEvent draws with the same
 * metrics. The constructor installs AccessibleLabel, which names the widget by its caption and
 * links it to its heading.
 */
#include "controls/text_label.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "controls/accessible_interface.h"

namespace risk {

namespace {

// A screen reader sees static text named by what the caption says, described by the
// label's accessible description (what a read-out reads out) and labelled by its heading.
class AccessibleLabel : public QAccessibleWidget {
 public:
  explicit AccessibleLabel(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text textType) const override {
    // Only the Name text is replaced, and only while no explicit accessible name is set; every
    // other text comes from the base.
    if (textType == QAccessible::Name && Label()->accessibleName().isEmpty()) {
      return SpokenText(Label()->Caption());
    }
    return QAccessibleWidget::text(textType);
  }

  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    // heading_ is a QPointer, so a deleted heading reads as null and adds no relation.
    if (TLabel* heading = Label()->Heading(); heading && (match & QAccessible::Label)) {
      if (QAccessibleInterface* headingInterface = QAccessible::queryAccessibleInterface(heading)) {
        related.append({headingInterface, QAccessible::Label});
      }
    }
    return related;
  }

 private:
  TLabel* Label() const { return static_cast<TLabel*>(widget()); }
};

}  // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
  InstallAccessibleInterface<TLabel, AccessibleLabel>();
  // Even an empty caption resizes the label: width 0, height of the font.
  AdjustBounds();
}

void TLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustBounds();
  update();
  // The caption is the accessible name, so a screen reader hears the new text.
  if (QAccessible::isActive() && accessibleName().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void TLabel::setHeading(TLabel* heading) {
  heading_ = heading;
}

void TLabel::setAlignment(Qt::Alignment alignment) {
  // Vertical flags are dropped, and no resize follows; the anchored edge changes only at the next
  // AdjustBounds.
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
  // Turning ShowHint off clears only the tooltip and keeps hint_, so turning it on again restores
  // the hint.
  setToolTip(showHint_ ? hint_ : QString());
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  const QFontMetrics metrics(font());
  const int width = metrics.horizontalAdvance(caption_);
  // For example, a right-aligned label at x 100, 50 wide, whose new caption advances 30 gets left
  // 120 and keeps its right edge at 150.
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
    // A top-level label has no parent and fills with its own Window colour.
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
  // For example, width 80 and advance 30 give left 50, so the caption ends at column 80; the
  // baseline at ascent puts the text's top on row 0.
  const int left = alignment_ == Qt::AlignRight ? width() - advance : 0;
  painter.drawText(QPoint(left, metrics.ascent()), caption_);
}

}  // namespace risk
