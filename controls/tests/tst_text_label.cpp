/*
 * Tests TLabel, a caption widget, for its sizing, painting and behaviour. The auto-size cases
 * place the label first and caption it afterwards, then check its size against QFontMetrics of
 * TestFont and check the edge its alignment keeps. The painting cases render the parent or the
 * label into an RGB32 image and sort pixels into ink, ground or sibling colour using IsInk. The
 * remaining cases check that an unchanged caption causes no repaint, that the hint becomes a
 * tooltip only while shown, that a double click emits DblClick, and what a screen reader is given.
 */
#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "controls/tests/control_test_support.h"
#include "controls/text_label.h"

using risk::PaintCounter;
using risk::TestFont;
using risk::TLabel;

namespace {

// Ink: a pixel clearly nearer the font colour (blue) than any of the fixture's grounds.
bool IsInk(QColor c) {
  // The 150 thresholds leave partly blended edge pixels out of the ink count, so the tests ask for
  // a minimum amount of ink rather than an exact count.
  return c.blue() > 150 && c.red() < 150 && c.green() < 150;
}

}  // namespace

class TextLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void autoSizeKeepsItsEdge_data();
  void autoSizeKeepsItsEdge();
  void sameCaptionDoesNothing();
  void transparentOrOpaque_data();
  void transparentOrOpaque();
  void rightAlignedCaptionEndsAtTheEdge();
  void wordWrapBreaksAtBlanks_data();
  void wordWrapBreaksAtBlanks();
  void hintFollowsShowHint();
  void doubleClickEmitsDblClick();
  void screenReaderReadsTheCaptionUnderItsHeading();
};

void TextLabelTest::autoSizeKeepsItsEdge_data() {
  QTest::addColumn<Qt::Alignment>("alignment");
  QTest::addColumn<QString>("caption");
  // Captions made only of blanks must still size the label to their advance; the check requires a
  // width above zero.
  QTest::newRow("left, read-out") << Qt::Alignment(Qt::AlignLeft) << QStringLiteral("Label31");
  QTest::newRow("right, read-out") << Qt::Alignment(Qt::AlignRight) << QStringLiteral("Label31");
  QTest::newRow("left, 4 blanks") << Qt::Alignment(Qt::AlignLeft) << QString(4, u' ');
  QTest::newRow("right, 19 blanks") << Qt::Alignment(Qt::AlignRight) << QString(19, u' ');
}

// Placed first, then captioned: the read-outs grow and shrink from the edge they keep.
void TextLabelTest::autoSizeKeepsItsEdge() {
  QFETCH(Qt::Alignment, alignment);
  QFETCH(QString, caption);
  QWidget parent;
  auto* label = new TLabel(&parent);
  label->setFont(TestFont());
  label->setAlignment(alignment);
  label->setGeometry(514, 177, 92, 40);
  const int left = 514;
  const int right = 514 + 92;
  // Only AlignRight keeps the right edge; any other alignment keeps x at 514.
  const bool keepsRight = alignment == Qt::AlignRight;

  auto check = [&](const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    QVERIFY(width > 0);
    QCOMPARE(label->size(), QSize(width, metrics.height()));
    QCOMPARE(label->y(), 177);
    // A right-aligned label moves its x so that x + width stays 606. A caption 50 wide, for
    // example, would put x at 556.
    QCOMPARE(keepsRight ? label->x() + label->width() : label->x(), keepsRight ? right : left);
  };
  label->setCaption(caption);
  check(TestFont(), caption);
  label->setCaption(caption + caption);
  check(TestFont(), caption + caption);
  // Shrinking matters as much as growing: the label must narrow, not keep its widest size.
  label->setCaption(caption.left(2));
  check(TestFont(), caption.left(2));
  // A font change on its own resizes the label to the same text measured in the new font.
  label->setFont(TestFont(20));
  check(TestFont(20), caption.left(2));
}

