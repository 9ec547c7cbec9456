#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

#include "scoring/line_direction.h"

namespace risk {

// A straight segment across its own rectangle.
// Promises:
// - Left/Top/Width/Height read back exactly as set, negative values included; the widget's
//   geometry follows them with a negative size taken as 0, and there is no minimum size.
// - Segment() gives the end points in its own coordinates (W, H its bounds, halves rounded down):
//   diHorizontal (0,H/2)-(W-1,H/2), diVertical (W/2,H-1)-(W/2,0),
//   diToptoBottom (0,0)-(W-1,H-1), diBottomtoTop (0,H-1)-(W-1,0).
// - Paints only the segment: a solid, aliased pen LineWidth wide with square caps, so both end
//   pixels are painted; no background, no frame, clipped to its rectangle. Across a level or
//   upright segment the pen covers LineWidth rows (columns) starting LineWidth/2 before the end
//   point's own: a 2-pixel pen covers the end point's row and the one above it (level) or its
//   column and the one to its left (upright).
// - Every change repaints; mouse events pass through to what lies below.
class TabcLine : public QWidget {
  Q_OBJECT

 public:
  explicit TabcLine(QWidget* parent = nullptr);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void setTop(int top);
  void setHeight(int height);
  void setBounds(int left, int top, int width, int height);

  LineDirection Direction() const { return direction_; }
  void setDirection(LineDirection direction);
  int LineWidth() const { return lineWidth_; }
  void setLineWidth(int lineWidth);
  QColor Color() const { return color_; }
  void setColor(const QColor& color);

  QLine Segment() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  LineDirection direction_ = LineDirection::diHorizontal;
  int lineWidth_ = 1;
  QColor color_ = Qt::black;
};

}  // namespace risk
