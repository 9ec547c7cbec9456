#include "desktop/printing/quick_printer.h"

#include <cups/cups.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPoint>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRect>
#include <QStringList>

#include "desktop/printing/printed_size.h"

namespace risk {

struct QuickPrintState {
  std::mutex mutex;
  // Guarded by mutex.
  bool busy = false;              // from Print() until the job has been handed over
  QuickPrinter* owner = nullptr;  // null once the QuickPrinter is gone

  // Used only by the print thread that runs while busy is set.
  QString printerName;                // fixed by the first print that finds a default printer
  std::unique_ptr<QPrinter> printer;  // that printer with the default settings read then
};

namespace {

// Set as the application object goes away. A print thread that comes back from a hung print
// system afterwards ends without touching Qt again.
std::atomic<bool> applicationClosing{false};

void MarkApplicationClosing() {
  applicationClosing = true;
}

// Quick Print asks nothing: a print system that wants a password refuses the job instead.
// Qt's CUPS plugin would otherwise open a password dialog, which must not happen off the GUI
// thread. libcups keeps the callback per thread.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;
}

// Asked afresh for every print: Qt reports success for a job that a stopped printer holds or
// that a printer refusing jobs drops, and for a printer that has been deleted. A destination
// that does not report these attributes is taken as usable.
bool Usable(const QString& printerName) {
  const QStringList parts = printerName.split(u'/');
  const QByteArray queue = parts.value(0).toLocal8Bit();
  const QByteArray instance = parts.value(1).toLocal8Bit();
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                       instance.isEmpty() ? nullptr : instance.constData());
  if (dest == nullptr) {
    return false;
  }
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool stopped = state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED;
  const bool refusing = accepting != nullptr && std::strcmp(accepting, "false") == 0;
  cupsFreeDests(1, dest);
  return !stopped && !refusing;
}

struct Outcome {
  bool abandoned = false;  // the application went away meanwhile: report nothing
  QString failure;         // empty when the page went to the printer
};

Outcome Abandoned() {
  return {true, {}};
}
Outcome Failure(const char* message) {
  return {false, QString::fromLatin1(message)};
}

// Any call into Qt or CUPS here may hang for as long as the print system does.
Outcome PrintPage(QuickPrintState& state, const QImage& image, double screenDpiX,
                  double screenDpiY) {
  cupsSetPasswordCB2(NoPassword, nullptr);
  if (state.printerName.isEmpty()) {
    const QPrinterInfo found = QPrinterInfo::defaultPrinter();
    cupsSetPasswordCB2(NoPassword, nullptr);  // the plugin sets its own when it first loads
    if (applicationClosing) {
      return Abandoned();
    }
    if (found.isNull()) {
      return Failure(kNoDefaultPrinterMessage);
    }
    state.printerName = found.printerName();
  }
  if (!state.printer) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(state.printerName);
    if (applicationClosing) {
      return Abandoned();
    }
    if (info.isNull()) {
      return Failure(kPrinterNotValidMessage);
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Without a print device Qt would draw the job and silently send nothing.
    if (printer->printerName().isEmpty()) {
      return Failure(kPrinterNotValidMessage);
    }
    if (const QPageSize paper = info.defaultPageSize(); paper.isValid()) {
      printer->setPageSize(paper);
    }
    printer->setDocName(QString());
    state.printer = std::move(printer);
  }

  // Last request before the job: cupsLastError() afterwards reports the job and nothing older.
  const bool usable = Usable(state.printerName);
  if (applicationClosing) {
    return Abandoned();
  }
  if (!usable) {
    return Failure(kPrinterNotValidMessage);
  }

  QPrinter& printer = *state.printer;
  const PrintedSize size = PrintedSizeOf(image.width(), image.height(), printer.logicalDpiX(),
                                         printer.logicalDpiY(), screenDpiX, screenDpiY);
  QPainter painter;
  if (!painter.begin(&printer)) {
    return Failure(kPrinterNotValidMessage);
  }
  // (0, 0) is the top-left corner of the printable area; what lies beyond that area is cut
  // off, as on paper, rather than fitted.
  painter.setClipRect(
      QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
  painter.drawImage(QRect(0, 0, size.Width, size.Height), image);
  painter.end();  // hands the job to CUPS
  if (cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST) {
    return Failure(kPrinterNotValidMessage);
  }
  return {};
}

void RunPrint(std::shared_ptr<QuickPrintState> state, QImage image, double screenDpiX,
              double screenDpiY) {
  Outcome outcome;
  try {
    outcome = PrintPage(*state, image, screenDpiX, screenDpiY);
  } catch (const std::exception& error) {
    outcome = {false, QString::fromLocal8Bit(error.what())};
  } catch (...) {
    outcome = Failure(kPrinterNotValidMessage);
  }

  const std::lock_guard lock(state->mutex);
  state->busy = false;
  if (applicationClosing) {
    // Qt's objects may be gone: leave this printer to the end of the process.
    static_cast<void>(state->printer.release());
    return;
  }
  if (outcome.abandoned || state->owner == nullptr) {
    return;
  }
  // Holding the lock keeps the owner alive while the call is queued; Qt drops the call if the
  // owner is deleted before its thread gets to it.
  QuickPrinter* owner = state->owner;
  QMetaObject::invokeMethod(
      owner,
      [owner, failure = std::move(outcome.failure)] {
        if (failure.isEmpty()) {
          emit owner->Printed();
        } else {
          emit owner->Failed(failure);
        }
      },
      Qt::QueuedConnection);
}

}  // namespace

QuickPrinter::QuickPrinter(QObject* parent)
    : Printer(parent), state_(std::make_shared<QuickPrintState>()) {
  state_->owner = this;
  applicationClosing = false;
  qAddPostRoutine(MarkApplicationClosing);
}

QuickPrinter::~QuickPrinter() {
  // Never waits for the print thread: it keeps the state alive and finds no owner.
  const std::lock_guard lock(state_->mutex);
  state_->owner = nullptr;
}

void QuickPrinter::Print(const QImage& image, double screenDpiX, double screenDpiY) {
  if (image.isNull()) {
    throw std::invalid_argument("QuickPrinter::Print: no image");
  }
  if (!(screenDpiX > 0) || !(screenDpiY > 0)) {
    throw std::invalid_argument("QuickPrinter::Print: screen resolution must be positive");
  }
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->busy) {
      throw std::runtime_error(kPrintingInProgressMessage);
    }
    state_->busy = true;
  }
  try {
    // Detached: nothing ever joins it, so closing the program never waits on CUPS.
    std::thread(RunPrint, state_, image, screenDpiX, screenDpiY).detach();
  } catch (...) {
    const std::lock_guard lock(state_->mutex);
    state_->busy = false;
    throw;
  }
}

}  // namespace risk
