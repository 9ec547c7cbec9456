/*
 * Turns square pixel art, one character per pixel, into the two images of a Glyph. ArtOf picks the
 * rows for a Picture, Decode maps each character to the colour at its index in kPaletteKeys, and
 * Greyed derives the disabled image from the decoded one. A static_assert checks at compile time
 * that every art is square and uses only palette keys, which lets Decode index rows and palette
 * without checks.
 */
#include "controls/glyphs.h"

#include <array>
#include <span>
#include <string_view>

#include <QColor>

namespace risk {

namespace {

// One character per pixel: the 16 standard colours, olive ('.') standing for transparency.
constexpr std::string_view kPaletteKeys = ".KMGNPTDSRLYBFAW";
// Indexed by a key's position in kPaletteKeys, so both must keep the same order and length.
constexpr std::array<QRgb, 16> kPaletteColours{
    qRgb(128, 128, 0),   qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
// Decode writes this key as fully transparent, so the first palette colour is never drawn.
constexpr char kTransparentKey = '.';

template <std::size_t N>
using Art = std::array<std::string_view, N>;

// True only for N rows of N palette keys each; used in the static_assert, so a bad row fails the
// build.
template <std::size_t N>
constexpr bool IsSquareArt(const Art<N>& rows) {
  for (std::string_view row : rows) {
    if (row.size() != N) return false;
    for (char key : row) {
      if (kPaletteKeys.find(key) == std::string_view::npos) return false;
    }
  }
  return true;
}

// clang-format off
constexpr Art<16> kPrinterArt{
    "................",
    "....KKKKKKKK....",
    "....KWWWWWWK....",
    "....KWDDDDWK....",
    "....KWWWWWWK....",
    "..KKKKKKKKKKKK..",
    ".KSSSSSSSSSSSSK.",
    ".KWSSSSSSSSLLSK.",
    ".KSSSSSSSSSSSSK.",
    ".KDDDDDDDDDDDDK.",
    ".KDKKKKKKKKKKDK.",
    ".KKKWWWWWWWWKKK.",
    "...KWDDDDDDWK...",
    "...KWWWWWWWWK...",
    "...KKKKKKKKKK...",
    "................",
};

constexpr Art<16> kFolderTreeArt{
    ".KKK............",
    "KYWYKKKK........",
    "KYYYYYYK........",
    "KYYYYYYK........",
    "KYYYYYYK........",
    "KKKKKKKK........",
    "...D....KKK.....",
    "...D...KYWYKKKK.",
    "...DDDDKYYYYYYK.",
    "...D...KYYYYYYK.",
    "...D...KKKKKKKK.",
    "...D....KKK.....",
    "...D...KYWYKKKK.",
    "...DDDDKYYYYYYK.",
    ".......KYYYYYYK.",
    ".......KKKKKKKK.",
};

constexpr Art<16> kHandWritingArt{
    "KKKKKKKKKK......",
    "KWWWWWWWWK......",
    "KWNNNNNNWK......",
    "KWWWWWWWWK...KK.",
    "KWNNNNNWWK..KRRK",
    "KWWWWWWWWK.KRRK.",
    "KWNNNNWWWKKRRK..",
    "KWWWWWWWKRRKYK..",
    "KWNNWWWKRRKYYYK.",
    "KWWWWWKRRKYYYYYK",
    "KWWWWWKRKYYYYYYK",
    "KWWWWWKKYYYYYYK.",
    "KWWWWWWKYYYYYK..",
    "KWWWWWWWKYYYK...",
    "KKKKKKKKKKKK....",
    "................",
};

constexpr Art<18> kTickArt{
    "..................",
    "..................",
    "..................",
    "..................",
    "..............GG..",
    ".............GGG..",
    "............GGG...",
    "...........GGG....",
    "..........GGG.....",
    "...GG....GGG......",
    "...GGG..GGG.......",
    "....GGGGGG........",
    ".....GGGG.........",
    "......GG..........",
    "..................",
    "..................",
    "..................",
    "..................",
};

constexpr Art<18> kCrossArt{
    "..................",
    "..................",
    "..................",
    "...RR........RR...",
    "...RRR......RRR...",
    "....RRR....RRR....",
    ".....RRR..RRR.....",
    "......RRRRRR......",
    ".......RRRR.......",
    ".......RRRR.......",
    "......RRRRRR......",
    ".....RRR..RRR.....",
    "....RRR....RRR....",
    "...RRR......RRR...",
    "...RR........RR...",
    "..................",
    "..................",
    "..................",
};
// clang-format on

static_assert(IsSquareArt(kPrinterArt) && IsSquareArt(kFolderTreeArt) &&
              IsSquareArt(kHandWritingArt) && IsSquareArt(kTickArt) && IsSquareArt(kCrossArt));

// The image is as wide and high as there are rows; an empty span, as ArtOf returns for an unlisted
// picture, gives a 0 × 0 image.
QImage Decode(std::span<const std::string_view> rows) {
  const int size = static_cast<int>(rows.size());
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const char key = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      image.setPixel(
          x, y,
          key == kTransparentKey ? qRgba(0, 0, 0, 0) : kPaletteColours[kPaletteKeys.find(key)]);
    }
  }
  return image;
}

// The usual disabled look: dark strokes engraved in grey over a white shadow.
QImage Greyed(const QImage& normal) {
  // By qGray, black (0) and mid grey (128) count as dark; silver (192) and white (255) do not.
  constexpr int kDarkBelow = 160;
  QImage greyed(normal.size(), QImage::Format_ARGB32);
  // Starts transparent, so pixels that are neither dark nor shadow stay empty.
  greyed.fill(Qt::transparent);
  auto dark = [&](int x, int y) {
    const QRgb pixel = normal.pixel(x, y);
    // Transparent pixels never count as dark.
    return qAlpha(pixel) != 0 && qGray(pixel) < kDarkBelow;
  };
  for (int y = 0; y < normal.height(); ++y) {
    for (int x = 0; x < normal.width(); ++x) {
      // Grey for a dark pixel; otherwise white when the pixel above left is dark, so grey wins
      // where they meet and row 0 and column 0 get no shadow.
      if (dark(x, y)) {
        greyed.setPixel(x, y, qRgb(128, 128, 128));
      } else if (x > 0 && y > 0 && dark(x - 1, y - 1)) {
        greyed.setPixel(x, y, qRgb(255, 255, 255));
      }
    }
  }
  return greyed;
}

// Each array converts to a span of its rows, so Decode takes the size from the span.
std::span<const std::string_view> ArtOf(Picture picture) {
  switch (picture) {
    case Picture::Printer:
      return kPrinterArt;
    case Picture::FolderTree:
      return kFolderTreeArt;
    case Picture::HandWriting:
      return kHandWritingArt;
    case Picture::Tick:
      return kTickArt;
    case Picture::Cross:
      return kCrossArt;
  }
  return {};
}

}  // namespace

// Both images are made anew on every call.
Glyph PictureGlyph(Picture picture) {
  QImage normal = Decode(ArtOf(picture));
  QImage disabled = Greyed(normal);
  return {std::move(normal), std::move(disabled)};
}

}  // namespace risk
