/*
 * Holds text whose lines may end in "\r\n", "\r" or "\n" and paints it word-wrapped; Add and
 * setText change the text and schedule the repaint, and paintEvent redraws through Lines.
 */
#include "controls/memo.h"

#include <QPainter>

namespace risk {

namespace {

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n';
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void TMemo::Clear() {
  setText(QString());
}

void TMemo::Add(const QString& line) {
  // A break is added first when missing: "a" then Add("b") gives "a\r\nb\r\n".
  if (!text_.isEmpty() && !IsLineBreak(text_.back())) text_ += u"\r\n";
  text_ += line;
  text_ += u"\r\n";
  update();
}

void TMemo::setText(const QString& text) {
  text_ = text;
  update();
}

QStringList TMemo::Lines() const {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text_.size(); ++i) {
    if (!IsLineBreak(text_[i])) continue;
    lines.append(text_.mid(start, i - start));
    // "\r\n" is one break, not two with an empty line between.
    if (text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // No empty last line follows a final break.
  if (start < text_.size()) lines.append(text_.mid(start));
  return lines;
}

void TMemo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Lines().join(u'\n'));
}

}  // namespace risk
