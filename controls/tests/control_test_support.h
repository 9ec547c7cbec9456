#pragma once

// What the control tests share: a font that every test machine has, a picture of a control as
// it paints itself, and a count of its paint events.

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

namespace risk {

// Liberation (the package fonts-liberation) at a size in pixels: the same metrics on every
// machine, whatever the desktop's default font.
inline QFont TestFont(int pixels = 13, const QString& family = QStringLiteral("Liberation Sans")) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// The widget as it paints itself over magenta, which shows wherever it leaves a pixel unpainted.
inline QImage RenderOverMagenta(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

// Installed as an event filter: counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

}  // namespace risk
