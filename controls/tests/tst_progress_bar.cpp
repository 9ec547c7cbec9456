/*
 * Tests TProgressBar's fill, frame, focus policy and accessible value. UseTestPalette gives the
 * base, the fill and the two frame shades distinct colours, so every painted pixel can be told
 * apart. The fill test renders bars of given heights and ranges, then checks FillTop and every
 * inner pixel against the expected number of filled rows.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QTest>

#include "controls/progress_bar.h"
#include "controls/tests/control_test_support.h"

using risk::TProgressBar;

namespace {

const QColor Base(255, 255, 0);
const QColor Fill(0, 0, 255);
const QColor Dark(60, 60, 60);
const QColor Light(230, 230, 230);

void UseTestPalette(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, Base);
  palette.setColor(QPalette::Highlight, Fill);
  palette.setColor(QPalette::Dark, Dark);
  palette.setColor(QPalette::Light, Light);
  widget.setPalette(palette);
}

}  // namespace

class ProgressBarTest : public QObject {
  Q_OBJECT

 private slots:
  void fillsFromTheBottom_data();
  void fillsFromTheBottom();
  void sunkenFrame();
  void neverTakesTheFocus();
  void screenReaderSeesThePosition();
};

void ProgressBarTest::fillsFromTheBottom_data() {
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("max");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("filledRows");
  // The window's bar: 553 high, so 551 rows inside the frame.
  QTest::newRow("layout position") << 553 << 900 << 800 << 490;  // 489.78
  QTest::newRow("full") << 553 << 900 << 900 << 551;
  QTest::newRow("beyond max") << 553 << 900 << 927 << 551;
  QTest::newRow("empty") << 553 << 900 << 0 << 0;
  QTest::newRow("below zero") << 553 << 900 << -5 << 0;
  QTest::newRow("smallest position in use") << 553 << 900 << 113 << 69;  // 69.18
  // Height 11 leaves 9 inner rows, and 9*1/2 = 4.5 rounds to the even 4 rather than up to 5.
  QTest::newRow("half a row goes to even") << 11 << 2 << 1 << 4;         // 4.5
  // A Max of 0 makes FilledRows return 0 before any division.
  QTest::newRow("no range") << 553 << 0 << 5 << 0;
}

void ProgressBarTest::fillsFromTheBottom() {
  QFETCH(int, height);
  QFETCH(int, max);
  QFETCH(int, position);
  QFETCH(int, filledRows);
  TProgressBar bar;
  UseTestPalette(bar);
  bar.resize(24, height);
  bar.setMax(max);
  bar.setPosition(position);
  QCOMPARE(bar.Max(), max);
  QCOMPARE(bar.Position(), position);
  // The frame takes row 0 and row height-1, so the inner rows run from 1 to height-2.
  const int innerBottom = height - 2;
  // Example: 553 high with 490 rows filled gives 551 + 1 - 490 = 62.
  QCOMPARE(bar.FillTop(), innerBottom + 1 - filledRows);

  const QImage image = risk::RenderOverMagenta(bar);
  for (int y = 1; y <= innerBottom; ++y) {
    // Columns 1 to 22 are the inside of a 24-pixel-wide bar.
    for (int x = 1; x <= 22; ++x) {
      const QColor expected = y > innerBottom - filledRows ? Fill : Base;
      if (image.pixelColor(x, y) != expected)
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
  }
}

void ProgressBarTest::sunkenFrame() {
  TProgressBar bar;
  UseTestPalette(bar);
  bar.resize(24, 100);
  bar.setMax(900);
  bar.setPosition(900);
  const QImage image = risk::RenderOverMagenta(bar);
  // Dark runs along the top and left and Light along the bottom and right; the loops stop short of
  // the two corners where the shades meet, and those corners are not checked.
  for (int x = 0; x < 23; ++x) QCOMPARE(image.pixelColor(x, 0), Dark);
  for (int y = 0; y < 99; ++y) QCOMPARE(image.pixelColor(0, y), Dark);
  for (int x = 1; x < 24; ++x) QCOMPARE(image.pixelColor(x, 99), Light);
  for (int y = 1; y < 100; ++y) QCOMPARE(image.pixelColor(23, y), Light);
}

void ProgressBarTest::neverTakesTheFocus() {
  TProgressBar bar;
  // The constructor sets no focus policy, so this relies on QWidget's default of NoFocus.
  QCOMPARE(bar.focusPolicy(), Qt::NoFocus);
}

void ProgressBarTest::screenReaderSeesThePosition() {
  TProgressBar bar;
  bar.setMax(900);
  // 798 of 900: the reported value is the raw position, not a percentage.
  bar.setPosition(798);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
  QVERIFY(accessible);
  QCOMPARE(accessible->role(), QAccessible::ProgressBar);
  QAccessibleValueInterface* value = accessible->valueInterface();
  QVERIFY(value);
  QCOMPARE(value->currentValue().toInt(), 798);
  QCOMPARE(value->minimumValue().toInt(), 0);
  QCOMPARE(value->maximumValue().toInt(), 900);
  QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("798"));
  // 927 exceeds Max but is reported unchanged; only the painting clamps it.
  bar.setPosition(927);
  QCOMPARE(value->currentValue().toInt(), 927);
}

QTEST_MAIN(ProgressBarTest)
#include "tst_progress_bar.moc"
