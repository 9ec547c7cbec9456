#include "desktop/application/risk_application.h"

#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "desktop/application/error_box.h"

namespace risk {

RiskApplication::RiskApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitle(applicationFilePath()));
  // Nothing is kept between runs: what Qt's own parts would keep for the user (the file
  // dialog's history, last folder and view) is neither read nor written; below a device
  // file no folder can be made, not even by root.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

bool RiskApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportCurrentException();
  }
  return false;
}

void RiskApplication::ReportError(const QString& message) {
  pendingErrors_.append(message);
  // Shown from the event loop, not from inside the failed handler, so the window is not left
  // half painted behind the box.
  QTimer::singleShot(0, this, &RiskApplication::ShowPendingErrors);
}

namespace {

// The box belongs over the program's window even when none is active, as after a dialog has
// closed without a window manager: unparented, it is neither placed over the window nor gives
// the focus back to it.
QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowType() == Qt::Window) return widget;
  }
  return nullptr;
}

}  // namespace

void RiskApplication::ShowPendingErrors() {
  if (showingError_) return;  // the box's own loop shows the rest in turn
  showingError_ = true;
  while (!pendingErrors_.isEmpty()) {
    const QString message = pendingErrors_.takeFirst();
    emit ErrorShown(applicationName(), ErrorBoxText(message));
    ShowErrorBox(BoxParent(), applicationName(), message);
  }
  showingError_ = false;
}

}  // namespace risk
