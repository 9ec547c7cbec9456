/*
 * Turns the exception being handled into a message for the application's error box.
 */
#include "desktop/application/error_boundary.h"

#include <exception>

#include <QCoreApplication>

namespace risk {

// Call only within a catch block; with no exception active, the bare throw terminates the program.
void ReportCurrentException() {
  auto* reporter = dynamic_cast<ErrorReporter*>(QCoreApplication::instance());
  if (reporter == nullptr) throw;
  try {
    throw;
  } catch (const std::exception& error) {
    reporter->ReportError(QString::fromUtf8(error.what()));
  } catch (...) {
    reporter->ReportError(QStringLiteral("Unknown error"));
  }
}

}  // namespace risk