void TextLabelTest::sameCaptionDoesNothing() {
  QWidget parent;
  parent.resize(200, 50);
  auto* label = new TLabel(&parent);
  label->setFont(TestFont());
  label->setCaption(QStringLiteral("Label41"));
  // The geometry differs from the caption's size, so an auto-size pass triggered by the repeated
  // caption would show up as a changed geometry.
  label->setGeometry(6, 10, 150, 30);  // other than its caption's size
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  PaintCounter counter;
  label->installEventFilter(&counter);

  label->setCaption(QStringLiteral("Label41"));
  // Gives any queued paint 20 ms to arrive before asserting that none did.
  QTest::qWait(20);
  QCOMPARE(counter.paints, 0);
  QCOMPARE(label->geometry(), QRect(6, 10, 150, 30));

  label->setCaption(QStringLiteral("Label4"));
  // A different caption must repaint and set the width to the new caption's advance.
  QTRY_VERIFY(counter.paints > 0);
  QCOMPARE(label->width(), QFontMetrics(TestFont()).horizontalAdvance(QStringLiteral("Label4")));
}

void TextLabelTest::transparentOrOpaque_data() {
  QTest::addColumn<bool>("transparent");
  QTest::newRow("opaque") << false;
  QTest::newRow("transparent") << true;
}

// A label over a red sibling on a green parent: opaque shows green around its characters,
// transparent lets the red through; the characters are drawn either way.
void TextLabelTest::transparentOrOpaque() {
  QFETCH(bool, transparent);
  const QColor green(0, 200, 0);
  const QColor red(255, 0, 0);
  QWidget parent;
  parent.resize(120, 40);
  QPalette palette = parent.palette();
  palette.setColor(QPalette::Window, green);
  parent.setPalette(palette);
  parent.setAutoFillBackground(true);
  auto* underlay = new QWidget(&parent);
  underlay->setGeometry(0, 0, 120, 40);
  // The red underlay covers the whole parent. Outside the label every pixel is red, and green
  // inside can only come from an opaque label.
  underlay->setStyleSheet(QStringLiteral("background: red"));
  auto* label = new TLabel(&parent);
  label->setFont(TestFont());
  label->setFontColor(QColor(0, 0, 255));
  label->setTransparent(transparent);
  label->move(10, 10);
  // Trailing blanks widen the label beyond its glyphs, which leaves ground pixels with no ink.
  label->setCaption(QStringLiteral("Default   "));

  QImage image(parent.size(), QImage::Format_RGB32);
  parent.render(&image);
  const QRect area = label->geometry();
  // An opaque label shows green, the Window colour of the parent's palette; a transparent one
  // shows the red beneath it.
  const QColor ground = transparent ? red : green;
  int ink = 0;
  int groundPixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (!area.contains(x, y)) {
        QCOMPARE(c, red);
        continue;
      }
      ink += IsInk(c);
      groundPixels += c == ground;
      // The wrong ground anywhere inside the label fails at once and names the pixel.
      QVERIFY2(c != (transparent ? green : red),
               qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
  }
  QVERIFY(ink > 10);
  // More than half the label must be plain ground, so a label that paints far more ink than glyphs
  // would fails this check.
  QVERIFY(groundPixels > area.width() * area.height() / 2);
}

// Trailing blanks count: the ink ends short of the right edge by their advance.
void TextLabelTest::rightAlignedCaptionEndsAtTheEdge() {
  QWidget parent;
  parent.resize(200, 30);
  parent.setStyleSheet(QStringLiteral("background: white"));
  auto* label = new TLabel(&parent);
  label->setFont(TestFont());
  label->setFontColor(QColor(0, 0, 255));
  label->setAlignment(Qt::AlignRight);
  // Auto-size is off, so the 150-wide geometry stays put and the caption is placed against its
  // right edge.
  label->setAutoSize(false);
  label->setGeometry(10, 5, 150, 20);
  const QString trailing(6, u' ');
  label->setCaption(QStringLiteral("Insolvent") + trailing);

  QImage image(parent.size(), QImage::Format_RGB32);
  parent.render(&image);
  int rightmostInk = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsInk(image.pixelColor(x, y))) rightmostInk = std::max(rightmostInk, x);
    }
  }
  const int blanks = QFontMetrics(TestFont()).horizontalAdvance(trailing);
  // The label's right edge is 10 + 150 = 160. If the six blanks advance 18 pixels, the caption
  // ends at 142, and the last ink must fall at 139, 140 or 141, allowing a 3-pixel margin for the
  // last glyph's shape.
  const int expectedEnd = 10 + 150 - blanks;
  QVERIFY2(rightmostInk < expectedEnd && rightmostInk >= expectedEnd - 3,
           qPrintable(
               QStringLiteral("ink ends at %1, caption at %2").arg(rightmostInk).arg(expectedEnd)));
}

