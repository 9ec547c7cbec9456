/*
 * Keeps the system locale's decimal point, read at construction and again on each locale change
 * the application receives, and signals only when the new value differs.
 */
#include "desktop/application/regional_decimal_separator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace risk {

RegionalDecimalSeparator::RegionalDecimalSeparator(QObject* parent)
    : QObject(parent), separator_(Read()) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

QString RegionalDecimalSeparator::Read() {
  const QString point = QLocale::system().decimalPoint();
  if (point.isEmpty()) return QStringLiteral(".");
  // Takes two UTF-16 units when the first is a high surrogate, so that a character outside the
  // basic plane stays whole.
  return point.left(point.front().isHighSurrogate() ? 2 : 1);
}

bool RegionalDecimalSeparator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
    const QString separator = Read();
    if (separator != separator_) {
      separator_ = separator;
      emit Changed(separator_);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace risk
