#pragma once
// The one boundary for our handlers' failures: what a handler throws goes to the application's
// error box, and the program goes on.

#include <utility>

#include <QString>

namespace risk {

// What shows a handler's failure; the application object is one (RiskApplication).
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  // Queues the message for the error box, shown once the current event has been handled.
  virtual void ReportError(const QString& message) = 0;
};

// Hands the exception being handled to the application object's error box; rethrows it when
// the application object is no ErrorReporter.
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
