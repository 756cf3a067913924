"""PNG writing and a small pixel canvas for the picture generator (standard library only)."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, rows, palette=None):
    """Writes 8-bit samples: palette indices when palette (a list of (r, g, b)) is given, else
    rows of (r, g, b) tuples. The output depends only on the input, so regenerated files compare
    equal."""
    if palette is not None:
        color_type = 3
        raw = b"".join(b"\x00" + bytes(row) for row in rows)
    else:
        color_type = 2
        raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    if palette is not None:
        data += _chunk(b"PLTE", b"".join(bytes(color) for color in palette))
    data += _chunk(b"IDAT", zlib.compress(raw, 9))
    data += _chunk(b"IEND", b"")
    with open(path, "wb") as file:
        file.write(data)


class Canvas:
    """A grid of values (colours or palette indices) with clipped drawing primitives. Coordinates
    are inclusive pixel positions; ox, oy move everything (a cell of a larger sheet)."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]
        self.ox = 0
        self.oy = 0
        self.clip = (0, 0, width - 1, height - 1)

    def cell(self, left, top, width, height):
        self.ox, self.oy = left, top
        self.clip = (left, top, left + width - 1, top + height - 1)

    def px(self, x, y, value):
        x += self.ox
        y += self.oy
        left, top, right, bottom = self.clip
        if left <= x <= right and top <= y <= bottom:
            self.pixels[y][x] = value

    def get(self, x, y):
        x += self.ox
        y += self.oy
        left, top, right, bottom = self.clip
        if left <= x <= right and top <= y <= bottom:
            return self.pixels[y][x]
        return None

    def rect(self, x0, y0, x1, y1, value):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.px(x, y, value)

    def frame(self, x0, y0, x1, y1, value):
        self.hline(x0, x1, y0, value)
        self.hline(x0, x1, y1, value)
        self.vline(x0, y0, y1, value)
        self.vline(x1, y0, y1, value)

    def box(self, x0, y0, x1, y1, fill, outline):
        self.rect(x0, y0, x1, y1, fill)
        self.frame(x0, y0, x1, y1, outline)

    def hline(self, x0, x1, y, value):
        self.rect(x0, y, x1, y, value)

    def vline(self, x, y0, y1, value):
        self.rect(x, y0, x, y1, value)

    def line(self, x0, y0, x1, y1, value):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            self.px(x0, y0, value)
            if x0 == x1 and y0 == y1:
                return
            doubled = 2 * error
            if doubled >= dy:
                error += dy
                x0 += sx
            if doubled <= dx:
                error += dx
                y0 += sy

    def lines(self, points, value):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], value)

    def poly(self, points, value):
        """Fills the polygon through the pixel centres of its vertices (edges included)."""
        ys = [p[1] for p in points]
        for y in range(min(ys), max(ys) + 1):
            crossings = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if ya == yb:
                    continue
                if min(ya, yb) <= y < max(ya, yb) or (y == max(ys) and min(ya, yb) < y <= max(ya, yb)):
                    crossings.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            crossings.sort()
            for i in range(0, len(crossings) - 1, 2):
                for x in range(round(crossings[i]), round(crossings[i + 1]) + 1):
                    self.px(x, y, value)
        self.lines(points + points[:1], value)

    def disc(self, cx, cy, r, value):
        for y in range(-r - 1, r + 2):
            for x in range(-r - 1, r + 2):
                if x * x + y * y <= r * r + r * 0.8:
                    self.px(cx + x, cy + y, value)

    def ring(self, cx, cy, r, value):
        inside = lambda x, y: x * x + y * y <= r * r + r * 0.8
        for y in range(-r - 1, r + 2):
            for x in range(-r - 1, r + 2):
                if inside(x, y) and not all(inside(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    self.px(cx + x, cy + y, value)

    def glyph(self, x, y, rows, value):
        for j, row in enumerate(rows):
            for i, mark in enumerate(row):
                if mark not in " .":
                    self.px(x + i, y + j, value)

    def text(self, x, y, string, value, spacing=1):
        for character in string:
            rows = FONT.get(character)
            if rows is None:
                x += 3 + spacing
                continue
            self.glyph(x, y, rows, value)
            x += len(rows[0]) + spacing

    def outline(self, match, value):
        """Draws value on every background pixel of the cell next to a pixel for which match
        is true (a one-pixel halo)."""
        left, top, right, bottom = self.clip
        marked = []
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                if match(self.pixels[y][x]):
                    continue
                for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + a, y + b
                    if left <= xx <= right and top <= yy <= bottom and match(self.pixels[yy][xx]):
                        marked.append((x, y))
                        break
        for x, y in marked:
            self.pixels[y][x] = value


def text_width(string, spacing=1):
    return sum(len(FONT[c][0]) + spacing if c in FONT else 3 + spacing for c in string) - spacing


# A 3 x 5 font for labels (digits, capitals and a few signs).
FONT = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "##.", "..#", "##."],
    "6": [".##", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "##."],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "F": ["###", "#..", "##.", "#..", "#.."],
    "G": [".##", "#..", "#.#", "#.#", ".##"],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "P": ["##.", "#.#", "##.", "#..", "#.."],
    "Q": [".#.", "#.#", "#.#", "##.", ".##"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#...#", "#...#", "#.#.#", "##.##", "#...#"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    "x": ["...", "#.#", ".#.", "#.#", "..."],
    "+": ["...", ".#.", "###", ".#.", "..."],
    "-": ["...", "...", "###", "...", "..."],
    "=": ["...", "###", "...", "###", "..."],
    "%": ["#.#", "..#", ".#.", "#..", "#.#"],
    "/": ["..#", "..#", ".#.", "#..", "#.."],
    "?": ["##.", "..#", ".#.", "...", ".#."],
    "!": [".#.", ".#.", ".#.", "...", ".#."],
    "#": ["#.#", "###", "#.#", "###", "#.#"],
    ".": ["...", "...", "...", "...", ".#."],
}
