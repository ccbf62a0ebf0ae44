"""Reading the screen: screenshots as RGB pictures, the program's two pictures found by
their own pixels, and the items and check marks of a popup menu. Only the standard library
is used: pictures are read through ImageMagick as raw PPM."""

import subprocess

KEY_COLOUR = (0, 255, 0)


class Image:
    """An RGB picture held as rows of bytes, 3 per pixel."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise ValueError("expected an 8-bit binary PPM")
        pos += 1
        return cls(width, height, data[pos:pos + width * height * 3])

    @classmethod
    def load(cls, path):
        """Reads any picture ImageMagick reads; an alpha channel is dropped, as the program
        shows only the colours."""
        out = subprocess.run(["convert", str(path), "-alpha", "off", "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        return cls.from_ppm(out)

    def save(self, path):
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run(["convert", "ppm:-", str(path)], input=header + self.rgb, check=True)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def contains(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        base = y * self.width * 3
        return self.rgb[base + x0 * 3:base + x1 * 3]

    def region(self, rect):
        """The pixels of rect (left, top, right, bottom), clipped to the picture."""
        l, t, r, b = clip(rect, (0, 0, self.width, self.height))
        return b"".join(self.row(y, l, r) for y in range(t, b))

    def diff_box(self, other, rect=None):
        """The bounding box of the pixels that differ from other inside rect, or None."""
        l, t, r, b = clip(rect or (0, 0, self.width, self.height), (0, 0, self.width, self.height))
        box = None
        for y in range(t, b):
            a, c = self.row(y, l, r), other.row(y, l, r)
            if a == c:
                continue
            first = next(i for i in range(0, len(a), 3) if a[i:i + 3] != c[i:i + 3]) // 3
            last = next(i for i in range(len(a) - 3, -1, -3) if a[i:i + 3] != c[i:i + 3]) // 3
            x0, x1 = l + first, l + last + 1
            box = (x0, y, x1, y + 1) if box is None else (
                min(box[0], x0), box[1], max(box[2], x1), y + 1)
        return box


def clip(rect, bounds):
    l, t, r, b = rect
    bl, bt, br, bb = bounds
    l, t, r, b = max(l, bl), max(t, bt), min(r, br), min(b, bb)
    return (l, t, max(l, r), max(t, b))


def inside(x, y, rect):
    return rect[0] <= x < rect[2] and rect[1] <= y < rect[3]


class Picture:
    """One of the program's picture files, with what the screen should show of it: every
    pixel but the pure-green ones, and outside the `changing` rectangle (the words)."""

    def __init__(self, path, changing=None):
        self.path = str(path)
        self.image = Image.load(path)
        self.width, self.height = self.image.width, self.image.height
        self.changing = changing
        self.opaque = [(x, y) for y in range(self.height) for x in range(self.width)
                       if self.image.pixel(x, y) != KEY_COLOUR
                       and not (changing and inside(x, y, changing))]
        self.key = [(x, y) for y in range(self.height) for x in range(self.width)
                    if self.image.pixel(x, y) == KEY_COLOUR]
        if not self.opaque:
            raise ValueError(f"{path} has no pixel that is not pure green")
        self._sample = self.opaque[::max(1, len(self.opaque) // 400)]
        self._anchors = self._pick_anchors()

    def _pick_anchors(self, length=12):
        """Short horizontal runs of shown pixels with the most colour in them: a screen row
        search for one of them finds the picture's candidates quickly."""
        runs = []
        opaque = set(self.opaque)
        for y in range(self.height):
            x = 0
            while x + length <= self.width:
                if all((x + i, y) in opaque for i in range(length)):
                    data = self.image.row(y, x, x + length)
                    colours = len({data[i:i + 3] for i in range(0, len(data), 3)})
                    changes = sum(data[i:i + 3] != data[i + 3:i + 6] for i in range(0, len(data) - 3, 3))
                    runs.append((colours, changes, x, y, data))
                    x += length
                else:
                    x += 1
        runs.sort(key=lambda r: (-r[0], -r[1], r[3], r[2]))
        picked = []
        for run in runs:
            if all(abs(run[3] - p[3]) > 4 for p in picked):
                picked.append(run)
            if len(picked) == 3:
                break
        return [(x, y, data) for _, _, x, y, data in picked]

    def match(self, screen, left, top, tolerance=3, pixels=None):
        """The share of this picture's shown pixels that the screen shows at (left, top),
        counting only those that lie on the screen; 0 when none do."""
        seen = same = 0
        for x, y in self.opaque if pixels is None else pixels:
            sx, sy = left + x, top + y
            if not screen.contains(sx, sy):
                continue
            seen += 1
            a, b = self.image.pixel(x, y), screen.pixel(sx, sy)
            if all(abs(p - q) <= tolerance for p, q in zip(a, b)):
                same += 1
        return same / seen if seen else 0.0

    def find(self, screen, hint=None, threshold=0.97):
        """Where the picture's top-left corner stands on the screen, or None."""
        def fits(spot):
            return (self.match(screen, *spot, pixels=self._sample) >= threshold
                    and self.match(screen, *spot) >= threshold)

        if hint and fits(hint):
            return tuple(hint)
        tried = set()
        for ax, ay, data in self._anchors:
            for sy in range(screen.height):
                row = screen.row(sy)
                start = row.find(data)
                while start != -1:
                    if start % 3 == 0:
                        spot = (start // 3 - ax, sy - ay)
                        if spot not in tried:
                            tried.add(spot)
                            if fits(spot):
                                return spot
                    start = row.find(data, start + 1)
        return None


def glyph_shapes(screen, rect, ink):
    """The distinct ink shapes in one line of text, cut at blank columns. Characters that a
    font cannot draw all come out as the same box, so real text gives many shapes."""
    l, t, r, b = rect
    shapes, current = set(), []
    for x in range(l, r + 1):
        col = tuple(ink(x, y) for y in range(t, b)) if x < r else ()
        if any(col):
            current.append(col)
        elif current:
            shapes.add(tuple(current))
            current = []
    return shapes


class MenuItem:
    def __init__(self, top, bottom, checked, shapes):
        self.top, self.bottom, self.checked, self.shapes = top, bottom, checked, shapes

    def __repr__(self):
        return f"<item {self.top}-{self.bottom}{' checked' if self.checked else ''}>"


def read_menu(screen, rect):
    """The items of a popup menu on the screen, top to bottom, each with whether a check
    mark stands in the menu's left margin. Each row is read against its own background,
    so the highlighted item reads like the others; separators are rows that one line
    crosses from side to side."""
    l, t, r, b = rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3] - 2
    dominant = {}
    for y in range(t, b):
        row = screen.row(y, l, r)
        counts = {}
        for i in range(0, len(row), 3):
            counts[row[i:i + 3]] = counts.get(row[i:i + 3], 0) + 1
        dominant[y] = tuple(max(counts, key=counts.get))
    colours = list(dominant.values())
    menu_bg = max(set(colours), key=colours.count)
    # A run of rows of another colour is the highlighted item when it is tall, and a
    # separator line when it is thin. Inside the highlight, ink is what stands out from
    # the highlight colour, between the highlight's own ends.
    backgrounds, y = {}, t
    while y < b:
        end = y
        while end < b and dominant[end] == dominant[y]:
            end += 1
        for row in range(y, end):
            if end - y >= 6 and dominant[y] != menu_bg:
                data = screen.row(row, l, r)
                spots = [i // 3 for i in range(0, len(data), 3)
                         if tuple(data[i:i + 3]) == dominant[y]]
                backgrounds[row] = (dominant[y], l + spots[0], l + spots[-1] + 1)
            else:
                backgrounds[row] = (menu_bg, l, r)
        y = end

    def ink(x, y):
        colour, x0, x1 = backgrounds[y]
        return x0 <= x < x1 and sum(abs(a - c) for a, c in zip(screen.pixel(x, y), colour)) > 180

    # Rows with text on them, grouped into lines; one or two blank rows inside a line of
    # Hangul are part of it.
    inked = [y for y in range(t, b)
             if 0 < sum(ink(x, y) for x in range(l, r)) < 0.7 * (r - l)]
    lines = []
    for y in inked:
        if lines and y - lines[-1][1] <= 3:
            lines[-1][1] = y
        else:
            lines.append([y, y])
    # Check marks stand in the menu's left margin, text starts right of it (Wine's menus
    # keep the same margin whether or not an item is checked).
    text_left = rect[0] + 18
    items = []
    for top, bottom in lines:
        mark = sum(ink(x, y) for x in range(l, text_left - 2) for y in range(top, bottom + 1))
        shapes = glyph_shapes(screen, (text_left, top, r, bottom + 1), ink)
        items.append(MenuItem(top, bottom + 1, mark >= 4, shapes))
    return items
