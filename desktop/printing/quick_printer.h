#pragma once

// Quick Print: the window image on one page of the system's default printer, without a dialog.

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

namespace risk {

struct QuickPrintState;

inline constexpr const char* NoDefaultPrinterMessage =
    "There is no default printer currently selected";
inline constexpr const char* PrinterNotValidMessage = "Printer selected is not valid";
inline constexpr const char* PrintingInProgressMessage = "Printing in progress";

// What the window prints through; the window's tests put their own in its place.
class Printer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Starts printing the window image, taken at the screen's logical resolution, and returns
  // at once. Throws std::runtime_error(PrintingInProgressMessage) while an earlier print is
  // still being handed to the print system. The outcome arrives later on this object's
  // thread as Printed or Failed.
  virtual void Print(const QImage& image, double screenDpiX, double screenDpiY) = 0;

 signals:
  void Failed(const QString& message);
  void Printed();
};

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
