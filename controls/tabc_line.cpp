#include "controls/tabc_line.h"

#include <algorithm>

#include <QPainter>
#include <QPen>

namespace risk {

TabcLine::TabcLine(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setBounds(0, 0, 0, 0);
}

void TabcLine::setTop(int top) {
  setBounds(left_, top, width_, height_);
}

void TabcLine::setHeight(int height) {
  setBounds(left_, top_, width_, height);
}

void TabcLine::setBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  setGeometry(left, top, std::max(width, 0), std::max(height, 0));
  // The segment can move although the clamped geometry stays the same.
  update();
}

void TabcLine::setDirection(LineDirection direction) {
  direction_ = direction;
  update();
}

void TabcLine::setLineWidth(int lineWidth) {
  lineWidth_ = lineWidth;
  update();
}

void TabcLine::setColor(const QColor& color) {
  color_ = color;
  update();
}

QLine TabcLine::Segment() const {
  const int w = width_;
  const int h = height_;
  switch (direction_) {
    case LineDirection::diHorizontal:
      return {0, h / 2, w - 1, h / 2};
    case LineDirection::diVertical:
      return {w / 2, h - 1, w / 2, 0};
    case LineDirection::diToptoBottom:
      return {0, 0, w - 1, h - 1};
    case LineDirection::diBottomtoTop:
      return {0, h - 1, w - 1, 0};
  }
  return {};
}

void TabcLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Aliased with square caps: the raster engine then paints both end pixels and a band of
  // exactly LineWidth pixels across level and upright segments.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(color_, lineWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawLine(Segment());
}

}  // namespace risk
