/*
 * Splits a widget's height into kGradientSteps colour bands and paints them from top to bottom.
 * GradientBands works out each band's row range and colour through RoundedQuotient, so each value
 * is rounded once from an exact fraction. paintEvent asks for the bands at the current height and
 * fills each one across the full width. The two colour setters store their colour and repaint.
 */
#include "controls/tabc_background.h"

#include <cstdint>

#include <QPainter>

#include "scoring/rounded_quotient.h"

namespace risk {

namespace {

int Channel(int k, int from, int to) {
  // from + k*(to-from)/steps as one fraction, so the rounding sees the exact value.
  return static_cast<int>(RoundedQuotient(
      std::int64_t{from} * kGradientSteps + std::int64_t{k} * (to - from), kGradientSteps));
}

}  // namespace

std::vector<GradientBand> GradientBands(int height, const QColor& from, const QColor& to) {
  std::vector<GradientBand> bands;
  bands.reserve(kGradientSteps);
  int top = 0;
  for (int k = 1; k <= kGradientSteps; ++k) {
    // Example: for height 472 and k = 1, 472/236 = 2, so band 1 covers rows [0,2). Each bottom
    // becomes the next band's top, so the bands neither overlap nor leave gaps, and the last band
    // ends exactly at the height.
    const auto bottom = static_cast<int>(RoundedQuotient(std::int64_t{k} * height, kGradientSteps));
    bands.push_back({top, bottom,
                     QColor(Channel(k, from.red(), to.red()), Channel(k, from.green(), to.green()),
                            Channel(k, from.blue(), to.blue()))});
    top = bottom;
  }
  return bands;
}

TabcBackground::TabcBackground(QWidget* parent) : QWidget(parent) {
  // The bands together cover every row across the full width, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TabcBackground::setColorFrom(const QColor& color) {
  colorFrom_ = color;
  update();
}

void TabcBackground::setColorTo(const QColor& color) {
  colorTo_ = color;
  update();
}

void TabcBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const GradientBand& band : GradientBands(height(), colorFrom_, colorTo_)) {
    painter.fillRect(0, band.Top, width(), band.Bottom - band.Top, band.Color);
  }
}

}  // namespace risk
