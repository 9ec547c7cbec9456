/*
 * Tests TabcLine, a widget that draws one line across its rectangle with a chosen direction, pen
 * width and colour. Segment() is checked on its own, in the widget's local coordinates. The
 * painting tests place the line in a Scene over a green sibling and read the rendered parent pixel
 * by pixel, so a black pixel off the expected band, or magenta showing through, fails. Further
 * tests check that bounds are stored as given, that every setter repaints, and that the mouse
 * reaches the widget underneath.
 */
#include <cmath>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "controls/tabc_line.h"
#include "controls/tests/control_test_support.h"

using risk::LineDirection;
using risk::TabcLine;

namespace {

const QColor Ground(0, 200, 0);

// One line over a green sibling; the line's rectangle may reach beyond the parent. The
// parent's own colour, which the line would inherit, is magenta: it shows if the line fills.
struct Scene {
  // Owns both child widgets as their Qt parent, so they are destroyed with it.
  QWidget parent;
  QWidget* ground;
  TabcLine* line;

  // The ground is created before the line, so the line stacks above it and paints over the green.
  Scene(LineDirection direction, QRect bounds, int lineWidth)
      : ground(new QWidget(&parent)), line(new TabcLine(&parent)) {
    parent.resize(120, 90);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    parent.setPalette(palette);
    ground->setGeometry(parent.rect());
    palette.setColor(QPalette::Window, Ground);
    ground->setPalette(palette);
    ground->setAutoFillBackground(true);
    line->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    line->setDirection(direction);
    line->setLineWidth(lineWidth);
  }

  QImage Render() {
    // Format_RGB32 has no alpha, so every pixel read back is opaque and compares exactly with
    // Ground or black.
    QImage image(parent.size(), QImage::Format_RGB32);
    parent.render(&image);
    return image;
  }
};

using Change = void (*)(TabcLine&);

// Perpendicular distance from p to the infinite line through the two ends: the cross product of
// the direction and p's offset, divided by the length. For the line (0,0)-(4,0) and p = (1,3), the
// cross product is 4 * 3 = 12 and the distance is 12 / 4 = 3.
double DistanceToLine(QPointF p, QLineF line) {
  const QPointF d = line.p2() - line.p1();
  const double length = std::hypot(d.x(), d.y());
  const QPointF v = p - line.p1();
  return std::abs(d.x() * v.y() - d.y() * v.x()) / length;
}

}  // namespace

class TabcLineTest : public QObject {
  Q_OBJECT

 private slots:
  void segment_data();
  void segment();
  void keepsBoundsAsGiven_data();
  void keepsBoundsAsGiven();
  void straightPenCoversExactBand_data();
  void straightPenCoversExactBand();
  void diagonalPaintsOnlyNearTheSegment_data();
  void diagonalPaintsOnlyNearTheSegment();
  void repaintsOnEveryChange_data();
  void repaintsOnEveryChange();
  void passesMouseThrough();
};

// Expected ends by direction. Level lines run along row height / 2 from column 0 to width - 1.
// Upright lines run along column width / 2 from the bottom row up to row 0. Diagonals run corner
// to corner. A height of 6 gives row 3 and a height of 5 gives row 2.
void TabcLineTest::segment_data() {
  QTest::addColumn<LineDirection>("direction");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QLine>("expected");
  QTest::newRow("horizontal, even height")
      << LineDirection::diHorizontal << QSize(252, 6) << QLine(0, 3, 251, 3);
  QTest::newRow("horizontal, odd height")
      << LineDirection::diHorizontal << QSize(7, 5) << QLine(0, 2, 6, 2);
  QTest::newRow("vertical tie line")
      << LineDirection::diVertical << QSize(6, 553) << QLine(3, 552, 3, 0);
  QTest::newRow("vertical, odd width")
      << LineDirection::diVertical << QSize(5, 9) << QLine(2, 8, 2, 0);
  QTest::newRow("top to bottom") << LineDirection::diToptoBottom << QSize(252, 243)
                                 << QLine(0, 0, 251, 242);
  QTest::newRow("bottom to top") << LineDirection::diBottomtoTop << QSize(217, 169)
                                 << QLine(0, 168, 216, 0);
  // With no height the bottom row is height - 1 = -1, and the test expects that value as it comes.
  QTest::newRow("zero height") << LineDirection::diBottomtoTop << QSize(10, 0)
                               << QLine(0, -1, 9, 0);
}

void TabcLineTest::segment() {
  QFETCH(LineDirection, direction);
  QFETCH(QSize, size);
  QFETCH(QLine, expected);
  TabcLine line;
  // The offset 480, 396 must not appear in the result, because Segment() works in the widget's own
  // coordinates.
  line.setBounds(480, 396, size.width(), size.height());
  line.setDirection(direction);
  QCOMPARE(line.Segment(), expected);
}

