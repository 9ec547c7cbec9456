/*
 * Checks how a red-to-silver strip is cut into horizontal bands and painted. GradientBands(height,
 * from, to) must return 236 bands. Their edges and colours are compared with hand-worked values,
 * and their rows must cover the height with no gap or overlap. The same bands then give the
 * expected colour of every row when a 74 by 553 TabcBackground is rendered. The pixel test trusts
 * GradientBands to agree with what the widget paints, so a change to one must be matched in the
 * other.
 */
#include <QImage>
#include <QTest>

#include "controls/tabc_background.h"
#include "controls/tests/control_test_support.h"

using risk::GradientBand;
using risk::GradientBands;
using risk::TabcBackground;

namespace {

const QColor Red(255, 0, 0);
const QColor Silver(192, 192, 192);

}  // namespace

class TabcBackgroundTest : public QObject {
  Q_OBJECT

 private slots:
  void handWorkedBands_data();
  void handWorkedBands();
  void bandsTileTheHeight_data();
  void bandsTileTheHeight();
  void paintsEveryPixelOfTheWindowStrip();
};

// The expected values fit band k ending at round(k * height / 236), each band starting where the
// one before ended, with each channel at from + (to - from) * k / 236, rounded. For k = 2 at 553,
// 1106 / 236 = 4.69 ends the band at row 5, green 384 / 236 = 1.63 becomes 2 and red 255 - 126 /
// 236 = 254.47 becomes 254.
void TabcBackgroundTest::handWorkedBands_data() {
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("k");
  QTest::addColumn<GradientBand>("expected");
  QTest::newRow("553: top band") << 553 << 1 << GradientBand{0, 2, QColor(255, 1, 1)};
  QTest::newRow("553: second band") << 553 << 2 << GradientBand{2, 5, QColor(254, 2, 2)};
  // 118 * 553 / 236 = 276.5 ends at 276; red 223.5 goes to 224.
  QTest::newRow("553: halfway ties") << 553 << 118 << GradientBand{274, 276, QColor(224, 96, 96)};
  QTest::newRow("553: after the tie") << 553 << 119 << GradientBand{276, 279, QColor(223, 97, 97)};
  QTest::newRow("553: bottom band is silver") << 553 << 236 << GradientBand{551, 553, Silver};
  // At height 10, band 11 ends at round(110 / 236) = 0 and starts at 0, so it covers no rows but
  // still has its own colour.
  QTest::newRow("10: empty band") << 10 << 11 << GradientBand{0, 0, QColor(252, 9, 9)};
  QTest::newRow("10: first visible band") << 10 << 12 << GradientBand{0, 1, QColor(252, 10, 10)};
  QTest::newRow("10: last row short of silver")
      << 10 << 225 << GradientBand{9, 10, QColor(195, 183, 183)};
}

void TabcBackgroundTest::handWorkedBands() {
  QFETCH(int, height);
  QFETCH(int, k);
  QFETCH(GradientBand, expected);
  const std::vector<GradientBand> bands = GradientBands(height, Red, Silver);
  QCOMPARE(bands.size(), std::size_t{236});
  // k counts from 1 in the data, so band k is at index k - 1.
  const GradientBand& band = bands[static_cast<std::size_t>(k - 1)];
  QCOMPARE(band.Top, expected.Top);
  QCOMPARE(band.Bottom, expected.Bottom);
  QCOMPARE(band.Color, expected.Color);
}

// The thickness limits follow height / 236. 553 gives 2.34, so every band is 2 or 3 rows. Below
// 236 rows some bands must be empty.
void TabcBackgroundTest::bandsTileTheHeight_data() {
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("thinnest");
  QTest::addColumn<int>("thickest");
  QTest::newRow("window strip") << 553 << 2 << 3;
  QTest::newRow("one row per band") << 236 << 1 << 1;
  QTest::newRow("shorter than the steps") << 10 << 0 << 1;
  QTest::newRow("one row") << 1 << 0 << 1;
  QTest::newRow("tall") << 1000 << 4 << 5;
}

// Each band starts where the previous one ended, so every row belongs to exactly one band.
void TabcBackgroundTest::bandsTileTheHeight() {
  QFETCH(int, height);
  QFETCH(int, thinnest);
  QFETCH(int, thickest);
  const std::vector<GradientBand> bands = GradientBands(height, Red, Silver);
  int top = 0;
  for (const GradientBand& band : bands) {
    QCOMPARE(band.Top, top);
    QVERIFY(band.Bottom - band.Top >= thinnest);
    QVERIFY(band.Bottom - band.Top <= thickest);
    top = band.Bottom;
  }
  QCOMPARE(top, height);
}

void TabcBackgroundTest::paintsEveryPixelOfTheWindowStrip() {
  TabcBackground strip;
  strip.resize(74, 553);
  strip.setColorFrom(Red);
  strip.setColorTo(Silver);
  const QImage image = risk::RenderOverMagenta(strip);

  // Rows at the two ends and around the halfway tie, worked by hand; every other row as banded.
  const std::vector<GradientBand> bands = GradientBands(553, Red, Silver);
  // Expected colour of every row, filled in from the bands. The hand-worked rows below pin this
  // table, so an error that GradientBands shares with the widget still fails.
  std::vector<QColor> rowColour(553);
  for (const GradientBand& band : bands) {
    for (int y = band.Top; y < band.Bottom; ++y)
      rowColour[static_cast<std::size_t>(y)] = band.Color;
  }
  const QList<std::pair<int, QColor>> handWorked{
      {0, QColor(255, 1, 1)},     {1, QColor(255, 1, 1)},     {2, QColor(254, 2, 2)},
      {275, QColor(224, 96, 96)}, {276, QColor(223, 97, 97)}, {552, Silver}};
  for (const auto& [row, colour] : handWorked)
    QCOMPARE(rowColour[static_cast<std::size_t>(row)], colour);

  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The match must be exact everywhere, so an unpainted pixel or one carrying a neighbouring
      // band's colour fails and is reported by its coordinates.
      if (image.pixelColor(x, y) != rowColour[static_cast<std::size_t>(y)]) {
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      }
    }
  }
}

QTEST_MAIN(TabcBackgroundTest)
#include "tst_tabc_background.moc"
