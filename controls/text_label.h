#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace risk {

// A caption painted by hand, so that its pixels do not depend on the style.
// Promises:
// - AutoSize (on by default) makes the label exactly as wide as its caption's advance (blanks
//   count) and as high as the font, whenever the caption, the font or AutoSize changes; a
//   left-aligned label keeps its left edge, a right-aligned one its right edge. Size changes
//   made otherwise are kept until then, so place the label before giving it its caption.
// - Setting the caption it already has does nothing: no resize, no repaint.
// - One line, aligned left or right and clipped; a WordWrap label wraps at blanks inside its
//   rectangle instead.
// - Opaque labels first fill their rectangle with the parent's Window colour; Transparent ones
//   paint only the characters.
// - The hint is the tooltip while ShowHint is on; a double click emits DblClick().
// - Screen readers see static text named by the caption without its surrounding blanks (an
//   accessible name set on the label takes its place), labelled by Heading() when it has one;
//   each caption change announces the new name.
class TLabel : public QWidget {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  // Qt::AlignLeft or Qt::AlignRight.
  Qt::Alignment Alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool wordWrap);
  bool Transparent() const { return transparent_; }
  void setTransparent(bool transparent);
  QColor FontColor() const;
  void setFontColor(const QColor& color);
  QString Hint() const { return hint_; }
  void setHint(const QString& hint);
  bool ShowHint() const { return showHint_; }
  void setShowHint(bool showHint);
  // The label that names what this one shows, for screen readers; none by default.
  TLabel* Heading() const { return heading_; }
  void setHeading(TLabel* heading);

 signals:
  void DblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void AdjustBounds();
  void UpdateToolTip();

  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  QString hint_;
  bool showHint_ = false;
  QPointer<TLabel> heading_;
};

}  // namespace risk
