#pragma once
// How the window stores its image: as a BMP at the display's bits per pixel, its bytes for the
// clipboard or a file. The window's tests put their own in its place.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace risk {

class BmpWriter {
 public:
  virtual ~BmpWriter() = default;
  // The image as a BMP file's bytes at the display's bits per pixel.
  virtual QByteArray Encode(const QImage& image) = 0;
  // Writes the image's BMP, the bytes of Encode, to path, replacing any file there. Throws
  // std::runtime_error with the message for the error box when the file cannot be written.
  virtual void Save(const QString& path, const QImage& image) = 0;
};

}  // namespace risk
