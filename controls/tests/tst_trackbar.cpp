/*
 * Tests TTrackBar, an upright slider whose position runs from 0 at the top to Max at the bottom.
 * Each Slider fixture records Position() at every Change(). Most tests compare that list with an
 * expected one after key presses, code or accessible moves, wheel events, clicks, holds and drags,
 * which fixes both the values and how many Change() signals arrive. The painting tests give every
 * palette role its own colour and find the thumb, ticks, selection and focus rectangle by exact
 * pixel colour in the rendered bar, using ThumbY to place each position's centre row.
 */
#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include "controls/tests/control_test_support.h"
#include "controls/trackbar.h"

using risk::SliderBounds;
using risk::TTickMark;
using risk::TTrackBar;

// Declared so these types can serve as test data columns and travel inside QVariant.
Q_DECLARE_METATYPE(risk::SliderBounds)
Q_DECLARE_METATYPE(risk::TTickMark)
// Every way to move the slider from outside, each reported as a key move is.
enum class Mover { SetPosition, SetValue, AccessibleValue, AccessibleIncrease, AccessibleDecrease };
Q_DECLARE_METATYPE(Mover)

namespace {

// Distinct colours for the roles the slider paints with, so that pixels name the parts.
const QColor kBackground(192, 192, 192);
const QColor kThumbFill(0, 255, 0);
const QColor kThumbOutline(0, 0, 0);
const QColor kChannel(255, 255, 255);
const QColor kChannelFrame(128, 128, 128);
const QColor kSelection(0, 0, 255);
const QColor kText(255, 0, 0);  // ticks and the focus rectangle

// The window's probability slider.
const SliderBounds kProbability{204, 144, 26, 265, 50};

// Centre row of a position within the probability slider.
int ProbabilityCentre(int position) {
  // ThumbY answers in parent coordinates; subtracting Top gives the row inside the bar, which is
  // where mouse events are sent.
  return risk::ThumbY(position, kProbability) - kProbability.Top;
}

// A slider on a parent, as in the window, recording Position() at every Change().
struct Slider {
  QWidget parent;
  // Members are built in declaration order, so parent already exists when bar is constructed on
  // it.
  TTrackBar bar{&parent};
  QList<int> changes;

  explicit Slider(const SliderBounds& bounds = kProbability,
                  TTickMark tickMarks = TTickMark::tmBottomRight) {
    parent.resize(800, 600);
    // The bounds fields are left, top, width, height and Max, so kProbability is a 26 by 265 bar
    // at 204, 144 with Max 50.
    bar.setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    bar.setMax(bounds.Max);
    bar.setFrequency(10);
    bar.setTickMarks(tickMarks);
    QPalette palette;
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::Button, kThumbFill);
    palette.setColor(QPalette::Shadow, kThumbOutline);
    palette.setColor(QPalette::Base, kChannel);
    palette.setColor(QPalette::Dark, kChannelFrame);
    palette.setColor(QPalette::Highlight, kSelection);
    palette.setColor(QPalette::WindowText, kText);
    bar.setPalette(palette);
    // Position() is read inside the handler, so each entry is the position at the moment Change()
    // is emitted.
    QObject::connect(&bar, &TTrackBar::Change, [this] { changes.append(bar.Position()); });
  }

  // Clearing after setPosition drops any Change() the setup itself caused, so tests see only their
  // own moves.
  void start(int position) {
    bar.setPosition(position);
    changes.clear();
  }

  // Uses the bar's current Bounds() rather than kProbability, so it also works for the other
  // fixtures.
  int centre(int position) const { return risk::ThumbY(position, bar.Bounds()) - bar.y(); }

  QImage render() { return risk::RenderOverMagenta(bar); }
};

// Rows holding at least one pixel of the colour between columns from and to.
QList<int> RowsWith(const QImage& image, const QColor& colour, int from, int to) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = from; x <= to; ++x) {
      if (image.pixel(x, y) == colour.rgb()) {
        rows.append(y);
        break;
      }
    }
  }
  return rows;
}

// Inclusive at both ends: Range(3, 5) is {3, 4, 5}, and the list is empty when first > last.
QList<int> Range(int first, int last) {
  QList<int> rows;
  for (int y = first; y <= last; ++y) rows.append(y);
  return rows;
}

}  // namespace

class TestTrackBar : public QObject {
  Q_OBJECT

