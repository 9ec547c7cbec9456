#pragma once

// Stand-ins for the platform services, recording what the window asks of them.

#include <stdexcept>

#include <QImage>

#include "desktop/clipboard/clipboard.h"
#include "desktop/printing/printer.h"
#include "desktop/save_dialog/save_dialog.h"

namespace risk {

class FakeClipboard final : public Clipboard {
 public:
  void SetText(const QByteArray& bytes) override {
    if (refuse) throw std::runtime_error("Cannot open clipboard");
    text = bytes;
    png.clear();
    bmp.clear();
  }
  void SetImage(const QByteArray& pngBytes, const QByteArray& bmpBytes) override {
    if (refuse) throw std::runtime_error("Cannot open clipboard");
    text.clear();
    png = pngBytes;
    bmp = bmpBytes;
  }
  bool refuse = false;
  QByteArray text, png, bmp;
};

class FakePrinter final : public Printer {
 public:
  void Print(const QImage& image, double dpiX, double dpiY) override {
    if (busy) throw std::runtime_error(kPrintingInProgressMessage);
    printed = image;
    screenDpiX = dpiX;
    screenDpiY = dpiY;
  }
  bool busy = false;
  QImage printed;
  double screenDpiX = 0, screenDpiY = 0;
};

class FakeSaveDialog final : public FileSaveDialog {
 public:
  bool Execute(QWidget*) override {
    ++runs;
    return confirm;
  }
  QString FileName() const override { return path; }
  bool confirm = true;
  QString path;
  int runs = 0;
};

}  // namespace risk
