#include "controls/trackbar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/accessible_interface.h"

namespace risk {

namespace {

constexpr int kThumbHalf = 9;  // rows on each side of the centre row
// Laid out as for tmBottomRight; tmTopLeft mirrors every column.
constexpr int kTickInset = 6;  // ticks start this many columns in from the right edge
constexpr int kTickLength = 3;
constexpr int kEndTickLength = 5;
constexpr int kThumbMargin = 2;  // from the edge without ticks
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

// A value set by a screen reader, Increase and Decrease included, moves the slider as a key
// does, so that whoever listens to Change() follows it.
class AccessibleTrackBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleTrackBar(TTrackBar* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text textType) const override {
    if (textType == QAccessible::Value || textType == QAccessible::Description) {
      const QString meaning = SpokenText(Slider()->ValueText());
      if (!meaning.isEmpty()) return meaning;
      if (textType == QAccessible::Value) return QString::number(Slider()->Position());
    }
    return QAccessibleWidget::text(textType);
  }

  QVariant currentValue() const override { return Slider()->Position(); }
  void setCurrentValue(const QVariant& value) override { Slider()->setPosition(value.toInt()); }
  QVariant maximumValue() const override { return Slider()->Max(); }
  QVariant minimumValue() const override { return Slider()->Min(); }
  QVariant minimumStepSize() const override { return Slider()->singleStep(); }

 private:
  TTrackBar* Slider() const { return static_cast<TTrackBar*>(widget()); }
};

}  // namespace

TTrackBar::TTrackBar(QWidget* parent) : QAbstractSlider(parent) {
  InstallAccessibleInterface<TTrackBar, AccessibleTrackBar>();
  setOrientation(Qt::Vertical);
  // With 0 at the top, Up, Page Up and the wheel turned away from the user decrease.
  setInvertedControls(true);
  setRange(0, 10);
  setSingleStep(1);
  setPageStep(2);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers every pixel, so crossing lines vanish behind the slider.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTrackBar::setMax(int max) {
  changingRange_ = true;
  setRange(0, std::max(max, 1));
  changingRange_ = false;
}

void TTrackBar::setValueText(std::function<QString(int)> valueText) {
  valueText_ = std::move(valueText);
}

QString TTrackBar::ValueText() const {
  return valueText_ ? valueText_(value()) : QString();
}

void TTrackBar::sliderChange(SliderChange change) {
  QAbstractSlider::sliderChange(change);
  // Every change of the value passes here, from the keys, the mouse, code and screen readers.
  if (change != SliderValueChange) return;
  if (valueText_ && QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (!changingRange_) emit Change();
}

void TTrackBar::ReportStepThatStayed(int positionBefore) {
  if (value() == positionBefore) emit Change();
}

void TTrackBar::setSelStart(int selStart) {
  if (selStart == selStart_) return;
  selStart_ = selStart;
  update();
}

void TTrackBar::setSelEnd(int selEnd) {
  if (selEnd == selEnd_) return;
  selEnd_ = selEnd;
  update();
}

void TTrackBar::setTickMarks(TTickMark tickMarks) {
  tickMarks_ = tickMarks;
  update();
}

void TTrackBar::setFrequency(int frequency) {
  frequency_ = frequency;
  update();
}

SliderBounds TTrackBar::Bounds() const {
  return {x(), y(), width(), height(), Max()};
}

int TTrackBar::CentreY(int position) const {
  return ThumbY(position, Bounds()) - y();
}

int TTrackBar::PositionAt(int y) const {
  const int travel = height() - 20;
  if (travel == 0) return value();
  // Invert ThumbY roughly; its own rounding then decides between the neighbours.
  const double estimate = std::clamp((y - 10.0) * Max() / travel, 0.0, static_cast<double>(Max()));
  const int guess = static_cast<int>(std::lround(estimate));
  int nearest = guess;
  for (const int candidate : {guess - 1, guess + 1}) {
    if (candidate >= 0 && candidate <= Max() &&
        std::abs(CentreY(candidate) - y) < std::abs(CentreY(nearest) - y)) {
      nearest = candidate;
    }
  }
  return nearest;
}

bool TTrackBar::PointerBeyondThumb() const {
  const int offset = pointerY_ - CentreY(value());
  return paging_ == SliderPageStepSub ? offset < -kThumbHalf : offset > kThumbHalf;
}

void TTrackBar::keyPressEvent(QKeyEvent* event) {
  const int before = value();
  // Left and Right step as Up and Down; Qt's own choice for them runs the other way here.
  if (event->key() == Qt::Key_Left) {
    triggerAction(SliderSingleStepSub);
  } else if (event->key() == Qt::Key_Right) {
    triggerAction(SliderSingleStepAdd);
  } else {
    QAbstractSlider::keyPressEvent(event);
    // The base ignores exactly the keys it has no step for.
    if (!event->isAccepted()) return;
  }
  ReportStepThatStayed(before);
}

void TTrackBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractSlider::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  pointerY_ = qRound(event->position().y());
  const int offset = pointerY_ - CentreY(value());
  if (std::abs(offset) <= kThumbHalf) {
    paging_ = SliderNoAction;
    grabOffset_ = offset;
    return;
  }
  paging_ = offset < 0 ? SliderPageStepSub : SliderPageStepAdd;
  const int before = value();
  triggerAction(paging_);
  ReportStepThatStayed(before);
  repeatTimer_.start(kRepeatDelayMs, this);
}

void TTrackBar::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) {
    QAbstractSlider::mouseMoveEvent(event);
    return;
  }
  pointerY_ = qRound(event->position().y());
  if (paging_ != SliderNoAction) return;
  const int position = PositionAt(pointerY_ - grabOffset_);
  setValue(position);
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) {
    QAbstractSlider::mouseReleaseEvent(event);
    return;
  }
  pressed_ = false;
  repeatTimer_.stop();
  emit Change();
}

