#pragma once

#include <functional>

#include <QAbstractSlider>
#include <QBasicTimer>
#include <QString>

#include "layout/control_settings.h"
#include "scoring/nomogram.h"

namespace risk {

// A vertical slider with position 0 at the top, a selection range and tick marks.
// Promises:
// - Min() is 0; Max() is at least 1 (default 10; a smaller value is taken as 1). Frequency
//   defaults to 1 and TickMarks to tmBottomRight, so a caller sets what its layout wants.
// - The thumb's centre lies on row ThumbY(Position(), Bounds()) - y(), the same row that lines
//   computed with ThumbY in the parent's coordinates meet. The thumb covers the 19 rows from
//   9 above to 9 below that row (the 20 px thumb less one row, so that it has a middle row).
//   With ticks on one side it points there and its tip lies on the centre row; with tmBoth it is
//   a plain rectangle.
// - Ticks stand on the centre rows of 0, Frequency, 2 x Frequency, ... and Max (the first and
//   the last longer); a Frequency below 1 leaves only those two.
// - The selection is drawn in the channel from the centre row of the smaller bound to that of
//   the larger, limited to 0..Max, whichever bound is the start; both bounds 0 show none.
// - Change() fires for every step the user makes, with Position() already updated: each key
//   press it handles (Up/Left -1, Down/Right +1, Page Up -2, Page Down +2, Home 0, End Max),
//   also at a limit where the position stays; each wheel step that moves; the page step of a
//   press beside the thumb and each repeated one while the button is held (they stop once the
//   thumb reaches the pointer); each drag move that changes the position; and once on every
//   release of a press it took, unchanged position included. A drag keeps the point where the
//   thumb was grabbed: the position is the one whose centre lies nearest to the pointer less
//   that offset.
// - Every other move fires Change() once, whoever makes it: setPosition() and the inherited
//   setValue() (both clamped to 0..Max; no Change() when the position stays) and a screen
//   reader setting the value or running Increase/Decrease. setMax(), setSelStart() and
//   setSelEnd() never fire it, not even when a smaller Max pulls the position in.
// - Screen readers see a slider whose value is Position(), described by ValueText() of it.
class TTrackBar : public QAbstractSlider {
  Q_OBJECT

 public:
  explicit TTrackBar(QWidget* parent = nullptr);

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  void setMax(int max);
  int Position() const { return value(); }
  void setPosition(int position) { setValue(position); }

  // What a position means, for screen readers ("<6" rather than 0); none by default.
  void setValueText(std::function<QString(int position)> valueText);
  QString ValueText() const;

  int SelStart() const { return selStart_; }
  void setSelStart(int selStart);
  int SelEnd() const { return selEnd_; }
  void setSelEnd(int selEnd);

  TTickMark TickMarks() const { return tickMarks_; }
  void setTickMarks(TTickMark tickMarks);
  int Frequency() const { return frequency_; }
  void setFrequency(int frequency);

  // Left, Top, Width, Height in the parent's coordinates, and Max: what ThumbY takes.
  SliderBounds Bounds() const;

 signals:
  void Change();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void sliderChange(SliderChange change) override;

 private:
  int CentreY(int position) const;
  int PositionAt(int y) const;
  bool PointerBeyondThumb() const;
  // A step the user made that left the position where it was still raises Change(); a move
  // has raised it already.
  void ReportStepThatStayed(int positionBefore);
  void FillSpan(QPainter& painter, bool mirrored, int left, int right, int top, int bottom,
                const QBrush& brush) const;

  int selStart_ = 0;
  int selEnd_ = 0;
  TTickMark tickMarks_ = TTickMark::tmBottomRight;
  int frequency_ = 1;
  std::function<QString(int)> valueText_;
  bool changingRange_ = false;

  // Mouse tracking: a drag while paging_ is SliderNoAction, else page steps toward pointerY_.
  bool pressed_ = false;
  SliderAction paging_ = SliderNoAction;
  int grabOffset_ = 0;
  int pointerY_ = 0;
  QBasicTimer repeatTimer_;
};

}  // namespace risk