void TabcLineTest::keepsBoundsAsGiven_data() {
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("geometryHeight");
  QTest::newRow("layout") << 468 << 103 << 103;
  QTest::newRow("negative top") << -37 << 290 << 290;
  QTest::newRow("zero height") << 154 << 0 << 0;
  // Height() must report -7 while geometry() holds 0, so the getters return the requested value
  // rather than the widget's size.
  QTest::newRow("negative height") << 20 << -7 << 0;
}

void TabcLineTest::keepsBoundsAsGiven() {
  QFETCH(int, top);
  QFETCH(int, height);
  QFETCH(int, geometryHeight);
  QWidget parent;
  TabcLine line(&parent);
  // Black is the colour before any setColor call.
  QCOMPARE(line.Color(), QColor(Qt::black));
  line.setBounds(230, 468, 252, 103);
  line.setTop(top);
  line.setHeight(height);
  QCOMPARE(line.Left(), 230);
  QCOMPARE(line.Top(), top);
  QCOMPARE(line.Width(), 252);
  QCOMPARE(line.Height(), height);
  QCOMPARE(line.geometry(), QRect(230, top, 252, geometryHeight));

  // setTop and setHeight leave the other bound alone, in either order.
  line.setHeight(5);
  QCOMPARE(line.Top(), top);
  line.setTop(-2);
  QCOMPARE(line.Height(), 5);
}

// The band starts at centre - pen / 2, using integer division. A height of 6 puts the centre at
// row 3, so pen 2 covers rows 2-3 (22-23 in the parent) and pen 1 covers row 3. With a height of
// 7, pen 3 covers rows 2-4.
void TabcLineTest::straightPenCoversExactBand_data() {
  QTest::addColumn<LineDirection>("direction");
  QTest::addColumn<QRect>("bounds");
  QTest::addColumn<int>("lineWidth");
  QTest::addColumn<QRect>("band");  // parent coordinates, clipped to the line's rectangle
  QTest::newRow("level, pen 2") << LineDirection::diHorizontal << QRect(10, 20, 40, 6) << 2
                                << QRect(10, 22, 40, 2);
  QTest::newRow("level, pen 1") << LineDirection::diHorizontal << QRect(10, 20, 40, 6) << 1
                                << QRect(10, 23, 40, 1);
  QTest::newRow("level, pen 3") << LineDirection::diHorizontal << QRect(10, 20, 40, 7) << 3
                                << QRect(10, 22, 40, 3);
  QTest::newRow("upright, pen 2") << LineDirection::diVertical << QRect(30, 5, 6, 70) << 2
                                  << QRect(32, 5, 2, 70);
  // Top -40 and height 70 leave rows 0 to 29 inside the parent, so the expected band is 30 rows
  // long.
  QTest::newRow("upright above the parent")
      << LineDirection::diVertical << QRect(30, -40, 6, 70) << 2 << QRect(32, 0, 2, 30);
  // A 1-row line with pen 2 stays inside its own rectangle, so only that one row is painted.
  QTest::newRow("level, 1 pixel high")
      << LineDirection::diHorizontal << QRect(10, 20, 40, 1) << 2 << QRect(10, 20, 40, 1);
}

// The whole band across the pen, both end pixels included, and not one pixel more.
void TabcLineTest::straightPenCoversExactBand() {
  QFETCH(LineDirection, direction);
  QFETCH(QRect, bounds);
  QFETCH(int, lineWidth);
  QFETCH(QRect, band);
  Scene scene(direction, bounds, lineWidth);
  const QImage image = scene.Render();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Everything outside the band must be Ground, so magenta from a filled background, or any
      // stray pixel, fails.
      const QColor expected = band.contains(x, y) ? QColor(Qt::black) : Ground;
      if (image.pixelColor(x, y) != expected)
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
  }
}

void TabcLineTest::diagonalPaintsOnlyNearTheSegment_data() {
  QTest::addColumn<LineDirection>("direction");
  QTest::addColumn<QRect>("bounds");
  QTest::addColumn<int>("lineWidth");
  QTest::newRow("falling, shallow") << LineDirection::diToptoBottom << QRect(5, 10, 100, 31) << 2;
  QTest::newRow("rising, steep") << LineDirection::diBottomtoTop << QRect(40, 3, 20, 80) << 2;
  QTest::newRow("rising, pen 1") << LineDirection::diBottomtoTop << QRect(5, 10, 100, 31) << 1;
  QTest::newRow("rising, 2 high") << LineDirection::diBottomtoTop << QRect(5, 40, 100, 2) << 2;
  QTest::newRow("rising from above the parent")
      << LineDirection::diBottomtoTop << QRect(5, -30, 100, 60) << 2;
}

