#include "desktop/image/bmp_file.h"

#include <stdexcept>

#include <QSaveFile>

namespace risk {

void SaveBmpFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Writing in place when no temporary file can be made would put a partial file at the target.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly))
    throw std::runtime_error("Cannot create file " + path.toStdString());
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    throw std::runtime_error("Stream write error");
  }
  // commit() flushes, closes and renames; on failure it removes the temporary file.
  if (!file.commit()) throw std::runtime_error("Stream write error");
}

}  // namespace risk
