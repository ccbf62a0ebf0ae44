#!/usr/bin/env python3
"""Checks the program's pictures: res/BackPic.png, res/Talk.png, res/Orvela.ico.

The program cuts its windows to the drawn part of each picture by treating pure
green (0,255,0) as "not there", so a single blended edge pixel shows up as a
green speck on the user's desktop. It also stands the character on the bottom
of the screen and writes the dictionary entry into a fixed box of the bubble,
so the pictures' sizes and layout are part of the program, not just taste.

  check_art.py RES_DIR
"""
import struct
import sys
import zlib

KEY = (0, 255, 0)
TEXT_BOX = (10, 20, 300, 130)  # where the bubble's text goes, both corners inclusive
TEXT_MARGIN = 2                # white kept around it so no glyph meets the outline


class Picture:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels  # pixels[y][x] = (r, g, b)

    def drawn(self, x, y):
        return self.pixels[y][x] != KEY

    def drawn_rows(self):
        return [y for y in range(self.height) if any(self.drawn(x, y) for x in range(self.width))]

    def right_edges(self):
        """The right-most drawn x of each row that has one."""
        return {y: max(x for x in range(self.width) if self.drawn(x, y)) for y in self.drawn_rows()}

    def silhouette(self):
        """Drawn pixels that touch the key (or the picture's side) left, right, above or below."""
        for y in range(self.height):
            for x in range(self.width):
                if self.drawn(x, y):
                    for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                        if not (0 <= nx < self.width and 0 <= ny < self.height) or not self.drawn(nx, ny):
                            # The bottom row meets the screen's edge, not the desktop.
                            if ny != self.height:
                                yield x, y
                                break


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_png(path):
    """Decodes an 8-bit, non-interlaced RGB or RGBA PNG; anything else is a fault here."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, header, idat = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"must be an 8-bit RGB or RGBA PNG, not depth {depth} colour type {colour}"
                         f"{' interlaced' if interlace else ''}")
    step = 3 if colour == 2 else 4
    stride = width * step
    raw = zlib.decompress(idat)
    prior, rows = bytearray(stride), []
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            c = prior[i - step] if i >= step else 0
            b = prior[i]
            row[i] = (row[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        pixels = []
        for x in range(0, stride, step):
            if step == 4 and row[x + 3] != 255:
                raise ValueError(f"pixel {x // step},{y} is not fully opaque (alpha {row[x + 3]}); "
                                 "transparency must come from the key colour alone")
            pixels.append(tuple(row[x:x + 3]))
        rows.append(pixels)
        prior = row
    return Picture(width, height, rows)


def luma(rgb):
    r, g, b = rgb
    return (299 * r + 587 * g + 114 * b) // 1000


# --- checks: each takes the decoded pictures and returns a list of problems ---

def sizes(p):
    problems = []
    c, t = p["BackPic.png"], p["Talk.png"]
    if not (150 <= c.width <= 200 and 150 <= c.height <= 220):
        problems.append(f"BackPic.png is {c.width}x{c.height}; wanted 150-200 wide, 150-220 high")
    if not (TEXT_BOX[2] + TEXT_MARGIN + 8 <= t.width <= 400 and TEXT_BOX[3] + TEXT_MARGIN + 8 <= t.height < c.height):
        problems.append(f"Talk.png is {t.width}x{t.height}; it must hold the text box with its outline "
                        f"and stay lower than the character ({c.height})")
    return problems


def near_key(rgb):
    # Nothing in the drawings is green, so any clearly green pixel that is not
    # the key itself is an edge blended into it; a half-and-half blend of the
    # dark outline and the key lands at about (30,148,18), which this still counts.
    r, g, b = rgb
    return g > 96 and g - max(r, b) > 60


def fringe(name):
    def check(p):
        pic = p[name]
        bad = [(x, y, rgb) for y, row in enumerate(pic.pixels) for x, rgb in enumerate(row)
               if rgb != KEY and near_key(rgb)]
        return [f"{name}: {len(bad)} greenish pixels next to the key, first {bad[0]}"] if bad else []
    return check


def standing(p):
    c = p["BackPic.png"]
    rows = c.drawn_rows()
    if not rows:
        return ["BackPic.png has nothing drawn"]
    problems = []
    if rows[-1] != c.height - 1:
        problems.append(f"BackPic.png: the lowest drawn row is {rows[-1]}, not the bottom row {c.height - 1}")
    tall = rows[-1] - rows[0] + 1
    if not 150 <= tall <= 220:
        problems.append(f"BackPic.png: the character is {tall} px tall, wanted 150-220")
    return problems


def dark_outline(p):
    c = p["BackPic.png"]
    light = [(x, y, c.pixels[y][x]) for x, y in c.silhouette() if luma(c.pixels[y][x]) >= 110]
    return [f"BackPic.png: {len(light)} edge pixels are not outline-dark, first {light[0]}"] if light else []


def text_box_white(p):
    t = p["Talk.png"]
    x0, y0, x1, y1 = TEXT_BOX
    x0, y0, x1, y1 = x0 - TEXT_MARGIN, y0 - TEXT_MARGIN, x1 + TEXT_MARGIN, y1 + TEXT_MARGIN
    if x1 >= t.width or y1 >= t.height:
        return ["Talk.png is too small for its text box"]
    bad = [(x, y, t.pixels[y][x]) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
           if t.pixels[y][x] != (255, 255, 255)]
    return [f"Talk.png: {len(bad)} pixels in or beside the text box are not white, first {bad[0]}"] if bad else []


def bubble_closed(p):
    t = p["Talk.png"]
    open_ = [(x, y) for x, y in t.silhouette() if t.pixels[y][x] == (255, 255, 255)]
    return [f"Talk.png: the white inside meets the desktop at {open_[0]}; the outline has a gap"] if open_ else []


def tail_right(p):
    # The bubble body's right side is a straight edge; only the tail reaches
    # past it, in a narrow band of rows, towards the character on the right.
    edges = p["Talk.png"].right_edges()
    if not edges:
        return ["Talk.png has nothing drawn"]
    far = max(edges.values())
    body = sorted(edges.values())[len(edges) // 2]
    tail_rows = [y for y, x in edges.items() if x >= far - 3]
    problems = []
    if far - body < 10:
        problems.append(f"Talk.png: nothing sticks out right of the body (body edge {body}, right-most {far})")
    if len(tail_rows) > len(edges) // 4:
        problems.append(f"Talk.png: {len(tail_rows)} of {len(edges)} rows reach the right-most column; "
                        "that is a wide side, not a tail")
    return problems


def small_image(data, size, at, length):
    """Problems of one of the tray's 32-bpp images of size x size."""
    name = f"Orvela.ico {size}x{size}"
    stride = (size + 31) // 32 * 4
    if length != 40 + size * size * 4 + size * stride or at + length > len(data):
        return [f"{name}: image is {length} bytes, wanted a header, BGRA pixels and a mask"]
    hsize, bw, bh, planes, bits, compression = struct.unpack("<IiiHHI", data[at:at + 20])
    if (hsize, bw, bh, planes, bits, compression) != (40, size, 2 * size, 1, 32, 0):
        return [f"{name}: bitmap header {(hsize, bw, bh, planes, bits, compression)}"]
    pixels = data[at + 40:at + 40 + size * size * 4]
    shown = sum(1 for i in range(3, len(pixels), 4) if pixels[i] >= 128)
    problems = []
    if not size * size // 4 <= shown < size * size:
        problems.append(f"{name}: {shown} of {size * size} pixels are drawn; the face should fill much of it")
    return problems


