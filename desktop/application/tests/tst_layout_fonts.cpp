/*
 * Checks LayoutFont against the layout: each family resolves to its Liberation twin at the
 * requested size and weight, captions stay within a pixel of their layout width, and pairs that
 * kern or form ligatures measure as the sum of their single characters.
 */
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTest>

#include "desktop/application/layout_fonts.h"

using risk::LayoutFont;

class LayoutFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsFitTheirLayoutWidths_data();
  void captionsFitTheirLayoutWidths();
  void aGlyphPerCharacterWithoutKerning_data();
  void aGlyphPerCharacterWithoutKerning();
};

void LayoutFontsTest::captionsFitTheirLayoutWidths_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("layoutWidth");
  QTest::addColumn<QString>("freeFamily");
  // Each row gives the family, pixel size and weight the layout names, a caption with the width it
  // has there, and the family the font database must report.
  const QString narrow = QStringLiteral("Liberation Sans Narrow");
  const QString sans = QStringLiteral("Liberation Sans");
  QTest::newRow("window font") << "MS Sans Serif" << 11 << false << "Trace Alrt" << 51 << narrow;
  QTest::newRow("category") << "MS Sans Serif" << 11 << true << "Low Risk" << 53 << narrow;
  QTest::newRow("heading") << "MS Sans Serif" << 13 << true << "DEBT AGE M " << 76 << narrow;
  QTest::newRow("read-out") << "Arial Narrow" << 13 << false << "Moderate Risk" << 80 << narrow;
  // Arial's metric twin measures as the layout did, give or take a pixel.
  QTest::newRow("group font") << "Arial" << 13 << false << "Consequence" << 79 << sans;
  QTest::newRow("bold group font") << "Arial" << 13 << true << "Risk" << 26 << sans;
}

void LayoutFontsTest::captionsFitTheirLayoutWidths() {
  QFETCH(QString, family);
  QFETCH(int, pixelSize);
  QFETCH(bool, bold);
  QFETCH(QString, caption);
  QFETCH(int, layoutWidth);
  QFETCH(QString, freeFamily);
  const QFont font = LayoutFont(family.toLatin1().constData(), pixelSize, bold);
  // QFontInfo reports the font actually matched, so this fails when the Liberation family is not
  // installed.
  QCOMPARE(QFontInfo(font).family(), freeFamily);
  QCOMPARE(QFontInfo(font).bold(), bold);
  QCOMPARE(QFontInfo(font).pixelSize(), pixelSize);
  // One pixel of slack for the Arial rows; on failure the measured advance is printed.
  QVERIFY2(QFontMetrics(font).horizontalAdvance(caption) <= layoutWidth + 1,
           qPrintable(QString::number(QFontMetrics(font).horizontalAdvance(caption))));
}

void LayoutFontsTest::aGlyphPerCharacterWithoutKerning_data() {
  QTest::addColumn<QString>("pair");
  QTest::newRow("kerning pair") << QStringLiteral("AV");
  QTest::newRow("kerning pair in a caption") << QStringLiteral("Te");
  QTest::newRow("ligature") << QStringLiteral("fi");
}

void LayoutFontsTest::aGlyphPerCharacterWithoutKerning() {
  QFETCH(QString, pair);
  // The first maps to the narrow family and Arial to the regular one, so both Liberation fonts are
  // covered.
  for (const char* family : {"MS Sans Serif", "Arial"}) {
    const QFontMetricsF metrics(LayoutFont(family, 13));
    // With kerning or shaping the pair would measure differently from its parts, as AV set closer
    // than A plus V.
    QCOMPARE(metrics.horizontalAdvance(pair),
             metrics.horizontalAdvance(pair.left(1)) + metrics.horizontalAdvance(pair.mid(1)));
  }
}

QTEST_MAIN(LayoutFontsTest)
#include "tst_layout_fonts.moc"
