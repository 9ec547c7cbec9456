#pragma once

#include <QApplication>
#include <QStringList>

#include "desktop/application/error_boundary.h"

namespace risk {

// The application object. An exception that escapes any handler is caught here, before it can
// cross Qt's event loop, and shown in the error box; the program then goes on.
class RiskApplication : public QApplication, public ErrorReporter {
  Q_OBJECT

 public:
  RiskApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  void ReportError(const QString& message) override;

 signals:
  void ErrorShown(const QString& title, const QString& text);

 private:
  void ShowPendingErrors();

  QStringList pendingErrors_;
  bool showingError_ = false;
};

}  // namespace risk