def icon(p):
    data = p["Orvela.ico"]
    if len(data) < 6 + 16 + 40:
        return ["Orvela.ico is too short for one icon"]
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind, count) != (0, 1, 4):
        return [f"Orvela.ico: header {reserved, kind, count}, wanted four images (0, 1, 4)"]
    entries = [struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i]) for i in range(count)]
    w, h, colours, _, planes, bits, size, offset = entries[0]
    problems = []
    if (w, h, colours, bits) != (32, 32, 16, 4):
        problems.append(f"Orvela.ico: entry is {w}x{h}, {colours} colours, {bits} bpp; wanted 32x32, 16, 4")
    ends = sorted(e[7] + e[6] for e in entries)
    if ends[-1] != len(data):
        return problems + [f"Orvela.ico: the last image ends at {ends[-1]}, not at the file's end ({len(data)})"]
    for size_wanted, entry in zip((16, 20, 24), entries[1:]):
        ew, eh, _, _, _, ebits, elength, eoffset = entry
        if (ew, eh, ebits) != (size_wanted, size_wanted, 32):
            problems.append(f"Orvela.ico: entry is {ew}x{eh}, {ebits} bpp; wanted {size_wanted}x{size_wanted}, 32")
        else:
            problems += small_image(data, size_wanted, eoffset, elength)
    info = struct.unpack("<IiiHHIIiiII", data[offset:offset + 40])
    hsize, bw, bh, bplanes, bbits, compression, _, _, _, used, _ = info
    if (hsize, bw, bh, bplanes, bbits, compression) != (40, 32, 64, 1, 4, 0) or used not in (0, 16):
        return problems + [f"Orvela.ico: bitmap header {info[:6]}, {used} colours used; "
                           "wanted a 32x32 4-bpp BITMAPINFOHEADER with 16 colours"]
    palette_at = offset + 40
    xor_at = palette_at + 16 * 4
    and_at = xor_at + 32 * 16
    if size != 40 + 16 * 4 + 32 * 16 + 32 * 4:
        return problems + [f"Orvela.ico: image is {size} bytes, wanted palette, XOR bitmap and AND mask (744)"]
    palette = [tuple(data[palette_at + 4 * i:palette_at + 4 * i + 3]) for i in range(16)]
    shown, stray = 0, 0
    for row in range(32):
        for x in range(32):
            nibble = (data[xor_at + row * 16 + x // 2] >> (4 if x % 2 == 0 else 0)) & 0xF
            through = (data[and_at + row * 4 + x // 8] >> (7 - x % 8)) & 1
            if through:
                # Where the mask lets the desktop through, a colour other than
                # black would be XORed onto it instead of leaving it alone.
                stray += palette[nibble] != (0, 0, 0)
            else:
                shown += 1
    if stray:
        problems.append(f"Orvela.ico: {stray} transparent pixels are not black in the XOR bitmap")
    if not 256 <= shown < 32 * 32:
        problems.append(f"Orvela.ico: {shown} of 1024 pixels are drawn; the face should fill much of it")
    return problems


CASES = [
    ("picture sizes", sizes),
    ("character has no green fringe", fringe("BackPic.png")),
    ("bubble has no green fringe", fringe("Talk.png")),
    ("character stands on the bottom row", standing),
    ("character has a dark outline all round", dark_outline),
    ("text box is plain white", text_box_white),
    ("bubble outline is closed", bubble_closed),
    ("bubble's tail points right", tail_right),
    ("icon is the drawn 32x32 16-colour image and the tray's 16, 20 and 24", icon),
]


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    res = argv[1]
    pictures = {}
    try:
        for name in ("BackPic.png", "Talk.png"):
            pictures[name] = read_png(f"{res}/{name}")
        with open(f"{res}/Orvela.ico", "rb") as f:
            pictures["Orvela.ico"] = f.read()
    except (OSError, ValueError, zlib.error, struct.error, TypeError) as e:
        print(f"FAIL reading the pictures: {e}")
        return 1
    failed = 0
    for title, check in CASES:
        problems = check(pictures)
        print(f"{'FAIL' if problems else 'ok  '} {title}")
        for problem in problems:
            print(f"     {problem}")
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