 private slots:
  void keys_data();
  void keys();
  void setPositionFromCode_data();
  void setPositionFromCode();
  void smallerMaxPullsThePositionInSilently();
  void wheel_data();
  void wheel();
  void channelClick_data();
  void channelClick();
  void holdInChannelPagesUntilThumbReachesPointer();
  void pagingStops_data();
  void pagingStops();
  void drag_data();
  void drag();
  void thumbCentre_data();
  void thumbCentre();
  void ticks_data();
  void ticks();
  void selection_data();
  void selection();
  void focusRectangleWhileFocused();
  void accessibleAsSlider();
};

void TestTrackBar::keys_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<int>("start");
  QTest::addColumn<QList<int>>("changes");

  // Up and Left move toward 0; a page is 2 positions.
  QTest::newRow("Up") << Qt::Key_Up << 20 << QList<int>{19};
  // At a limit a key still emits one Change() carrying the unchanged position.
  QTest::newRow("Up at the top") << Qt::Key_Up << 0 << QList<int>{0};
  QTest::newRow("Down") << Qt::Key_Down << 20 << QList<int>{21};
  QTest::newRow("Down at the bottom") << Qt::Key_Down << 50 << QList<int>{50};
  QTest::newRow("Left as Up") << Qt::Key_Left << 20 << QList<int>{19};
  QTest::newRow("Right as Down") << Qt::Key_Right << 20 << QList<int>{21};
  QTest::newRow("Page Up") << Qt::Key_PageUp << 20 << QList<int>{18};
  QTest::newRow("Page Up stops at 0") << Qt::Key_PageUp << 1 << QList<int>{0};
  QTest::newRow("Page Down") << Qt::Key_PageDown << 20 << QList<int>{22};
  QTest::newRow("Page Down stops at Max") << Qt::Key_PageDown << 49 << QList<int>{50};
  QTest::newRow("Page Down at the bottom") << Qt::Key_PageDown << 50 << QList<int>{50};
  QTest::newRow("Home") << Qt::Key_Home << 20 << QList<int>{0};
  QTest::newRow("Home at the top") << Qt::Key_Home << 0 << QList<int>{0};
  QTest::newRow("End") << Qt::Key_End << 20 << QList<int>{50};
  QTest::newRow("End at the bottom") << Qt::Key_End << 50 << QList<int>{50};
  // A key that is not a step emits nothing and leaves the position alone.
  QTest::newRow("a letter is not a step") << Qt::Key_A << 20 << QList<int>{};
}

void TestTrackBar::keys() {
  QFETCH(Qt::Key, key);
  QFETCH(int, start);
  QFETCH(QList<int>, changes);
  Slider s;
  s.start(start);

  QTest::keyClick(&s.bar, key);

  QCOMPARE(s.changes, changes);
  // The final position is the last one reported, or the start if nothing was reported.
  QCOMPARE(s.bar.Position(), changes.isEmpty() ? start : changes.last());
}

namespace {

// Applies one move from outside the slider. The Increase and Decrease movers ignore position and
// step from the current value instead.
void Move(TTrackBar& bar, Mover mover, int position) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
  switch (mover) {
    case Mover::SetPosition:
      bar.setPosition(position);
      break;
    case Mover::SetValue:
      bar.setValue(position);
      break;
    case Mover::AccessibleValue:
      accessible->valueInterface()->setCurrentValue(position);
      break;
    case Mover::AccessibleIncrease:
    case Mover::AccessibleDecrease: {
      // As the AT-SPI bridge runs them: a step of minimumStepSize from the current value.
      QAccessibleValueInterface* value = accessible->valueInterface();
      // Increase from 20 is expected to give 21, so minimumStepSize must be 1.
      const int step = value->minimumStepSize().toInt();
      const int sign = mover == Mover::AccessibleIncrease ? 1 : -1;
      value->setCurrentValue(value->currentValue().toInt() + sign * step);
      break;
    }
  }
}

}  // namespace

