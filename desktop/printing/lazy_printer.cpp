/*
 * Defers the print module to the first Print call: it resolves the module's factory, creates the
 * real printer as a child of this object and forwards its Failed and Printed signals. Later calls
 * go straight to that printer.
 */
#include "desktop/printing/lazy_printer.h"

#include <stdexcept>

#include "desktop/companion/companion_path.h"
#include "desktop/printing/print_module.h"

namespace risk {

LazyQuickPrinter::LazyQuickPrinter(QObject* parent) : Printer(parent) {}

void LazyQuickPrinter::Print(const QImage& image, double screenDpiX, double screenDpiY) {
  if (!printer_) {
    module_.setFileName(CompanionPath(QStringLiteral(RISK_PRINT_MODULE_NAME)));
    const auto create =
        reinterpret_cast<CreateQuickPrinterFunction>(module_.resolve(kCreateQuickPrinterSymbol));
    // A failed resolve throws before printer_ is set, so the next Print tries loading again.
    if (!create) {
      throw std::runtime_error("Printing is not available: " + module_.errorString().toStdString());
    }
    printer_ = create(this);
    connect(printer_, &Printer::Failed, this, &Printer::Failed);
    connect(printer_, &Printer::Printed, this, &Printer::Printed);
  }
  printer_->Print(image, screenDpiX, screenDpiY);
}

}  // namespace risk
