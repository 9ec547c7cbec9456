#pragma once

// Quick Print: the window image on one page of the system's default printer, without a dialog.

#include <memory>

#include "desktop/printing/printer.h"

namespace risk {

struct QuickPrintState;

// Prints through Qt Print Support on CUPS. The printer and its default settings are those found
// at the first print that finds a default printer; later prints keep them. The work runs on a
// thread of its own that is never waited for, so a hung print system stalls neither the window
// nor the end of the program.
class QuickPrinter final : public Printer {
  Q_OBJECT

 public:
  explicit QuickPrinter(QObject* parent = nullptr);
  ~QuickPrinter() override;

  // Also throws std::invalid_argument for a null image or a resolution that is not positive.
  void Print(const QImage& image, double screenDpiX, double screenDpiY) override;

 private:
  std::shared_ptr<QuickPrintState> state_;  // shared with the print thread, which may outlive this
};

}  // namespace risk
