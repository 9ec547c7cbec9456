/*
 * Tests TSpeedButton's focus, click and layout behaviour. The first test checks that a click
 * neither moves the focus nor puts the button in the Tab chain. The second checks that clicked()
 * comes only when the mouse button is released over the button. The third renders the button with
 * solid 16-pixel glyphs, finds the glyph by its colour and the caption by its dark ink, and checks
 * their position, the gap between them and their centring.
 */
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "controls/speed_button.h"
#include "controls/tests/control_test_support.h"

using risk::TSpeedButton;

namespace {

// Two distinct glyph colours, so the glyph's pixels can be found by colour alone and the unused
// glyph can be shown absent.
const QColor NormalGlyph(255, 0, 255);
const QColor DisabledGlyph(0, 255, 255);

QImage Solid(QColor colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// The buttons' caption font.
QFont CaptionFont() {
  return risk::TestFont(11, QStringLiteral("Liberation Sans Narrow"));
}

// Returns the smallest rectangle holding every pixel of the colour; if none is found the rectangle
// stays null, because uniting with a null rectangle yields the other one.
QRect BoundsOf(const QImage& image, QColor colour) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

}  // namespace

class SpeedButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void neverTakesTheFocus();
  void clicksOnReleaseOverIt_data();
  void clicksOnReleaseOverIt();
  void glyphStandsLeftOfTheCaption_data();
  void glyphStandsLeftOfTheCaption();
};

void SpeedButtonTest::neverTakesTheFocus() {
  QWidget window;
  window.resize(200, 100);
  auto* first = new QLineEdit(&window);
  first->setGeometry(0, 0, 80, 20);
  auto* button = new TSpeedButton(&window);
  button->setGeometry(0, 30, 90, 25);
  button->setText(QStringLiteral("Quick Print"));
  auto* second = new QLineEdit(&window);
  second->setGeometry(0, 60, 80, 20);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  first->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), first);

  QSignalSpy clicked(button, &QAbstractButton::clicked);
  // Clicking the button must emit clicked while the focus stays on the first edit.
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(clicked.count(), 1);
  QCOMPARE(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Tab);
  // Tab passes over the button straight to the second edit.
  QCOMPARE(QApplication::focusWidget(), second);
}

void SpeedButtonTest::clicksOnReleaseOverIt_data() {
  QTest::addColumn<QPoint>("release");
  QTest::addColumn<int>("clicks");
  QTest::newRow("over it") << QPoint(80, 20) << 1;
  // x = 95 is past the right edge of the 90-pixel button, so the release happens outside it and no
  // click should follow.
  QTest::newRow("dragged off") << QPoint(95, 20) << 0;
}

void SpeedButtonTest::clicksOnReleaseOverIt() {
  QFETCH(QPoint, release);
  QFETCH(int, clicks);
  TSpeedButton button;
  button.resize(90, 25);
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(45, 12));
  QCOMPARE(clicked.count(), 0);
  QTest::mouseMove(&button, release);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, release);
  QCOMPARE(clicked.count(), clicks);
}

void SpeedButtonTest::glyphStandsLeftOfTheCaption_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<QSize>("size");
  QTest::newRow("Quick Print") << QStringLiteral("Quick Print") << true << QSize(90, 25);
  QTest::newRow("-->Clipboard, disabled")
      << QStringLiteral("-->Clipboard") << false << QSize(90, 25);
  QTest::newRow("no caption") << QString() << true << QSize(31, 24);
}

// The glyph, 4 pixels, then the caption, the whole centred; the disabled glyph while disabled.
void SpeedButtonTest::glyphStandsLeftOfTheCaption() {
  QFETCH(QString, caption);
  QFETCH(bool, enabled);
  QFETCH(QSize, size);
  TSpeedButton button;
  button.setFont(CaptionFont());
  QPalette palette = button.palette();
  palette.setColor(QPalette::ButtonText, Qt::black);
  // Disabled text is black as well, so the ink search still finds the caption when the button is
  // disabled.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::black);
  button.setPalette(palette);
  button.setText(caption);
  button.setGlyph(Solid(NormalGlyph), Solid(DisabledGlyph));
  button.setEnabled(enabled);
  button.resize(size);
  QImage image(button.size(), QImage::Format_RGB32);
  button.render(&image);

  const QColor shown = enabled ? NormalGlyph : DisabledGlyph;
  // The glyph that should not be shown must not appear anywhere in the image.
  QVERIFY(BoundsOf(image, enabled ? DisabledGlyph : NormalGlyph).isNull());
  const QRect glyph = BoundsOf(image, shown);
  const int captionWidth = QFontMetrics(CaptionFont()).horizontalAdvance(caption);
  const int content = 16 + (caption.isEmpty() ? 0 : 4) + captionWidth;
  // Example: no caption in a 31 by 24 button gives content 16 and a glyph origin of ((31-16)/2,
  // (24-16)/2) = (7,4).
  QCOMPARE(glyph, QRect((size.width() - content) / 2, (size.height() - 16) / 2, 16, 16));
  QCOMPARE(button.GlyphOrigin(), glyph.topLeft());
  if (caption.isEmpty()) return;

  // The caption's ink: dark pixels right of the glyph, inside the bevel.
  QRect ink;
  // The search stays 3 pixels in from every edge to keep clear of the bevel.
  for (int y = 3; y < size.height() - 3; ++y) {
    for (int x = glyph.right() + 1; x < size.width() - 3; ++x) {
      if (qGray(image.pixel(x, y)) < 100) ink |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY(!ink.isNull());
  // The ink must start 4 pixels after the glyph, with up to 2 more pixels allowed for the first
  // letter's left side bearing.
  QVERIFY2(ink.left() >= glyph.right() + 1 + 4 && ink.left() <= glyph.right() + 1 + 4 + 2,
           qPrintable(QStringLiteral("caption ink starts at %1").arg(ink.left())));
  // Centred as a whole: as much room left of the glyph as right of the caption, within the
  // caption's side bearing.
  const int leftRoom = glyph.left();
  const int rightRoom = size.width() - 1 - ink.right();
  // The room left of the glyph and right of the ink may differ by at most 3 pixels.
  QVERIFY2(std::abs(leftRoom - rightRoom) <= 3,
           qPrintable(QStringLiteral("%1 vs %2").arg(leftRoom).arg(rightRoom)));
}

QTEST_MAIN(SpeedButtonTest)
#include "tst_speed_button.moc"
