#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>

namespace risk {

// Encodes an image as an uncompressed Windows BMP file: 14-byte file header, 40-byte information
// header, colour table (at 8 bits per pixel or fewer), pixel rows bottom row first, each padded
// with zero bytes to a multiple of 4. Nothing follows the pixels.
//
// bitsPerPixel:
//   32  blue, green, red, 0
//   24  blue, green, red
//   16  one little-endian word: red in bits 14-10, green 9-5, blue 4-0 (top 5 bits of each
//       channel, dropping the rest), bit 15 zero
//    8  index into 256 entries: 0-15 the 16 VGA colours, 16-231 a 6x6x6 cube with levels
//       0, 51, 102, 153, 204, 255 (index 16 + 36r + 6g + b), 232-255 the greys 8, 18, ..., 238
//    4  index into the 16 VGA colours, in the order black, maroon, green, olive, navy, purple,
//       teal, grey 808080, silver C0C0C0, red, lime, yellow, blue, fuchsia, aqua, white
//    1  index into black, white
// At 8, 4 and 1 every pixel takes the table entry nearest to it by RGB Euclidean distance, the
// lowest index on a tie; no dithering. At 4 and 1 the leftmost pixel sits in the highest bits.
//
// Any image format is accepted (alpha is ignored). Throws std::invalid_argument for another bit
// count or a null image, std::length_error when the file would not fit the 32-bit size fields.
QByteArray EncodeBmp(const QImage& image, int bitsPerPixel);

// Takes the next `size` bytes of a BMP file.
using BmpBlockWriter = std::function<void(const char* bytes, qint64 size)>;

// The same bytes as EncodeBmp, handed to `write` in order, in blocks of whole rows of about
// 64 KiB: a file can take them as they come, without the whole BMP in memory. Throws as
// EncodeBmp does, before the first block; what `write` throws passes through.
void EncodeBmpInBlocks(const QImage& image, int bitsPerPixel, const BmpBlockWriter& write);

// Bytes per stored pixel row: width x bits per pixel / 8, rounded up to a multiple of 4.
qint64 BmpRowSize(qint64 width, int bitsPerPixel);

}  // namespace risk
