/*
 * Builds the window image: allocate it at logical size, throw if that fails, fill it with the
 * palette's Window colour, then let the widget render itself and its children over it.
 */
#include "desktop/image/window_image.h"

#include <stdexcept>

#include <QPalette>
#include <QPoint>
#include <QRegion>
#include <QWidget>

namespace risk {

QImage TakeWindowImage(QWidget& window) {
  QImage image(window.size(), QImage::Format_RGB32);
  if (image.isNull()) throw std::runtime_error("Not enough memory for the window image");
  image.setDevicePixelRatio(1.0);
  image.fill(window.palette().color(QPalette::Window));
  window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace risk
