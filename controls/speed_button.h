#pragma once

#include <QAbstractButton>
#include <QImage>

namespace risk {

// A tool button that never takes the keyboard focus.
// Promises:
// - Qt::NoFocus: neither clicking nor tabbing moves the focus to it; clicked() comes when the
//   mouse button is released over it.
// - The style's raised push-button bevel (sunken while held down), the glyph 4 pixels left of
//   the caption, the two centred together; while held down both shift 1 pixel right and down.
// - The disabled glyph replaces the normal one while the button is disabled.
class TSpeedButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TSpeedButton(QWidget* parent = nullptr);

  void setGlyph(const QImage& normal, const QImage& disabled);

  // The glyph's top-left corner when not held down; the caption follows kGlyphSpacing after it.
  QPoint GlyphOrigin() const;
  static constexpr int kGlyphSpacing = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int CaptionWidth() const;
  int Spacing() const;

  QImage normal_;
  QImage disabled_;
};

}  // namespace risk
