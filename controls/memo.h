#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace risk {

// A plain multi-line text holder, kept hidden by the window; only its text matters.
// Promises:
// - Text() returns exactly what Clear(), Add() and setText() built; Add() appends the line and
//   "\r\n", starting a new line first if the text does not end with a line break.
// - Lines() splits the text at CR LF, lone CR or lone LF; a final line break ends the last
//   line rather than starting an empty one.
// - Every edit costs an append, never a relayout; it takes the focus like an edit while shown.
class TMemo : public QWidget {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  void Clear();
  void Add(const QString& line);
  QStringList Lines() const;
  QString Text() const { return text_; }
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace risk
