#pragma once

#include <QWidget>

namespace risk {

// The vertical risk bar: one continuous fill growing from the bottom.
// Promises:
// - Min is 0; Max and Position read back exactly as set, any value accepted without error.
// - A 1-pixel sunken frame drawn from the palette, the palette's Base inside it; the
//   Highlight fill covers round(inner height * clamp(Position, 0, Max) / Max) rows at the
//   bottom of the inner area (nearest, halves to even), so a position beyond Max shows full and
//   one below 0 empty; a Max of 0 or less shows empty. FillTop() is the first filled row.
// - Never takes the focus; screen readers see a progress bar whose value is Position.
class TProgressBar : public QWidget {
  Q_OBJECT

 public:
  explicit TProgressBar(QWidget* parent = nullptr);

  int Max() const { return max_; }
  void setMax(int max);
  int Position() const { return position_; }
  void setPosition(int position);

  // Widget row of the topmost filled row; one below the inner area when nothing is filled.
  int FillTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int InnerHeight() const;
  int FilledRows() const;

  int max_ = 100;
  int position_ = 0;
};

}  // namespace risk
