// Reads an image file and writes PREFIX_<bpp>.bmp for every bit count given.
//   image_bmp_write INPUT PREFIX BPP...
#include <cstdio>
#include <exception>

#include <QImage>
#include <QString>

#include "desktop/image/bmp_encoder.h"
#include "desktop/image/bmp_file.h"

int main(int argc, char** argv) {
  // Needs the input, the prefix and at least one bit count; a wrong call exits 2, an unreadable
  // image or a throwing encode exits 1.
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s INPUT PREFIX BPP...\n", argv[0]);
    return 2;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  // The first bit count that throws ends the run; files already written for earlier counts stay on
  // disk.
  try {
    for (int i = 3; i < argc; ++i) {
      // Text that is not a number converts to 0 and is passed on as such.
      const int bpp = QString::fromLatin1(argv[i]).toInt();
      risk::SaveBmpFile(QString::fromLocal8Bit(argv[2]) + '_' + QString::number(bpp) + ".bmp",
                        risk::EncodeBmp(image, bpp));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
