#!/usr/bin/python3
"""Reads BMP files written by the encoder with Pillow and a plain header parser.

Usage: check_bmp.py WRITER
WRITER is image_bmp_write; fixture images are made here, written as PPM, encoded at every bit
count, and every file is checked: header fields, colour table, row padding, unused bits, and the
pixels as Pillow decodes them against the colours each depth must keep.
"""
import random
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

DEPTHS = (32, 24, 16, 8, 4, 1)

VGA = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0x80, 0x80, 0x80),
    (0xC0, 0xC0, 0xC0), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
LEVELS = (0, 51, 102, 153, 204, 255)
PALETTES = {
    8: (VGA + [(r, g, b) for r in LEVELS for g in LEVELS for b in LEVELS]
        + [(v, v, v) for v in range(8, 239, 10)]),
    4: VGA,
    1: [(0, 0, 0), (255, 255, 255)],
}


def nearest(palette, colour):
    """Entry at the least squared RGB distance; the first one on a tie."""
    return min(palette, key=lambda c: sum((a - b) ** 2 for a, b in zip(c, colour)))


def fixtures():
    rng = random.Random(7)

    def rand(w, h):
        return w, h, [tuple(rng.randrange(256) for _ in range(3)) for _ in range(w * h)]

    # Colours at the edges of the reductions: 5-bit steps (7/8, 247/248), cube midpoints (25/26),
    # grey-ramp ties (13 lies halfway between 8 and 18), the black/white split (sums 382 and 383),
    # the default window colour 239.
    return {
        "3x2": (3, 2, [(255, 0, 0), (0, 255, 0), (0, 0, 255),
                       (239, 239, 239), (13, 13, 13), (128, 128, 128)]),
        "5x3": (5, 3, [(7, 8, 247), (248, 249, 255), (25, 26, 51), (76, 77, 127), (128, 127, 129),
                       (192, 192, 192), (0, 0, 0), (255, 255, 255), (127, 127, 128), (1, 2, 3),
                       (200, 100, 50), (51, 102, 153), (240, 15, 130), (128, 128, 127),
                       (10, 250, 128)]),
        "8x2": rand(8, 2),
        "33x4": rand(33, 4),
    }


def expected_pixel(colour, bpp):
    if bpp in PALETTES:
        return nearest(PALETTES[bpp], colour)
    return colour


def check_file(path, width, height, pixels, bpp, errors):
    def fail(message):
        errors.append(f"{path.name}: {message}")

    data = path.read_bytes()
    colours = 2 ** bpp if bpp <= 8 else 0
    row_size = (width * bpp + 31) // 32 * 4
    off_bits = 54 + 4 * colours
    size_image = row_size * height

    bf_type, bf_size, res1, res2, bf_off = struct.unpack_from("<2sIHHI", data, 0)
    (bi_size, bi_width, bi_height, planes, bit_count, compression, bi_size_image,
     xppm, yppm, clr_used, clr_important) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    fields = {
        "bfType": (bf_type, b"BM"), "bfSize": (bf_size, off_bits + size_image),
        "bfReserved1": (res1, 0), "bfReserved2": (res2, 0), "bfOffBits": (bf_off, off_bits),
        "biSize": (bi_size, 40), "biWidth": (bi_width, width), "biHeight": (bi_height, height),
        "biPlanes": (planes, 1), "biBitCount": (bit_count, bpp), "biCompression": (compression, 0),
        "biSizeImage": (bi_size_image, size_image), "biXPelsPerMeter": (xppm, 0),
        "biYPelsPerMeter": (yppm, 0), "biClrUsed": (clr_used, colours),
        "biClrImportant": (clr_important, 0),
        "file length": (len(data), off_bits + size_image),
    }
    for name, (actual, wanted) in fields.items():
        if actual != wanted:
            fail(f"{name} is {actual!r}, expected {wanted!r}")
    if errors:
        return

    if colours:
        table = [struct.unpack_from("<BBBB", data, 54 + 4 * i) for i in range(colours)]
        wanted = [(b, g, r, 0) for r, g, b in PALETTES[bpp]]
        if table != wanted:
            fail("colour table differs")

    pixel_bytes = (width * bpp + 7) // 8
    for stored in range(height):
        row = data[off_bits + stored * row_size: off_bits + (stored + 1) * row_size]
        if any(row[pixel_bytes:]):
            fail(f"stored row {stored}: padding not zero")
        if bpp == 32 and any(row[3:4 * width:4]):
            fail(f"stored row {stored}: fourth byte not zero")
        if bpp == 16 and any(row[1:2 * width:2][x] & 0x80 for x in range(width)):
            fail(f"stored row {stored}: bit 15 set")
        unused_bits = pixel_bytes * 8 - width * bpp
        if unused_bits and row[pixel_bytes - 1] & ((1 << unused_bits) - 1):
            fail(f"stored row {stored}: bits after the last pixel not zero")

    with Image.open(path) as image:
        if image.format != "BMP" or image.size != (width, height):
            fail(f"Pillow reads {image.format} {image.size}")
            return
        decoded = list(image.convert("RGB").getdata())
    for i, (source, got) in enumerate(zip(pixels, decoded)):
        if bpp == 16:
            ok = all(a >> 3 == b >> 3 for a, b in zip(source, got))
            wanted = tuple(c >> 3 << 3 for c in source)
        else:
            wanted = expected_pixel(source, bpp)
            ok = got == wanted
        if not ok:
            fail(f"pixel ({i % width}, {i // width}) from {source}: got {got}, expected {wanted}")


def main():
    writer = sys.argv[1]
    errors = []
    checked = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, (width, height, pixels) in fixtures().items():
            source = Path(folder) / f"{name}.ppm"
            image = Image.new("RGB", (width, height))
            image.putdata(pixels)
            image.save(source)
            prefix = Path(folder) / name
            subprocess.run([writer, str(source), str(prefix)] + [str(d) for d in DEPTHS],
                           check=True)
            for bpp in DEPTHS:
                check_file(Path(f"{prefix}_{bpp}.bmp"), width, height, pixels, bpp, errors)
                checked += 1
    for error in errors:
        print(error)
    print(f"{checked} files checked, {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
