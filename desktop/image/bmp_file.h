#pragma once

#include <QByteArray>
#include <QImage>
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

// The image's BMP at bitsPerPixel (the bytes of EncodeBmp), saved as above, its rows encoded a
// block at a time as the file takes them rather than the whole file first: a save then needs
// no memory the size of the file. Throws EncodeBmp's exceptions too.
void SaveBmpFile(const QString& path, const QImage& image, int bitsPerPixel);

}  // namespace risk
