#pragma once

#include <QApplication>
#include <QStringList>

namespace risk {

// The application object. An exception that escapes any handler is caught here, before it can
// cross Qt's event loop, and shown in the error box; the program then goes on.
class RiskApplication : public QApplication {
  Q_OBJECT

 public:
  RiskApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Queues the message for the error box, shown once the current event has been handled.
  void ReportError(const QString& message);

 signals:
  void ErrorShown(const QString& title, const QString& text);

 private:
  void ShowPendingErrors();

  QStringList pendingErrors_;
  bool showingError_ = false;
};

}  // namespace risk
