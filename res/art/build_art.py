#!/usr/bin/env python3
"""Turns the rendered SVGs into the files the program loads.

The program treats pure green (0,255,0) as "not there" when it shapes its
windows, so every pixel must be either fully drawn or exactly the key: a soft
edge would show as a green fringe on the desktop. The icon is packed by hand
because ImageMagick will not write a 16-colour ICO; the tray's smaller sizes are
averaged down from the same pixel art.

  build_art.py key  RENDERED.png OUT.png   hard-edged, keyed, 24-bit PNG
  build_art.py icon ICON.txt OUT.ico       the icon from 32x32 pixel art: that image as
                                           drawn (4 bpp) and the tray's sizes for 125 %,
                                           150 % and 100 % (20, 24, 16) made from it (32 bpp)
"""
import re
import struct
import subprocess
import sys
import zlib

KEY = (0, 255, 0)
OPAQUE = 128  # alpha at or above this is drawn, below it is key


def near_key(r, g, b):
    # The same test tests/art/check_art.py applies to find blended edges.
    return g > 96 and g - max(r, b) > 60


def read_rgba(path):
    """Pixels as (width, height, bytes) through ImageMagick, unassociated RGBA."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"{path}: not a PNG")
    width, height = struct.unpack(">II", head[16:24])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    if len(raw) != width * height * 4:
        sys.exit(f"{path}: expected {width}x{height} RGBA pixels, got {len(raw)} bytes")
    return width, height, raw


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(path, width, height, rgb):
    """A plain 8-bit RGB PNG with nothing but IHDR, IDAT and IEND, so the bytes depend on the pixels only."""
    stride = width * 3
    rows = b"".join(b"\x00" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    data = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def keyed(src, dst):
    width, height, px = read_rgba(src)
    out = bytearray()
    for i in range(0, len(px), 4):
        r, g, b, a = px[i:i + 4]
        if a < OPAQUE:
            out += bytes(KEY)
        else:
            # The straight (unassociated) colour, not a blend with any
            # background: an outline pixel stays outline-dark at the edge.
            if near_key(r, g, b):
                sys.exit(f"{src}: drawn pixel {i // 4 % width},{i // 4 // width} = {(r, g, b)} is too close to the key")
            out += bytes((r, g, b))
    write_png(dst, width, height, bytes(out))


def read_icon_source(path):
    """The legend and the 32 rows of an icon source: (palette, rows of palette indices or None)."""
    palette, chars, rows = [(0, 0, 0)], {}, []
    with open(path, encoding="ascii") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            legend = re.fullmatch(r"(\S) ([0-9a-fA-F]{6})", line)
            if legend and not rows:
                chars[legend.group(1)] = len(palette)
                palette.append(tuple(bytes.fromhex(legend.group(2))))
                continue
            if len(line) != 32 or any(c != "." and c not in chars for c in line):
                sys.exit(f"{path}:{n}: expected 32 pixels drawn with the legend's characters or '.'")
            rows.append([None if c == "." else chars[c] for c in line])
    if len(rows) != 32 or len(palette) > 16:
        sys.exit(f"{path}: expected 32 rows and at most 15 legend colours")
    return palette + [(0, 0, 0)] * (16 - len(palette)), rows


# The small-icon sizes Windows asks for at 100 %, 125 % and 150 % (200 % takes the 32).
SMALL_SIZES = (16, 20, 24)


def pixel_art_image(palette, rows):
    """The drawn 32x32 image: 16 colours, 4 bpp, with its AND mask."""
    # Both bitmaps are stored bottom row first; each row is already a multiple of 4 bytes.
    xor, andm = bytearray(), bytearray()
    for row in reversed(rows):
        index = [0 if p is None else p for p in row]
        xor += bytes((index[x] << 4) | index[x + 1] for x in range(0, 32, 2))
        bits = [1 if p is None else 0 for p in row]
        andm += bytes(sum(bits[x + k] << (7 - k) for k in range(8)) for x in range(0, 32, 8))
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + colours + bytes(xor) + bytes(andm)


def reduced_image(palette, rows, size):
    """The pixel art averaged down to size x size: each pixel the area-weighted mean of the
    drawn pixels it covers, as straight BGRA, its alpha the share of it they cover."""
    scale = 32 / size
    pixels = []
    for ty in range(size):
        for tx in range(size):
            cover = r = g = b = 0.0
            y0, y1, x0, x1 = ty * scale, (ty + 1) * scale, tx * scale, (tx + 1) * scale
            for sy in range(int(y0), min(32, int(y1 + 0.999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(32, int(x1 + 0.999))):
                    wx = min(x1, sx + 1) - max(x0, sx)
                    p = rows[sy][sx]
                    if p is None or wx <= 0 or wy <= 0:
                        continue
                    weight = wx * wy
                    cover += weight
                    pr, pg, pb = palette[p]
                    r, g, b = r + weight * pr, g + weight * pg, b + weight * pb
            alpha = round(255 * cover / (scale * scale))
            if alpha == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append((round(b / cover), round(g / cover), round(r / cover), alpha))
    xor = bytearray()
    for ty in reversed(range(size)):
        for tx in range(size):
            xor += bytes(pixels[ty * size + tx])
    stride = (size + 31) // 32 * 4
    andm = bytearray()
    for ty in reversed(range(size)):
        bits = [1 if pixels[ty * size + tx][3] == 0 else 0 for tx in range(size)] + [0] * (stride * 8 - size)
        andm += bytes(sum(bits[x + k] << (7 - k) for k in range(8)) for x in range(0, stride * 8, 8))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(andm)


def icon(src, dst):
    palette, rows = read_icon_source(src)
    images = [(32, 16, 4, pixel_art_image(palette, rows))]
    images += [(size, 0, 32, reduced_image(palette, rows, size)) for size in SMALL_SIZES]
    icondir = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, colours, bits, image in images:
        entries += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(image), offset + len(data))
        data += image
    with open(dst, "wb") as f:
        f.write(icondir + entries + data)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("key", "icon"):
        sys.exit(__doc__)
    (keyed if sys.argv[1] == "key" else icon)(sys.argv[2], sys.argv[3])
