#pragma once

// Stand-ins for the platform services, recording what the window asks of them.

#include <stdexcept>
#include <string>

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include "desktop/clipboard/clipboard.h"
#include "desktop/image/bmp_writer.h"
#include "desktop/printing/printer.h"
#include "desktop/save_dialog/file_save_dialog.h"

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

// Encodes with Qt's own BMP writer and writes no file: it keeps the paths it is given, and
// with a failure set it fails as a full disk would.
class FakeBmpWriter final : public BmpWriter {
 public:
  QByteArray Encode(const QImage& image) override {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
  }
  void Save(const QString& path, const QImage& /*image*/) override {
    savedTo.append(path);
    if (!failure.empty()) throw std::runtime_error(failure);
  }
  std::string failure;
  QStringList savedTo;
};

}  // namespace risk
