#include "desktop/image/bmp_file.h"

#include <stdexcept>

#include <QSaveFile>

#include "desktop/image/bmp_encoder.h"

namespace risk {
namespace {

// Opens the temporary file, lets `fill` write to it through the writer it is given, and
// renames it over path; any failure or exception removes the temporary file.
template <typename Fill>
void SaveThroughTemporaryFile(const QString& path, Fill fill) {
  QSaveFile file(path);
  // Writing in place when no temporary file can be made would put a partial file at the target.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    throw std::runtime_error("Cannot create file " + path.toStdString());
  fill([&file](const char* bytes, qint64 size) {
    if (file.write(bytes, size) != size) {
      file.cancelWriting();
      throw std::runtime_error("Stream write error");
    }
  });
  // commit() flushes, closes and renames; on failure it removes the temporary file.
  if (!file.commit()) throw std::runtime_error("Stream write error");
}

}  // namespace

void SaveBmpFile(const QString& path, const QByteArray& bytes) {
  SaveThroughTemporaryFile(
      path, [&bytes](const BmpBlockWriter& write) { write(bytes.constData(), bytes.size()); });
}

void SaveBmpFile(const QString& path, const QImage& image, int bitsPerPixel) {
  SaveThroughTemporaryFile(
      path, [&](const BmpBlockWriter& write) { EncodeBmpInBlocks(image, bitsPerPixel, write); });
}

}  // namespace risk