void TTrackBar::timerEvent(QTimerEvent* event) {
  if (event->timerId() != repeatTimer_.timerId()) {
    QAbstractSlider::timerEvent(event);
    return;
  }
  // A disabled slider gets no release, so the press ends here.
  if (!isEnabled()) {
    pressed_ = false;
    repeatTimer_.stop();
    return;
  }
  // Keeps running while the button is held, so paging resumes if the pointer moves on.
  repeatTimer_.start(kRepeatIntervalMs, this);
  if (PointerBeyondThumb()) triggerAction(paging_);
}

void TTrackBar::moveEvent(QMoveEvent* event) {
  // ThumbY rounds halves to even in the parent's coordinates, so a move by an odd number of
  // rows can shift the centre row by one within the slider.
  update();
  QAbstractSlider::moveEvent(event);
}

void TTrackBar::FillSpan(QPainter& painter, bool mirrored, int left, int right, int top, int bottom,
                         const QBrush& brush) const {
  if (mirrored) {
    const int mirroredLeft = width() - 1 - right;
    right = width() - 1 - left;
    left = mirroredLeft;
  }
  painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), brush);
}

void TTrackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.window());

  const bool both = tickMarks_ == TTickMark::tmBoth;
  const bool mirrored = tickMarks_ == TTickMark::tmTopLeft;
  const int tickLeft = width() - kTickInset;
  const int thumbLeft = both ? kTickInset + 1 : kThumbMargin;
  const int thumbTip = tickLeft - 2;

  const auto tick = [&](int position, int length) {
    const int row = CentreY(position);
    FillSpan(painter, mirrored, tickLeft, tickLeft + length - 1, row, row, pal.windowText());
    if (both) FillSpan(painter, true, tickLeft, tickLeft + length - 1, row, row, pal.windowText());
  };
  const int step = frequency_ > 0 ? frequency_ : Max();
  for (std::int64_t p = 0; p < Max(); p += step) {
    tick(static_cast<int>(p), p == 0 ? kEndTickLength : kTickLength);
  }
  tick(Max(), kEndTickLength);

  const int channelX = (thumbLeft + thumbTip) / 2;
  FillSpan(painter, mirrored, channelX - 3, channelX + 2, CentreY(0) - 2, CentreY(Max()) + 2,
           pal.dark());
  FillSpan(painter, mirrored, channelX - 2, channelX + 1, CentreY(0) - 1, CentreY(Max()) + 1,
           pal.base());
  if (selStart_ != 0 || selEnd_ != 0) {
    const int from = std::clamp(std::min(selStart_, selEnd_), 0, Max());
    const int to = std::clamp(std::max(selStart_, selEnd_), 0, Max());
    FillSpan(painter, mirrored, channelX - 2, channelX + 1, CentreY(from), CentreY(to),
             pal.highlight());
  }

  // Row by row, so that the point narrows by exactly one column per row on both sides.
  const int centre = CentreY(value());
  for (int k = -kThumbHalf; k <= kThumbHalf; ++k) {
    const int right = both ? thumbTip : thumbTip - std::abs(k);
    const int row = centre + k;
    FillSpan(painter, mirrored, thumbLeft, right, row, row, pal.shadow());
    if (std::abs(k) < kThumbHalf) {
      FillSpan(painter, mirrored, thumbLeft + 1, right - 1, row, row, pal.button());
    }
  }

  if (hasFocus()) {
    painter.setPen(QPen(pal.windowText(), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace risk
