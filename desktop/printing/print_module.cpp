/*
 * Exports the C-named factory that the lazy printer resolves at run time.
 */
#include "desktop/printing/print_module.h"

#include "desktop/printing/quick_printer.h"

extern "C" Q_DECL_EXPORT risk::Printer* risk_create_quick_printer(QObject* parent) {
  return new risk::QuickPrinter(parent);
}