void TestTrackBar::setPositionFromCode_data() {
  QTest::addColumn<Mover>("mover");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("position");
  QTest::addColumn<QList<int>>("changes");

  // Each of the three direct movers gets the same five rows, named by its label.
  for (const auto& [mover, name] :
       {std::pair{Mover::SetPosition, "setPosition"}, std::pair{Mover::SetValue, "setValue"},
        std::pair{Mover::AccessibleValue, "accessible value"}}) {
    QTest::addRow("%s moved", name) << mover << 10 << 20 << QList<int>{20};
    QTest::addRow("%s unchanged", name) << mover << 10 << 10 << QList<int>{};
    // Out-of-range values are clamped into 0..Max and then reported once.
    QTest::addRow("%s clamped to Max", name) << mover << 10 << 60 << QList<int>{50};
    QTest::addRow("%s clamped to 0", name) << mover << 5 << -3 << QList<int>{0};
    // Clamping 70 to 50 leaves the position where it was, so there is no Change(), unlike a key
    // press at a limit.
    QTest::addRow("%s already at Max", name) << mover << 50 << 70 << QList<int>{};
  }
  QTest::newRow("Increase") << Mover::AccessibleIncrease << 20 << 0 << QList<int>{21};
  QTest::newRow("Decrease") << Mover::AccessibleDecrease << 20 << 0 << QList<int>{19};
  // 50 + 1 clamps back to 50: no move, so no Change().
  QTest::newRow("Increase at Max") << Mover::AccessibleIncrease << 50 << 0 << QList<int>{};
}

void TestTrackBar::setPositionFromCode() {
  QFETCH(Mover, mover);
  QFETCH(int, start);
  QFETCH(int, position);
  QFETCH(QList<int>, changes);
  Slider s;
  s.start(start);

  Move(s.bar, mover, position);

  QCOMPARE(s.changes, changes);
  QCOMPARE(s.bar.Position(), changes.isEmpty() ? start : changes.last());
}

void TestTrackBar::smallerMaxPullsThePositionInSilently() {
  Slider s;
  s.start(40);

  // Lowering Max below the position pulls it to the new Max without a Change().
  s.bar.setMax(30);

  QCOMPARE(s.bar.Position(), 30);
  QCOMPARE(s.changes, QList<int>{});
}

void TestTrackBar::wheel_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("delta");
  QTest::addColumn<QList<int>>("changes");

  // Qt scrolls its wheel lines, at most one page.
  const int lines = std::min(QApplication::wheelScrollLines(), 2);
  // A positive delta of 120, one notch, moves toward 0.
  QTest::newRow("away from the user moves up") << 20 << 120 << QList<int>{20 - lines};
  QTest::newRow("toward the user moves down") << 20 << -120 << QList<int>{20 + lines};
  // At 0 an upward notch emits nothing, where the Up key would report 0.
  QTest::newRow("at the top") << 0 << 120 << QList<int>{};
}

void TestTrackBar::wheel() {
  QFETCH(int, start);
  QFETCH(int, delta);
  QFETCH(QList<int>, changes);
  Slider s;
  s.start(start);
  // The wheel is aimed at column 10 on the thumb's centre row, inside the bar.
  const QPointF at(10, s.centre(start));

  // angleDelta is (0, delta), a vertical notch; the final false marks the event as not inverted.
  QWheelEvent event(at, s.bar.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&s.bar, &event);

  QCOMPARE(s.changes, changes);
}

void TestTrackBar::channelClick_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("y");
  QTest::addColumn<QList<int>>("changes");

  const auto c = ProbabilityCentre;
  // Each of these channel clicks gives two equal Change() entries, one page of 2 toward the
  // pointer.
  QTest::newRow("below the thumb") << 20 << c(40) << QList<int>{22, 22};
  QTest::newRow("above the thumb") << 20 << c(0) << QList<int>{18, 18};
  // The thumb spans its centre row plus or minus 9, so a click 10 rows away lands in the channel
  // and 9 rows away lands on the thumb.
  QTest::newRow("just below the thumb") << 20 << c(20) + 10 << QList<int>{22, 22};
  QTest::newRow("just above the thumb") << 20 << c(20) - 10 << QList<int>{18, 18};
  // A press on the thumb grabs it; releasing without moving reports the position once.
  QTest::newRow("thumb's last row grabs it") << 20 << c(20) + 9 << QList<int>{20};
  // Clicking above the thumb when already at 0 still reports 0 twice.
  QTest::newRow("above the thumb at the top") << 0 << 0 << QList<int>{0, 0};
}

void TestTrackBar::channelClick() {
  QFETCH(int, start);
  QFETCH(int, y);
  QFETCH(QList<int>, changes);
  Slider s;
  s.start(start);

  QTest::mouseClick(&s.bar, Qt::LeftButton, {}, {10, y});

  QCOMPARE(s.changes, changes);
}

