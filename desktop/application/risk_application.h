#pragma once

#include <utility>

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

// Hands the exception being handled to the RiskApplication's error box; rethrows it when the
// application object is another one.
void ReportCurrentException();

// Runs one of our handlers and reports what it throws right here. Qt's own frames are built
// without exception support: an exception unwinding through them leaks their locals and
// leaves stale state behind (a signal's sender record, a copied mouse event).
template <typename Handler>
void RunGuarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    ReportCurrentException();
  }
}

}  // namespace risk
