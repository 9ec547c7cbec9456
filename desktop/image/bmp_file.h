#pragma once

#include <QByteArray>
#include <QString>

namespace risk {

// Writes a complete BMP file (the bytes of EncodeBmp) to path, replacing any file there.
// The bytes go to a temporary file in the same folder, which is renamed over the target only
// once everything is written, so a failure leaves neither a partial file nor a damaged
// original, and no temporary file remains.
//
// Throws std::runtime_error:
//   "Cannot create file " + path  the file cannot be created (no such folder, no permission,
//                                 the path names a folder)
//   "Stream write error"          writing or completing the file fails (disk full)
void SaveBmpFile(const QString& path, const QByteArray& bytes);

}  // namespace risk
