/*
 * Draws a framed vertical bar whose Highlight fill rises from the bottom in proportion to Position
 * over Max, and reports that position to screen readers. setMax and setPosition store the value
 * and schedule a repaint; setPosition also sends an accessibility value-change event while an
 * accessibility client is active. paintEvent draws the sunken frame, then fills the rectangle
 * given by FillTop and FilledRows, both derived from InnerHeight. The accessible wrapper reads
 * Position and Max back from the widget on every query, so it keeps no state of its own.
 */
#include "controls/progress_bar.h"

#include <qdrawutil.h>

#include <algorithm>
#include <cstdint>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>

#include "controls/accessible_interface.h"
#include "scoring/rounded_quotient.h"

namespace risk {

namespace {

constexpr int kFrameWidth = 1;

// Read-only value interface so that a screen reader can speak the bar's position.
class AccessibleProgressBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleProgressBar(TProgressBar* bar)
      : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Hands out the value interface so a screen reader can ask for the current and maximum values;
    // any other interface type falls back to the widget's own handling.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text textType) const override {
    if (textType == QAccessible::Value) return QString::number(Bar()->Position());
    return QAccessibleWidget::text(textType);
  }

  QVariant currentValue() const override { return Bar()->Position(); }
  // Writes are ignored: assistive tools can read the bar but not move it.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return Bar()->Max(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  TProgressBar* Bar() const { return static_cast<TProgressBar*>(widget()); }
};

}  // namespace

TProgressBar::TProgressBar(QWidget* parent) : QWidget(parent) {
  InstallAccessibleInterface<TProgressBar, AccessibleProgressBar>();
  // The frame and its Base fill cover every pixel, so Qt need not clear the background before each
  // paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TProgressBar::setMax(int max) {
  max_ = max;
  update();
}

void TProgressBar::setPosition(int position) {
  position_ = position;
  update();
  // The change event is built and sent only while an accessibility client is listening, so
  // ordinary updates cost nothing extra.
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(this, position_);
    QAccessible::updateAccessibility(&event);
  }
}

int TProgressBar::InnerHeight() const {
  // Clamped at 0 so that a bar shorter than its two frame rows fills nothing instead of a negative
  // count.
  return std::max(height() - 2 * kFrameWidth, 0);
}

int TProgressBar::FilledRows() const {
  if (max_ <= 0) return 0;
  const int shown = std::clamp(position_, 0, max_);
  // The product is taken in 64 bits so that a large Max cannot overflow it. Example: height 553
  // leaves 551 inner rows, and position 800 of 900 gives 551*800/900 = 489.78, rounded to 490; a
  // position above Max is clamped first and shows full.
  return static_cast<int>(RoundedQuotient(std::int64_t{InnerHeight()} * shown, max_));
}

int TProgressBar::FillTop() const {
  // With nothing filled this is one past the inner area's last row: for height 553 it is 1 + 551 -
  // 0 = 552.
  return kFrameWidth + InnerHeight() - FilledRows();
}

void TProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QBrush base = palette().base();
  // The frame is drawn first with Base as its inside fill, and the Highlight rows are painted over
  // the bottom of it.
  qDrawShadePanel(&painter, rect(), palette(), true, kFrameWidth, &base);
  painter.fillRect(kFrameWidth, FillTop(), width() - 2 * kFrameWidth, FilledRows(),
                   palette().color(QPalette::Highlight));
}

}  // namespace risk
