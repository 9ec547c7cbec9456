#include "desktop/application/error_box.h"

#include <QFileInfo>
#include <QMessageBox>

namespace risk {

QString ApplicationTitle(const QString& programPath) {
  const QString name = QFileInfo(programPath).completeBaseName();
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShowErrorBox(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::Critical, title, ErrorBoxText(message), QMessageBox::Ok, parent);
  box.exec();
  // Without a window manager no window is active after a box until one asks to be, and the
  // keys would go nowhere.
  if (parent) parent->activateWindow();
}

}  // namespace risk
