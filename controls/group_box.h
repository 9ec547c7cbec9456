#pragma once

#include <QString>
#include <QWidget>

namespace risk {

// A frame with its caption along the top edge; the controls it holds are its children, placed
// relative to its top-left corner.
// Promises:
// - An etched frame (the button shadow colour with the highlight colour one pixel inside)
//   whose top edge runs through the middle of the caption's line.
// - The caption stands kCaptionIndent pixels from the left edge on the window colour, with a
//   blank of kCaptionPadding pixels either side that breaks the frame.
// - A screen reader sees a grouping named by the caption.
// Drawn by hand, so that no style loads pictures for it.
class TGroupBox : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCaptionIndent = 8;
  static constexpr int kCaptionPadding = 2;

  explicit TGroupBox(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace risk