// Both end pixels painted, no gap along the run, nothing farther than the pen reaches and
// nothing outside the line's rectangle (the parent's colour stays there).
void TabcLineTest::diagonalPaintsOnlyNearTheSegment() {
  QFETCH(LineDirection, direction);
  QFETCH(QRect, bounds);
  QFETCH(int, lineWidth);
  Scene scene(direction, bounds, lineWidth);
  const QImage image = scene.Render();
  // Only the part of the line's rectangle that lies inside the image can be checked.
  const QRect visible = bounds & QRect(QPoint(0, 0), image.size());
  // Segment() is local; shifting it by the corner of the bounds gives parent coordinates that
  // match the image.
  const QLine ends = scene.line->Segment().translated(bounds.topLeft());
  // A pixel counts as near when its centre lies within half the pen plus sqrt(0.5), which is half
  // a pixel's diagonal. With pen 2 that is 1.707.
  const double reach = lineWidth / 2.0 + std::sqrt(0.5);

  for (const QPoint end : {ends.p1(), ends.p2()}) {
    if (visible.contains(end)) QCOMPARE(image.pixelColor(end), QColor(Qt::black));
  }
  // The run steps along the longer side, one column or row at a time, and a continuous line must
  // have ink at every step.
  const bool alongX = bounds.width() >= bounds.height();
  const int runStart = alongX ? visible.left() : visible.top();
  const int runEnd = alongX ? visible.right() : visible.bottom();
  for (int run = runStart; run <= runEnd; ++run) {
    // Where the segment itself runs out of view, there is nothing to find.
    const QLineF axis(ends);
    // t is where the run's coordinate falls on the segment, so pointAt gives the place where the
    // line crosses this column or row.
    const double t = alongX ? (run - axis.x1()) / axis.dx() : (run - axis.y1()) / axis.dy();
    const QPointF onLine = axis.pointAt(t);
    if (!QRectF(visible).adjusted(1, 1, -1, -1).contains(onLine)) continue;
    bool painted = false;
    // Ink anywhere across the image at this step is enough here; how near it is gets checked in
    // the final loop.
    for (int across = 0; across < (alongX ? image.height() : image.width()); ++across) {
      const QPoint p = alongX ? QPoint(run, across) : QPoint(across, run);
      painted = painted || image.pixelColor(p) == Qt::black;
    }
    QVERIFY2(painted, qPrintable(QStringLiteral("gap at %1").arg(run)));
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour == Ground) continue;
      // Any colour other than Ground must be the pen's black; magenta here means the line filled
      // its own rectangle.
      QCOMPARE(colour, QColor(Qt::black));
      QVERIFY(visible.contains(x, y));
      QVERIFY(DistanceToLine(QPointF(x + 0.5, y + 0.5), QLineF(ends)) <= reach);
    }
  }
}

void TabcLineTest::repaintsOnEveryChange_data() {
  // Change is a plain function pointer, so each row's lambda must capture nothing.
  QTest::addColumn<Change>("change");
  QTest::newRow("direction") << Change{
      [](TabcLine& l) { l.setDirection(LineDirection::diToptoBottom); }};
  QTest::newRow("line width") << Change{[](TabcLine& l) { l.setLineWidth(3); }};
  QTest::newRow("colour") << Change{[](TabcLine& l) { l.setColor(Qt::blue); }};
  QTest::newRow("top") << Change{[](TabcLine& l) { l.setTop(12); }};
  QTest::newRow("height") << Change{[](TabcLine& l) { l.setHeight(30); }};
}

void TabcLineTest::repaintsOnEveryChange() {
  QFETCH(Change, change);
  Scene scene(LineDirection::diBottomtoTop, QRect(10, 10, 60, 40), 2);
  scene.parent.show();
  // The window is shown and exposed before the counter is installed.
  QVERIFY(QTest::qWaitForWindowExposed(&scene.parent));

  // Installed after exposure, so the window's first paints are not counted and only the repaint
  // caused by the change can pass the check.
  risk::PaintCounter counter;
  scene.line->installEventFilter(&counter);
  change(*scene.line);
  // QTRY_VERIFY keeps processing events until the repaint arrives or its timeout passes.
  QTRY_VERIFY(counter.paints > 0);
}

void TabcLineTest::passesMouseThrough() {
  Scene scene(LineDirection::diHorizontal, QRect(10, 20, 40, 6), 2);
  // Point 20,23 is inside the line's rectangle (columns 10-49, rows 20-25) and on its band, yet
  // childAt must return the ground, so the line is not what the mouse finds there.
  QCOMPARE(scene.parent.childAt(20, 23), scene.ground);
}

QTEST_MAIN(TabcLineTest)
#include "tst_tabc_line.moc"