void TestTrackBar::holdInChannelPagesUntilThumbReachesPointer() {
  Slider s;
  s.start(20);
  // The pointer sits on position 40's centre row, 20 positions below the thumb.
  const QPoint pointer(10, s.centre(40));

  QTest::mousePress(&s.bar, Qt::LeftButton, {}, pointer);
  // Paging repeats on its own while the button is held; it is done once the thumb's centre is
  // within 9 rows of the pointer, so the thumb covers it.
  QTRY_VERIFY(std::abs(s.centre(s.bar.Position()) - pointer.y()) <= 9);
  // 300 ms more with no movement shows that paging stopped at 40 rather than going past it.
  QTest::qWait(300);
  QCOMPARE(s.bar.Position(), 40);
  // Held on, it pages again once the pointer moves further.
  QTest::mouseMove(&s.bar, {10, s.centre(50)});
  QTRY_COMPARE(s.bar.Position(), 50);
  QTest::mouseRelease(&s.bar, Qt::LeftButton, {}, {10, s.centre(50)});

  // Steps of 2 from 22 to 50, then 50 once more.
  QCOMPARE(s.changes, (QList<int>{22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 50}));
}

void TestTrackBar::pagingStops_data() {
  QTest::addColumn<bool>("disable");
  QTest::addColumn<QList<int>>("changes");

  // From 40, paging toward position 0 is awaited until 36, then the hold ends. A release adds one
  // final 36. A release after setEnabled(false) adds nothing, and no paging follows.
  QTest::newRow("on release") << false << QList<int>{38, 36, 36};
  QTest::newRow("when disabled") << true << QList<int>{38, 36};
}

void TestTrackBar::pagingStops() {
  QFETCH(bool, disable);
  QFETCH(QList<int>, changes);
  Slider s;
  s.start(40);
  const QPoint pointer(10, s.centre(0));

  QTest::mousePress(&s.bar, Qt::LeftButton, {}, pointer);
  QTRY_COMPARE(s.bar.Position(), 36);
  if (disable) s.bar.setEnabled(false);
  // Dropped while disabled; it also ends QTest's own record of the press.
  QTest::mouseRelease(&s.bar, Qt::LeftButton, {}, pointer);
  QTest::qWait(300);

  QCOMPARE(s.changes, changes);
}

void TestTrackBar::drag_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("pressY");
  QTest::addColumn<QList<int>>("moves");
  QTest::addColumn<QList<int>>("changes");

  const auto c = ProbabilityCentre;
  // Pressing on the thumb and releasing reports the position once, even with no move.
  QTest::newRow("press and release") << 20 << c(20) << QList<int>{} << QList<int>{20};
  QTest::newRow("follows the pointer, once per new position")
      << 20 << c(20) << QList<int>{c(21), c(21) + 1, c(25)} << QList<int>{21, 25, 25};
  QTest::newRow("back to where it started")
      << 20 << c(20) << QList<int>{c(25), c(20)} << QList<int>{25, 20, 20};
  QTest::newRow("keeps the grab offset")
      << 20 << c(20) - 6 << QList<int>{c(3) - 6} << QList<int>{3, 3};
  QTest::newRow("grabbed off centre, no jump")
      << 20 << c(20) + 6 << QList<int>{c(20) + 7} << QList<int>{20};
  QTest::newRow("nearer the upper centre")
      << 20 << c(20) << QList<int>{c(10) + 2} << QList<int>{10, 10};
  QTest::newRow("nearer the lower centre")
      << 20 << c(20) << QList<int>{c(11) - 2} << QList<int>{11, 11};
  // Beyond either end the position clamps to 0 or Max.
  QTest::newRow("past the bottom") << 20 << c(20) << QList<int>{400} << QList<int>{50, 50};
  QTest::newRow("past the top") << 20 << c(20) << QList<int>{-100} << QList<int>{0, 0};
}

void TestTrackBar::drag() {
  QFETCH(int, start);
  QFETCH(int, pressY);
  QFETCH(QList<int>, moves);
  QFETCH(QList<int>, changes);
  Slider s;
  s.start(start);

  QTest::mousePress(&s.bar, Qt::LeftButton, {}, {10, pressY});
  for (const int y : moves) QTest::mouseMove(&s.bar, {10, y});
  // Released where the last move left the pointer, so the release brings no movement of its own.
  QTest::mouseRelease(&s.bar, Qt::LeftButton, {}, {10, moves.isEmpty() ? pressY : moves.last()});

  QCOMPARE(s.changes, changes);
}

