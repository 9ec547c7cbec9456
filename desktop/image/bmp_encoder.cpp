#include "desktop/image/bmp_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace risk {
namespace {

constexpr int kHeadersSize = 14 + 40;

constexpr std::array<QRgb, 16> kVga = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr int kCubeFirst = 16;
constexpr int kCubeStep = 51;
constexpr int kGreyFirst = 232;
constexpr int kGreyCount = 24;
constexpr int GreyLevel(int k) {
  return 8 + 10 * k;
}

std::array<QRgb, 256> MakePalette8() {
  std::array<QRgb, 256> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = kVga[i];
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette[kCubeFirst + 36 * r + 6 * g + b] =
            qRgb(r * kCubeStep, g * kCubeStep, b * kCubeStep);
  for (int k = 0; k < kGreyCount; ++k)
    palette[kGreyFirst + k] = qRgb(GreyLevel(k), GreyLevel(k), GreyLevel(k));
  return palette;
}

const std::array<QRgb, 256> kPalette8 = MakePalette8();
constexpr std::array<QRgb, 2> kPalette1 = {0x000000, 0xFFFFFF};

int Distance(int r, int g, int b, QRgb c) {
  const int dr = r - qRed(c), dg = g - qGreen(c), db = b - qBlue(c);
  return dr * dr + dg * dg + db * db;
}

int NearestVga(int r, int g, int b, int& bestDistance) {
  int best = 0;
  bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i) {
    const int d = Distance(r, g, b, kVga[i]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int Nearest4(QRgb pixel) {
  int unused = 0;
  return NearestVga(qRed(pixel), qGreen(pixel), qBlue(pixel), unused);
}

// The cube and the grey ramp are regular, so their nearest entries are found directly; only the
// 16 VGA colours are searched. Candidates are compared in index order so ties keep the lowest.
int Nearest8(QRgb pixel) {
  const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  int bestDistance = 0;
  int best = NearestVga(r, g, b, bestDistance);

  const int cube =
      kCubeFirst + 36 * ((r + 25) / kCubeStep) + 6 * ((g + 25) / kCubeStep) + (b + 25) / kCubeStep;
  if (const int d = Distance(r, g, b, kPalette8[cube]); d < bestDistance) {
    bestDistance = d;
    best = cube;
  }

  // The nearest grey lies next to the channels' mean: check the ramp entries on both sides of it.
  const int sum = r + g + b;
  int k = sum < 24 ? 0 : (sum - 24) / 30;
  if (k > kGreyCount - 1) k = kGreyCount - 1;
  int grey = kGreyFirst + k;
  int greyDistance = Distance(r, g, b, kPalette8[grey]);
  if (k + 1 < kGreyCount) {
    if (const int d = Distance(r, g, b, kPalette8[grey + 1]); d < greyDistance) {
      greyDistance = d;
      grey = grey + 1;
    }
  }
  if (greyDistance < bestDistance) best = grey;
  return best;
}

// Nearer to white than to black exactly when r + g + b > 382.5.
int Nearest1(QRgb pixel) {
  return qRed(pixel) + qGreen(pixel) + qBlue(pixel) >= 383 ? 1 : 0;
}

void Put16(uchar* p, quint32 v) {
  p[0] = static_cast<uchar>(v);
  p[1] = static_cast<uchar>(v >> 8);
}

void Put32(uchar* p, quint32 v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

void WriteRow32(const QRgb* src, int width, uchar* dst) {
  if constexpr (std::endian::native == std::endian::little) {
    // The stored word is the pixel's own word without alpha: whole words, which the compiler
    // vectorises, where bytes one by one took a sixth of a save.
    for (int x = 0; x < width; ++x) {
      const quint32 word = src[x] & 0x00FFFFFFu;
      std::memcpy(dst + 4 * x, &word, sizeof word);
    }
  } else {
    for (int x = 0; x < width; ++x) Put32(dst + 4 * x, src[x] & 0x00FFFFFFu);
  }
}

void WriteRow24(const QRgb* src, int width, uchar* dst) {
  for (int x = 0; x < width; ++x) {
    const QRgb c = src[x];
    dst[0] = static_cast<uchar>(c);
    dst[1] = static_cast<uchar>(c >> 8);
    dst[2] = static_cast<uchar>(c >> 16);
    dst += 3;
  }
}

void WriteRow16(const QRgb* src, int width, uchar* dst) {
  for (int x = 0; x < width; ++x) {
    const QRgb c = src[x];
    const quint32 word = ((c >> 9) & 0x7C00u) | ((c >> 6) & 0x03E0u) | ((c >> 3) & 0x001Fu);
    Put16(dst + 2 * x, word);
  }
}

// Packs table indices, leftmost pixel in the highest bits. Window images are mostly runs of one
// colour, so the last lookup is remembered.
template <typename Nearest>
void WriteIndexedRow(const QRgb* src, int width, int bitsPerPixel, uchar* dst, Nearest nearest) {
  const int perByte = 8 / bitsPerPixel;
  QRgb lastPixel = 0;
  int lastIndex = nearest(lastPixel);
  unsigned acc = 0;
  int filled = 0;
  for (int x = 0; x < width; ++x) {
    const QRgb pixel = src[x] & 0x00FFFFFFu;
    if (pixel != lastPixel) {
      lastPixel = pixel;
      lastIndex = nearest(pixel);
    }
    acc = (acc << bitsPerPixel) | static_cast<unsigned>(lastIndex);
    if (++filled == perByte) {
      *dst++ = static_cast<uchar>(acc);
      acc = 0;
      filled = 0;
    }
  }
  if (filled != 0) *dst = static_cast<uchar>(acc << (bitsPerPixel * (perByte - filled)));
}

bool IsSupported(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 32:
    case 24:
    case 16:
    case 8:
    case 4:
    case 1:
      return true;
    default:
      return false;
  }
}

}  // namespace

qint64 BmpRowSize(qint64 width, int bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

namespace {

// What both encodings need: the source in a 32-bit format and the file's sizes.
struct BmpPlan {
  QImage source;
  int bitsPerPixel = 0;
  int width = 0;
  int height = 0;
  qint64 colours = 0;
  qint64 offBits = 0;
  qint64 rowSize = 0;
  qint64 sizeImage = 0;
  qint64 fileSize = 0;
};

BmpPlan Plan(const QImage& image, int bitsPerPixel) {
  if (!IsSupported(bitsPerPixel))
    throw std::invalid_argument("BMP bits per pixel must be 32, 24, 16, 8, 4 or 1, not " +
                                std::to_string(bitsPerPixel));
  if (image.isNull()) throw std::invalid_argument("a null image has no BMP encoding");

  BmpPlan plan;
  // Window images are RGB32 already; anything else is converted once.
  plan.source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                    ? image
                    : image.convertToFormat(QImage::Format_RGB32);
  plan.bitsPerPixel = bitsPerPixel;
  plan.width = plan.source.width();
  plan.height = plan.source.height();
  plan.colours = bitsPerPixel <= 8 ? qint64{1} << bitsPerPixel : 0;
  plan.offBits = kHeadersSize + 4 * plan.colours;
  plan.rowSize = BmpRowSize(plan.width, bitsPerPixel);
  plan.sizeImage = plan.rowSize * plan.height;
  plan.fileSize = plan.offBits + plan.sizeImage;
  if (plan.fileSize > std::numeric_limits<qint32>::max())
    throw std::length_error("image too large for a BMP file");
  return plan;
}

// The file header, the information header and the colour table: plan.offBits bytes.
void WriteHeaders(const BmpPlan& plan, uchar* out) {
  out[0] = 'B';
  out[1] = 'M';
  Put32(out + 2, static_cast<quint32>(plan.fileSize));
  Put32(out + 6, 0);  // both reserved words
  Put32(out + 10, static_cast<quint32>(plan.offBits));
  Put32(out + 14, 40);
  Put32(out + 18, static_cast<quint32>(plan.width));
  Put32(out + 22, static_cast<quint32>(plan.height));
  Put16(out + 26, 1);
  Put16(out + 28, static_cast<quint32>(plan.bitsPerPixel));
  Put32(out + 30, 0);
  Put32(out + 34, static_cast<quint32>(plan.sizeImage));
  Put32(out + 38, 0);
  Put32(out + 42, 0);
  Put32(out + 46, static_cast<quint32>(plan.colours));
  Put32(out + 50, 0);

  const QRgb* table = plan.bitsPerPixel == 8   ? kPalette8.data()
                      : plan.bitsPerPixel == 4 ? kVga.data()
                                               : kPalette1.data();
  for (qint64 i = 0; i < plan.colours; ++i)
    Put32(out + kHeadersSize + 4 * i, table[i] & 0x00FFFFFFu);
}

// Stored row y (0 is the image's bottom row): plan.rowSize bytes.
void WriteStoredRow(const BmpPlan& plan, int y, uchar* row) {
  const auto* src = reinterpret_cast<const QRgb*>(plan.source.constScanLine(plan.height - 1 - y));
  // Zero the whole row's tail first; the writers below fill only the pixel bytes.
  Put32(row + plan.rowSize - 4, 0);
  switch (plan.bitsPerPixel) {
    case 32:
      WriteRow32(src, plan.width, row);
      break;
    case 24:
      WriteRow24(src, plan.width, row);
      break;
    case 16:
      WriteRow16(src, plan.width, row);
      break;
    case 8:
      WriteIndexedRow(src, plan.width, 8, row, Nearest8);
      break;
    case 4:
      WriteIndexedRow(src, plan.width, 4, row, Nearest4);
      break;
    default:
      WriteIndexedRow(src, plan.width, 1, row, Nearest1);
      break;
  }
}

}  // namespace

QByteArray EncodeBmp(const QImage& image, int bitsPerPixel) {
  const BmpPlan plan = Plan(image, bitsPerPixel);
  QByteArray bytes(plan.fileSize, Qt::Uninitialized);
  auto* out = reinterpret_cast<uchar*>(bytes.data());
  WriteHeaders(plan, out);
  for (int y = 0; y < plan.height; ++y)
    WriteStoredRow(plan, y, out + plan.offBits + plan.rowSize * y);
  return bytes;
}

void EncodeBmpInBlocks(const QImage& image, int bitsPerPixel, const BmpBlockWriter& write) {
  // Small enough to stay in the cache between the rows written and the copy to the file.
  constexpr qint64 kBlockSize = 64 * 1024;
  const BmpPlan plan = Plan(image, bitsPerPixel);
  std::vector<uchar> block(
      static_cast<std::size_t>(std::max({kBlockSize, plan.offBits, plan.rowSize})));
  WriteHeaders(plan, block.data());
  qint64 used = plan.offBits;
  for (int y = 0; y < plan.height; ++y) {
    if (used + plan.rowSize > static_cast<qint64>(block.size())) {
      write(reinterpret_cast<const char*>(block.data()), used);
      used = 0;
    }
    WriteStoredRow(plan, y, block.data() + used);
    used += plan.rowSize;
  }
  write(reinterpret_cast<const char*>(block.data()), used);
}

}  // namespace risk
