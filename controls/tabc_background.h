#pragma once

#include <vector>

#include <QColor>
#include <QWidget>

namespace risk {

// One band of the gradient: rows [Top, Bottom) in one colour.
struct GradientBand {
  int Top = 0;
  int Bottom = 0;
  QColor Color;
};

inline constexpr int kGradientSteps = 236;

// The strip's bands for a given height, top to bottom. Band k (1..GradientSteps) ends before
// row round(k*height/kGradientSteps) and has each channel round(from + k*(to-from)/kGradientSteps),
// rounding to nearest with halves to even. A band may be empty when height < kGradientSteps.
std::vector<GradientBand> GradientBands(int height, const QColor& from, const QColor& to);

// An opaque vertical gradient strip.
// Promises: every pixel is painted, row by row exactly in the colours of GradientBands() for
// its height, each band across the full width; nothing of what lies below shows through.
class TabcBackground : public QWidget {
  Q_OBJECT

 public:
  explicit TabcBackground(QWidget* parent = nullptr);

  QColor ColorFrom() const { return colorFrom_; }
  void setColorFrom(const QColor& color);
  QColor ColorTo() const { return colorTo_; }
  void setColorTo(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colorFrom_ = Qt::black;
  QColor colorTo_ = Qt::white;
};

}  // namespace risk