void TestTrackBar::thumbCentre_data() {
  QTest::addColumn<SliderBounds>("bounds");
  QTest::addColumn<TTickMark>("tickMarks");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("expectedY");  // in the parent; halfway values go to even

  struct Case {
    const char* name;
    SliderBounds bounds;
    TTickMark tickMarks;
    int expected[5];  // at positions 0, 5, 25, 45, 50
  };
  // Each expected row is Top + 10 + (Height - 20) * position / Max. For probability at 25 this is
  // 144 + 10 + 245 * 25 / 50 = 276.5, which becomes 276; at 5 it is 178.5, which becomes 178.
  const Case cases[] = {
      {"probability", kProbability, TTickMark::tmBottomRight, {154, 178, 276, 374, 399}},
      {"exposure", {336, 216, 30, 133, 50}, TTickMark::tmTopLeft, {226, 237, 282, 328, 339}},
      {"consequence", {607, 180, 30, 163, 50}, TTickMark::tmTopLeft, {190, 204, 262, 319, 333}},
      {"odd top", {204, 145, 26, 265, 50}, TTickMark::tmBottomRight, {155, 180, 278, 376, 400}},
  };
  const int positions[] = {0, 5, 25, 45, 50};
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) {
      QTest::addRow("%s at %d", c.name, positions[i])
          << c.bounds << c.tickMarks << positions[i] << c.expected[i];
    }
  }
}

void TestTrackBar::thumbCentre() {
  QFETCH(SliderBounds, bounds);
  QFETCH(TTickMark, tickMarks);
  QFETCH(int, position);
  QFETCH(int, expectedY);
  Slider s(bounds, tickMarks);
  s.bar.setPosition(position);
  // ThumbY and the painted thumb are checked against the same expected row.
  QCOMPARE(risk::ThumbY(position, s.bar.Bounds()), expectedY);
  const int centre = expectedY - bounds.Top;

  const QImage image = s.render();

  // The fill must cover the centre row plus or minus 8 and the outline one row further each way,
  // across the bar's width.
  QCOMPARE(RowsWith(image, kThumbFill, 0, bounds.Width - 1), Range(centre - 8, centre + 8));
  QCOMPARE(RowsWith(image, kThumbOutline, 0, bounds.Width - 1), Range(centre - 9, centre + 9));
  // The point's tip: the outline pixel nearest to the ticks, on the centre row alone.
  QList<int> tipRows;
  // reach is how far the farthest outline pixel lies toward the ticks, counted from the side away
  // from them.
  int reach = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != kThumbOutline.rgb()) continue;
      // With tick marks at the top-left the point faces left, so distance is counted from the
      // right edge.
      const int toward = tickMarks == TTickMark::tmTopLeft ? image.width() - 1 - x : x;
      // A pixel farther out discards the rows found so far; a pixel with equal reach adds its row
      // once.
      if (toward > reach) tipRows.clear();
      if (toward >= reach) {
        reach = toward;
        if (!tipRows.contains(y)) tipRows.append(y);
      }
    }
  }
  // Only the centre row may hold the tip, so a blunt or off-centre point fails.
  QCOMPARE(tipRows, QList<int>{centre});
}

void TestTrackBar::ticks_data() {
  QTest::addColumn<TTickMark>("tickMarks");
  QTest::addColumn<int>("max");
  QTest::addColumn<QList<int>>("positions");
  QTest::addColumn<bool>("right");
  QTest::addColumn<bool>("left");

  const QList<int> tens{0, 10, 20, 30, 40, 50};
  QTest::newRow("bottom right") << TTickMark::tmBottomRight << 50 << tens << true << false;
  QTest::newRow("top left") << TTickMark::tmTopLeft << 50 << tens << false << true;
  QTest::newRow("both") << TTickMark::tmBoth << 50 << tens << true << true;
  QTest::newRow("Max off the frequency")
      << TTickMark::tmBottomRight << 45 << QList<int>{0, 10, 20, 30, 40, 45} << true << false;
}

