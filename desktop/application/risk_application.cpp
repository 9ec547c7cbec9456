#include "risk_application.h"

#include "error_box.h"

#include <QTimer>
#include <exception>

namespace risk {

RiskApplication::RiskApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitle(applicationFilePath()));
}

bool RiskApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown error"));
  }
  return false;
}

void RiskApplication::ReportError(const QString& message) {
  pendingErrors_.append(message);
  // Shown from the event loop, not from inside the failed handler, so the window is not left
  // half painted behind the box.
  QTimer::singleShot(0, this, &RiskApplication::ShowPendingErrors);
}

void RiskApplication::ShowPendingErrors() {
  if (showingError_) return;  // the box's own loop shows the rest in turn
  showingError_ = true;
  while (!pendingErrors_.isEmpty()) {
    const QString message = pendingErrors_.takeFirst();
    emit ErrorShown(applicationName(), ErrorBoxText(message));
    ShowErrorBox(activeWindow() ? activeWindow() : nullptr, applicationName(), message);
  }
  showingError_ = false;
}

}  // namespace risk
