/*
 * Qt Test cases for TakeWindowImage and DisplayBitsPerPixel. Each size case builds a fresh 60 x 40
 * window with one visible and one hidden child, optionally shows it, resizes it and checks the
 * image's size, format, device pixel ratio and a set of probe pixels. Other cases compare the
 * application's device pixel ratio with RISK_EXPECTED_DPR, expect a window of the largest widget
 * size to make the capture throw, and expect 32 bits per pixel.
 */
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include "desktop/image/display_format.h"
#include "desktop/image/window_image.h"

namespace {

// Three well separated colours, so each probe can tell background, visible child and hidden child
// apart.
const QColor kBackground(0x33, 0x66, 0x99);
const QColor kShown(0xE0, 0x20, 0x10);
const QColor kHidden(0x10, 0x20, 0xE0);

QWidget* AddChild(QWidget& parent, const QRect& geometry, const QColor& colour) {
  auto* child = new QWidget(&parent);
  child->setGeometry(geometry);
  QPalette palette = child->palette();
  palette.setColor(QPalette::Window, colour);
  child->setPalette(palette);
  // Without auto-fill the child paints no background and its palette colour would never reach the
  // image.
  child->setAutoFillBackground(true);
  return child;
}

// A window in its own colour with a visible child at (10, 10) 20 x 10 and a hidden one at
// (35, 20) 10 x 10.
std::unique_ptr<QWidget> MakeWindow() {
  auto window = std::make_unique<QWidget>();
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, kBackground);
  window->setPalette(palette);
  window->resize(60, 40);
  AddChild(*window, QRect(10, 10, 20, 10), kShown);
  AddChild(*window, QRect(35, 20, 10, 10), kHidden)->hide();
  return window;
}

}  // namespace

class WindowImageTest : public QObject {
  Q_OBJECT

 private slots:
  void screenScaleIsTheOneAskedFor() {
    // The expected ratio defaults to 1 when the variable is unset.
    QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("RISK_EXPECTED_DPR", "1").toDouble());
  }

  void sizeBackgroundAndChildren_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("size");
    QTest::newRow("never shown") << false << QSize(60, 40);
    QTest::newRow("shown") << true << QSize(60, 40);
    // 97 x 71 reaches past the original 60 x 40, so the bottom-right probe checks that the grown
    // area is filled too.
    QTest::newRow("enlarged") << true << QSize(97, 71);
  }

  void sizeBackgroundAndChildren() {
    QFETCH(bool, shown);
    QFETCH(QSize, size);
    auto window = MakeWindow();
    if (shown) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    window->resize(size);

    const QImage image = risk::TakeWindowImage(*window);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), 1.0);

    // (29, 19) is the visible child's last pixel and (30, 20) the first one past it; (35, 20) and
    // (44, 29) span the hidden child and must show background.
    const struct {
      QPoint at;
      QColor colour;
    } probes[] = {
        {{0, 0}, kBackground},   {{size.width() - 1, size.height() - 1}, kBackground},
        {{10, 10}, kShown},      {{29, 19}, kShown},
        {{30, 20}, kBackground}, {{35, 20}, kBackground},  // the hidden child's corners
        {{44, 29}, kBackground},
    };
    for (const auto& p : probes) {
      QCOMPARE(image.pixelColor(p.at), p.colour);
    }
  }

  void failsWhenTheBitmapCannotBeAllocated() {
    QWidget window;
    window.resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Makes sure the widget really took that size, since a clamped size could allocate and the
    // throw check would then test nothing.
    QCOMPARE(window.size(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, risk::TakeWindowImage(window));
  }

  void offscreenDisplayCountsAs32Bits() { QCOMPARE(risk::DisplayBitsPerPixel(), 32); }
};

QTEST_MAIN(WindowImageTest)
#include "tst_window_image.moc"