void TestTrackBar::ticks() {
  QFETCH(TTickMark, tickMarks);
  QFETCH(int, max);
  QFETCH(QList<int>, positions);
  QFETCH(bool, right);
  QFETCH(bool, left);
  // The exposure bar, 30 wide, with the Max under test.
  Slider s({336, 216, 30, 133, max}, tickMarks);
  s.bar.setPosition(25);
  QList<int> rows;
  for (const int position : positions) rows.append(s.centre(position));

  const QImage image = s.render();
  // Columns from the halfway point onward count as the right side, the rest as the left.
  const int half = image.width() / 2;

  // Tick rows are the thumb centres of the ticked positions, painted in the text colour. The focus
  // rectangle uses that colour too, but the bar is not given focus here.
  QCOMPARE(RowsWith(image, kText, half, image.width() - 1), right ? rows : QList<int>{});
  QCOMPARE(RowsWith(image, kText, 0, half - 1), left ? rows : QList<int>{});
}

void TestTrackBar::selection_data() {
  QTest::addColumn<int>("selStart");
  QTest::addColumn<int>("selEnd");
  // Keeping the thumb clear means it does not cover selected rows.
  QTest::addColumn<int>("position");  // kept clear of the selection
  QTest::addColumn<QList<int>>("rows");

  const auto c = ProbabilityCentre;
  QTest::newRow("start before end") << 10 << 40 << 0 << Range(c(10), c(40));
  // A start beyond the end still selects between the two, beginning from the smaller value.
  QTest::newRow("start beyond end") << 40 << 0 << 50 << Range(c(0), c(40));
  QTest::newRow("from the thumb to the bottom") << 20 << 50 << 0 << Range(c(20), c(50));
  // 60 is past Max, so the painted part stops at Max's row.
  QTest::newRow("start beyond Max") << 60 << 30 << 0 << Range(c(30), c(50));
  // Both values at 0 clear the selection, so nothing is painted.
  QTest::newRow("both 0 clears it") << 0 << 0 << 25 << QList<int>{};
}

void TestTrackBar::selection() {
  QFETCH(int, selStart);
  QFETCH(int, selEnd);
  QFETCH(int, position);
  QFETCH(QList<int>, rows);
  Slider s;
  s.start(position);
  // An earlier 5-to-45 selection is rendered first, so any of it left painted would show up in the
  // later render.
  s.bar.setSelStart(5);
  s.bar.setSelEnd(45);
  s.render();

  s.bar.setSelStart(selStart);
  s.bar.setSelEnd(selEnd);

  // The getters return the values as set, even reversed or out of range; the painted rows are
  // ordered and clamped.
  QCOMPARE(s.bar.SelStart(), selStart);
  QCOMPARE(s.bar.SelEnd(), selEnd);
  QCOMPARE(RowsWith(s.render(), kSelection, 0, kProbability.Width - 1), rows);
  // Changing the selection emits no Change().
  QCOMPARE(s.changes, QList<int>{});
}

void TestTrackBar::focusRectangleWhileFocused() {
  Slider s;
  s.start(25);
  // The text colour in row 0, within columns 0 to 25, is taken as the focus rectangle. Ticks sit
  // on thumb centres, and c(0) is row 10.
  const auto framed = [&s] { return RowsWith(s.render(), kText, 0, 25).contains(0); };
  s.parent.show();
  s.parent.activateWindow();
  // The bar can only take focus inside an active window, hence the wait.
  QVERIFY(QTest::qWaitForWindowActive(&s.parent));
  // Clears any focus the bar took when the window was activated.
  s.bar.clearFocus();
  QVERIFY(!framed());

  // Clicking on the thumb gives the bar focus.
  QTest::mouseClick(&s.bar, Qt::LeftButton, {}, {10, s.centre(25)});

  QVERIFY(s.bar.hasFocus());
  QVERIFY(framed());
}

void TestTrackBar::accessibleAsSlider() {
  Slider s;
  s.bar.setPosition(37);

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&s.bar);

  QVERIFY(accessible);
  QCOMPARE(accessible->role(), QAccessible::Slider);
  QAccessibleValueInterface* value = accessible->valueInterface();
  QVERIFY(value);
  QCOMPARE(value->currentValue().toInt(), 37);
  // The accessible range must match the bar's range, 0 to Max.
  QCOMPARE(value->minimumValue().toInt(), 0);
  QCOMPARE(value->maximumValue().toInt(), 50);
  // Without a value text, the Value is the position as a plain number.
  QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("37"));

  // Told what a position means, it says that, without the blanks that space a caption.
  s.bar.setValueText([](int position) { return QStringLiteral("  step %1  ").arg(position); });
  QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("step 37"));
  QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("step 37"));
  // The description must follow later moves of the position.
  s.bar.setPosition(3);
  QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("step 3"));
}

QTEST_MAIN(TestTrackBar)
#include "tst_trackbar.moc"
