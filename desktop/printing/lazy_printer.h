#pragma once

#include <QLibrary>

#include "desktop/printing/printer.h"

namespace risk {

// Quick Print with the print system loaded at the first print: Qt Print Support and CUPS bring
// some twenty libraries that the start of the calculator need not wait for. The printer itself
// lives in the print module, found like the program's other companion files.
class LazyQuickPrinter final : public Printer {
  Q_OBJECT

 public:
  explicit LazyQuickPrinter(QObject* parent = nullptr);

  // Throws std::runtime_error when the print module cannot be loaded, and whatever the
  // printer throws.
  void Print(const QImage& image, double screenDpiX, double screenDpiY) override;

 private:
  QLibrary module_;
  Printer* printer_ = nullptr;  // a child of this object once loaded
};

}  // namespace risk
