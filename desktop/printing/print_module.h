#pragma once

// The print module's one entry: a new QuickPrinter, a child of `parent`.

class QObject;

namespace risk {

class Printer;

using CreateQuickPrinterFunction = Printer* (*)(QObject* parent);
inline constexpr const char* kCreateQuickPrinterSymbol = "risk_create_quick_printer";

}  // namespace risk
