#pragma once

#include "desktop/image/bmp_writer.h"

namespace risk {

// The BMP of EncodeBmp at DisplayBitsPerPixel(), saved by SaveBmpFile (their contracts and
// exceptions).
class DisplayBmpWriter final : public BmpWriter {
 public:
  QByteArray Encode(const QImage& image) override;
  void Save(const QString& path, const QImage& image) override;
};

}  // namespace risk