void TextLabelTest::wordWrapBreaksAtBlanks_data() {
  QTest::addColumn<bool>("wordWrap");
  QTest::addColumn<int>("inkedLines");
  QTest::newRow("one line") << false << 1;
  QTest::newRow("wrapped") << true << 3;
}

void TextLabelTest::wordWrapBreaksAtBlanks() {
  QFETCH(bool, wordWrap);
  QFETCH(int, inkedLines);
  const QFont font = TestFont(11);
  const QFontMetrics metrics(font);
  TLabel label;
  label.setFont(font);
  label.setFontColor(QColor(0, 0, 255));
  label.setTransparent(false);
  label.setAutoSize(false);
  label.setWordWrap(wordWrap);
  label.setCaption(QStringLiteral("Very High Risk"));
  // Room for "Very" or "High" or "Risk" alone, not for two of them.
  const int wide = std::max({metrics.horizontalAdvance(QStringLiteral("Very")),
                             metrics.horizontalAdvance(QStringLiteral("High")),
                             metrics.horizontalAdvance(QStringLiteral("Risk"))});
  // Two pixels wider than the widest word, and four line spacings high, so one line beyond the
  // three words is also checked for ink.
  label.resize(wide + 2, 4 * metrics.lineSpacing());

  QImage image(label.size(), QImage::Format_RGB32);
  // The image starts white, so rows the label leaves unpainted give no ink.
  image.fill(Qt::white);
  label.render(&image);
  int lines = 0;
  // Each of the four line-spacing bands counts once if any pixel in it is ink. Unwrapped text
  // stays in the first band; wrapped text puts one word in each of three.
  for (int line = 0; line < 4; ++line) {
    bool inked = false;
    for (int y = line * metrics.lineSpacing(); y < (line + 1) * metrics.lineSpacing(); ++y) {
      for (int x = 0; x < image.width(); ++x) inked = inked || IsInk(image.pixelColor(x, y));
    }
    lines += inked;
  }
  QCOMPARE(lines, inkedLines);
}

void TextLabelTest::hintFollowsShowHint() {
  TLabel label;
  label.setHint(QStringLiteral("Double click me to make me go away..."));
  // A hint set while ShowHint is off must not become the tooltip.
  QVERIFY(label.toolTip().isEmpty());
  label.setShowHint(true);
  QCOMPARE(label.toolTip(), QStringLiteral("Double click me to make me go away..."));
  label.setShowHint(false);
  QVERIFY(label.toolTip().isEmpty());
}

void TextLabelTest::doubleClickEmitsDblClick() {
  TLabel label;
  label.setCaption(QStringLiteral("Label41"));
  QSignalSpy spy(&label, &TLabel::DblClick);
  QTest::mouseClick(&label, Qt::LeftButton);
  // A single click must not emit; the double click must emit exactly once.
  QCOMPARE(spy.count(), 0);
  QTest::mouseDClick(&label, Qt::LeftButton);
  QCOMPARE(spy.count(), 1);
}

void TextLabelTest::screenReaderReadsTheCaptionUnderItsHeading() {
  QWidget parent;
  auto* heading = new TLabel(&parent);
  heading->setCaption(QStringLiteral("Probability"));
  auto* readOut = new TLabel(&parent);
  readOut->setCaption(QStringLiteral("Label31"));
  readOut->setHeading(heading);
  readOut->setAccessibleDescription(QStringLiteral("Probability"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(readOut);
  QVERIFY(accessible);
  QCOMPARE(accessible->role(), QAccessible::StaticText);
  // The read-out must name the heading as its label relation, so a screen reader can announce the
  // heading with it.
  const auto labelledBy = accessible->relations(QAccessible::Label);
  QCOMPARE(labelledBy.size(), 1);
  QCOMPARE(labelledBy.first().first->object(), heading);

  // The name follows the caption, spoken without the blanks that pad it.
  readOut->setCaption(QStringLiteral("<6") + QString(12, QLatin1Char(' ')));
  QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("<6"));
  QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Probability"));
  // The heading's own accessible name is its caption.
  QCOMPARE(QAccessible::queryAccessibleInterface(heading)->text(QAccessible::Name),
           QStringLiteral("Probability"));
}

QTEST_MAIN(TextLabelTest)
#include "tst_text_label.moc"
