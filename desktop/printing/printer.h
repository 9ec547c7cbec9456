#pragma once

// What the window prints through, and the messages a print can fail with.

#include <QImage>
#include <QObject>
#include <QString>

namespace risk {

inline constexpr const char* kNoDefaultPrinterMessage =
    "There is no default printer currently selected";
inline constexpr const char* kPrinterNotValidMessage = "Printer selected is not valid";
inline constexpr const char* kPrintingInProgressMessage = "Printing in progress";

// What the window prints through; the window's tests put their own in its place.
class Printer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Starts printing the window image, taken at the screen's logical resolution, and returns
  // at once. Throws std::runtime_error(kPrintingInProgressMessage) while an earlier print is
  // still being handed to the print system. The outcome arrives later on this object's
  // thread as Printed or Failed.
  virtual void Print(const QImage& image, double screenDpiX, double screenDpiY) = 0;

 signals:
  void Failed(const QString& message);
  void Printed();
};

}  // namespace risk
