/*
 * Checks the images PictureGlyph returns. Each must be square at its listed size, and its normal
 * image must hold only fully opaque pixels drawn from a fixed set of 15 colours, with a clear
 * bottom-left corner. Its disabled twin may hold only mid grey and white. A second test checks
 * that the tick and cross are drawn almost entirely in green and in red.
 */
#include <set>

#include <QTest>

#include "controls/glyphs.h"

using risk::Picture;
using risk::PictureGlyph;

namespace {

// The fifteen colours allowed in normal images, each with full alpha as qRgb builds it; the set
// turns every check into a count lookup.
const std::set<QRgb> kStandardColours{
    qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),     qRgb(0, 0, 128),
    qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128), qRgb(192, 192, 192),
    qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),   qRgb(0, 0, 255),
    qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

}  // namespace

class GlyphsTest : public QObject {
  Q_OBJECT

 private slots:
  void pictureAndGreyedTwin_data();
  void pictureAndGreyedTwin();
  void marksInTheirColours_data();
  void marksInTheirColours();
};

void GlyphsTest::pictureAndGreyedTwin_data() {
  QTest::addColumn<Picture>("picture");
  QTest::addColumn<int>("size");
  QTest::newRow("printer") << Picture::Printer << 16;
  QTest::newRow("folder tree") << Picture::FolderTree << 16;
  QTest::newRow("hand writing") << Picture::HandWriting << 16;
  QTest::newRow("tick") << Picture::Tick << 18;
  QTest::newRow("cross") << Picture::Cross << 18;
}

// Olive is the see-through colour: it never appears, the corner that carries it is clear, and
// the greyed twin is engraved in grey and white only.
void GlyphsTest::pictureAndGreyedTwin() {
  QFETCH(Picture, picture);
  QFETCH(int, size);
  const risk::Glyph glyph = PictureGlyph(picture);
  QCOMPARE(glyph.Normal.size(), QSize(size, size));
  QCOMPARE(glyph.Disabled.size(), QSize(size, size));
  // The bottom-left pixel must be fully transparent.
  QCOMPARE(qAlpha(glyph.Normal.pixel(0, size - 1)), 0);

  int opaque = 0;
  int grey = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb normal = glyph.Normal.pixel(x, y);
      if (qAlpha(normal) != 0) {
        QCOMPARE(qAlpha(normal), 255);
        // OR-ing in full alpha gives the pixel the same opaque form as the set's entries, so the
        // lookup compares colour only.
        QVERIFY(kStandardColours.count(normal | 0xff000000u));
        ++opaque;
      }
      const QRgb greyed = glyph.Disabled.pixel(x, y);
      if (qAlpha(greyed) == 0) continue;
      // qRgb gives full alpha, so any visible greyed pixel must be exactly opaque mid grey or
      // opaque white.
      QVERIFY(greyed == qRgb(128, 128, 128) || greyed == qRgb(255, 255, 255));
      grey += greyed == qRgb(128, 128, 128);
    }
  }
  // Needing more opaque pixels than one row's width rules out an almost empty picture: for size 16
  // that means at least 17.
  QVERIFY(opaque > size);
  // At least one grey pixel must exist, so the twin is not white alone.
  QVERIFY(grey > 0);
}

void GlyphsTest::marksInTheirColours_data() {
  QTest::addColumn<Picture>("picture");
  QTest::addColumn<QRgb>("colour");
  QTest::newRow("green tick") << Picture::Tick << qRgb(0, 128, 0);
  QTest::newRow("red cross") << Picture::Cross << qRgb(255, 0, 0);
}

void GlyphsTest::marksInTheirColours() {
  QFETCH(Picture, picture);
  QFETCH(QRgb, colour);
  const QImage image = PictureGlyph(picture).Normal;
  int inColour = 0;
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      opaque += qAlpha(pixel) != 0;
      inColour += pixel == colour;
    }
  }
  QVERIFY(opaque > 0);
  // At least 90 percent of the opaque pixels must be in the mark's colour, checked in integers:
  // 100 opaque pixels need at least 90 in colour.
  QVERIFY(inColour * 10 >= opaque * 9);
}

QTEST_MAIN(GlyphsTest)
#include "tst_glyphs.moc"
