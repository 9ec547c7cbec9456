/*
 * Both operations read DisplayBitsPerPixel() on each call, so the depth follows the display at
 * that moment; Save streams blocks rather than encoding the whole file first.
 */
#include "desktop/image/display_bmp_writer.h"

#include "desktop/image/bmp_encoder.h"
#include "desktop/image/bmp_file.h"
#include "desktop/image/display_format.h"

namespace risk {

QByteArray DisplayBmpWriter::Encode(const QImage& image) {
  return EncodeBmp(image, DisplayBitsPerPixel());
}

void DisplayBmpWriter::Save(const QString& path, const QImage& image) {
  SaveBmpFile(path, image, DisplayBitsPerPixel());
}

}  // namespace risk
