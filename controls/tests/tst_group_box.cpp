/*
 * Tests TGroupBox's painting and accessibility. The first test sets a fixed palette, renders the
 * box over magenta and probes single pixels. It checks etched edges (Dark outside, Light one pixel
 * in), a top edge through the middle of the caption's line that is broken under the caption, and
 * the window colour inside. It also checks where a child lands in the window. The second test
 * checks the Grouping role and a name that follows setCaption.
 */
#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include "controls/group_box.h"
#include "controls/tests/control_test_support.h"

using risk::TGroupBox;

class GroupBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void framesItsChildrenWithTheCaptionOnTheTopEdge();
  void aScreenReaderSeesAGroupingNamedByTheCaption();
};

void GroupBoxTest::framesItsChildrenWithTheCaptionOnTheTopEdge() {
  QWidget window;
  window.resize(200, 300);
  QPalette colours = window.palette();
  colours.setColor(QPalette::Window, QColor(240, 240, 240));
  colours.setColor(QPalette::Dark, QColor(160, 160, 160));
  colours.setColor(QPalette::Light, QColor(255, 255, 255));
  window.setPalette(colours);
  TGroupBox box(QStringLiteral("Risk Parameters"), &window);
  box.setGeometry(6, 126, 115, 241);
  QWidget child(&box);
  child.setGeometry(12, 24, 61, 16);
  // (6,126) + (12,24) = (18,150): the child's position is relative to the box, with no extra
  // offset added.
  QCOMPARE(child.mapTo(&window, QPoint(0, 0)), QPoint(18, 150));

  const QImage image = risk::RenderOverMagenta(box);
  const QFontMetrics metrics(box.font());
  // The top edge's row is half the caption font's line height, rounded down by integer division.
  const int top = metrics.height() / 2;
  const QColor dark(160, 160, 160), light(255, 255, 255), face(240, 240, 240);
  // Left, right and bottom edges: shadow outside, highlight one pixel in.
  QCOMPARE(image.pixelColor(0, 100), dark);
  QCOMPARE(image.pixelColor(1, 100), light);
  // With width 115 the right shadow falls on column 113 and its highlight on the last column, 114;
  // height 241 likewise puts the bottom pair on rows 239 and 240.
  QCOMPARE(image.pixelColor(113, 100), dark);
  QCOMPARE(image.pixelColor(114, 100), light);
  QCOMPARE(image.pixelColor(50, 239), dark);
  QCOMPARE(image.pixelColor(50, 240), light);
  // The top edge runs through the middle of the caption's line, left of the caption ...
  QCOMPARE(image.pixelColor(4, top), dark);
  QCOMPARE(image.pixelColor(4, top + 1), light);
  // ... and is broken where the caption stands, right of which it goes on.
  const int captionEnd = TGroupBox::kCaptionIndent + 2 * TGroupBox::kCaptionPadding +
                         metrics.horizontalAdvance(box.Caption());
  QCOMPARE(image.pixelColor(TGroupBox::kCaptionIndent, top), face);
  QCOMPARE(image.pixelColor(captionEnd + 1, top), dark);
  // Inside, the window colour shows through.
  QCOMPARE(image.pixelColor(50, 100), face);
}

void GroupBoxTest::aScreenReaderSeesAGroupingNamedByTheCaption() {
  TGroupBox box(QStringLiteral("Risk Parameters"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
  QVERIFY(accessible);
  QCOMPARE(accessible->role(), QAccessible::Grouping);
  QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Risk Parameters"));
  box.setCaption(QStringLiteral("Other"));
  // The name is read again after setCaption, so it must follow the new caption rather than the one
  // the box was built with.
  QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Other"));
}

QTEST_MAIN(GroupBoxTest)
#include "tst_group_box.moc"
