/*
 * Checks EncodeBmp's headers at the window's design size for every supported depth, its rejection
 * of bad bit counts and null images, and that different source formats holding the same colours
 * produce identical bytes.
 */
#include "desktop/image/bmp_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include <QColor>
#include <QImage>

namespace {

// Reads four bytes at `at` as a little-endian word, the byte order of every BMP header field.
std::uint32_t U32(const QByteArray& b, int at) {
  auto byte = [&](int i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::uint32_t U16(const QByteArray& b, int at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

struct WindowSizeCase {
  int bpp;
  std::uint32_t fileSize;
  std::uint32_t offBits;
  std::uint32_t clrUsed;
};

class WindowSizeHeader : public testing::TestWithParam<WindowSizeCase> {};

// The design-size window image at every depth: sizes, offsets and every header field.
TEST_P(WindowSizeHeader, FieldsAndLength) {
  const WindowSizeCase c = GetParam();
  QImage image(792, 573, QImage::Format_RGB32);
  image.fill(QColor(0xF0, 0xF0, 0xF0));
  const QByteArray bmp = risk::EncodeBmp(image, c.bpp);

  // ASSERT rather than EXPECT, because the field reads below reach byte 53 and would run past a
  // shorter array.
  ASSERT_EQ(static_cast<std::uint32_t>(bmp.size()), c.fileSize);
  EXPECT_EQ(bmp.left(2), QByteArray("BM"));
  EXPECT_EQ(U32(bmp, 2), c.fileSize);
  EXPECT_EQ(U32(bmp, 6), 0u);
  EXPECT_EQ(U32(bmp, 10), c.offBits);
  EXPECT_EQ(U32(bmp, 14), 40u);
  EXPECT_EQ(U32(bmp, 18), 792u);
  EXPECT_EQ(U32(bmp, 22), 573u);
  EXPECT_EQ(U16(bmp, 26), 1u);
  EXPECT_EQ(U16(bmp, 28), static_cast<std::uint32_t>(c.bpp));
  EXPECT_EQ(U32(bmp, 30), 0u);
  EXPECT_EQ(U32(bmp, 34), c.fileSize - c.offBits);
  EXPECT_EQ(U32(bmp, 38), 0u);
  EXPECT_EQ(U32(bmp, 42), 0u);
  EXPECT_EQ(U32(bmp, 46), c.clrUsed);
  EXPECT_EQ(U32(bmp, 50), 0u);
  EXPECT_EQ(risk::BmpRowSize(792, c.bpp) * 573, static_cast<qint64>(c.fileSize - c.offBits));
}

INSTANTIATE_TEST_SUITE_P(
    EveryDepth, WindowSizeHeader,
    testing::Values(WindowSizeCase{32, 1815318, 54, 0}, WindowSizeCase{24, 1361502, 54, 0},
                    WindowSizeCase{16, 907686, 54, 0}, WindowSizeCase{8, 454894, 1078, 256},
                    WindowSizeCase{4, 227026, 118, 16}, WindowSizeCase{1, 57362, 62, 2}),
    [](const testing::TestParamInfo<WindowSizeCase>& param) {
      return std::to_string(param.param.bpp) + "bpp";
    });

TEST(EncodeBmp, RejectsOtherBitCountsAndNullImages) {
  const QImage image(2, 2, QImage::Format_RGB32);
  // Near neighbours of the valid counts, larger depths and a negative count must all throw, while
  // the image itself is valid.
  for (int bpp : {0, 2, 3, 15, 48, 64, -32}) {
    EXPECT_THROW(risk::EncodeBmp(image, bpp), std::invalid_argument) << bpp;
  }
  EXPECT_THROW(risk::EncodeBmp(QImage(), 32), std::invalid_argument);
}

// Whatever the source format, only the colours count: alpha and storage layout never reach the
// file (a fourth byte at 32 bits carries no colour).
TEST(EncodeBmp, SourceFormatDoesNotChangeTheFile) {
  QImage reference(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      reference.setPixel(x, y, qRgb(40 * x + 7, 90 * y + 3, 255 - 30 * x));

  // Alpha differs per column (0x00, 0x10, ..., 0x40) while the colours match the reference, so the
  // bytes come out equal only if alpha is ignored.
  QImage withAlpha(5, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      withAlpha.setPixel(x, y, (reference.pixel(x, y) & 0x00FFFFFFu) | (0x10u * x) << 24);

  const QImage others[] = {reference.convertToFormat(QImage::Format_RGB888),
                           reference.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                           reference.convertToFormat(QImage::Format_BGR30), withAlpha};
  // Each depth's expected bytes come from the RGB32 image, which Plan uses without conversion.
  for (int bpp : {32, 24, 16, 8, 4, 1}) {
    const QByteArray expected = risk::EncodeBmp(reference, bpp);
    for (const QImage& other : others) {
      EXPECT_EQ(risk::EncodeBmp(other, bpp), expected)
          << "format " << other.format() << " at " << bpp;
    }
  }
}

}  // namespace
