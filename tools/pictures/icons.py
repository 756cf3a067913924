"""The command pictures of Icon.png: 16 x 16 images at the indices the program uses, on the
mask colour RGB(255, 0, 255)."""

from pngwrite import Canvas, text_width

MASK = (255, 0, 255)
K = (34, 34, 40)  # outline
D = (96, 96, 104)
G = (150, 150, 158)
L = (206, 206, 212)
F = (232, 232, 236)  # face
W = (255, 255, 255)
B = (38, 98, 196)
LB = (132, 182, 238)
R = (206, 44, 40)
LR = (244, 140, 130)
GR = (40, 150, 66)
LG = (140, 210, 130)
Y = (244, 196, 40)
LY = (252, 232, 140)
O = (236, 134, 30)
P = (140, 76, 184)
LP = (200, 160, 230)
BR = (150, 96, 48)
CY = (40, 170, 200)
PK = (244, 170, 150)

COLUMNS = 20
ROWS = 11

ICONS = {}


def icon(*indices):
    def register(function):
        for index in indices:
            ICONS[index] = function
        return function

    return register


# --- Shared figures ---------------------------------------------------------------------------


def page(c, x0=2, y0=1, x1=12, y1=14, fill=W):
    """A sheet with a folded top-right corner."""
    c.rect(x0, y0, x1, y1, fill)
    c.hline(x0, x1 - 3, y0, K)
    c.vline(x0, y0, y1, K)
    c.hline(x0, x1, y1, K)
    c.vline(x1, y0 + 3, y1, K)
    c.line(x1 - 3, y0, x1, y0 + 3, K)
    c.rect(x1 - 3, y0 + 1, x1 - 3, y0 + 3, G)
    c.hline(x1 - 3, x1 - 1, y0 + 3, G)
    for y in range(y0 + 1, y0 + 4):
        for x in range(x1 - 2, x1 + 1):
            if x - (x1 - 3) > y - y0:
                c.px(x, y, MASK)


def text_lines(c, x0, x1, ys, value=G):
    for y in ys:
        c.hline(x0, x1, y, value)


def folder(c, open_=False, x=0, y=0):
    c.rect(1 + x, 3 + y, 6 + x, 4 + y, Y)
    c.frame(1 + x, 3 + y, 6 + x, 5 + y, BR)
    c.box(1 + x, 5 + y, 14 + x, 13 + y, Y, BR)
    c.hline(2 + x, 13 + x, 6 + y, LY)
    if open_:
        c.poly([(3 + x, 8 + y), (15 + x, 8 + y), (13 + x, 13 + y), (1 + x, 13 + y)], LY)
        c.lines([(3 + x, 8 + y), (15 + x, 8 + y), (13 + x, 13 + y), (1 + x, 13 + y)], BR)


def floppy(c, color=B):
    c.box(1, 1, 14, 14, color, K)
    c.box(4, 1, 11, 6, W, K)
    c.rect(9, 2, 10, 5, color)
    c.box(3, 9, 12, 14, L, K)
    c.hline(5, 10, 11, G)
    c.px(14, 1, MASK)


def pencil(c, x=0, y=0, color=Y):
    """A pencil from the top right to its tip at the bottom left."""
    for i in range(9):
        c.line(4 + i + x, 11 - i + y, 6 + i + x, 13 - i + y, color)
    c.line(3 + x, 11 + y, 12 + x, 2 + y, K)
    c.line(6 + x, 14 + y, 15 + x, 5 + y, K)
    c.line(12 + x, 2 + y, 15 + x, 5 + y, K)
    c.line(11 + x, 3 + y, 14 + x, 6 + y, LR)
    c.poly([(1 + x, 15 + y), (3 + x, 11 + y), (6 + x, 14 + y)], PK)
    c.lines([(1 + x, 15 + y), (3 + x, 11 + y)], K)
    c.lines([(1 + x, 15 + y), (6 + x, 14 + y)], K)
    c.px(1 + x, 15 + y, K)
    c.px(2 + x, 14 + y, K)


def cross(c, x0, y0, x1, y1, color=R, width=2):
    for w in range(width):
        c.line(x0 + w, y0, x1, y1 - w, color)
        c.line(x0, y0 + w, x1 - w, y1, color)
        c.line(x1 - w, y0, x0, y1 - w, color)
        c.line(x1, y0 + w, x0 + w, y1, color)


def small_plus(c, cx, cy, color=GR):
    c.rect(cx - 3, cy - 1, cx + 3, cy + 1, W)
    c.rect(cx - 1, cy - 3, cx + 1, cy + 3, W)
    c.hline(cx - 2, cx + 2, cy, color)
    c.vline(cx, cy - 2, cy + 2, color)


def small_minus(c, cx, cy, color=R):
    c.rect(cx - 3, cy - 1, cx + 3, cy + 1, W)
    c.hline(cx - 2, cx + 2, cy, color)


def arrow_right(c, x0, x1, y, color, head=3):
    c.hline(x0, x1 - head, y, color)
    c.hline(x0, x1 - head, y + 1, color)
    c.poly([(x1 - head, y - head + 1), (x1, y), (x1, y + 1), (x1 - head, y + head)], color)


def arrow_left(c, x0, x1, y, color, head=3):
    c.hline(x0 + head, x1, y, color)
    c.hline(x0 + head, x1, y + 1, color)
    c.poly([(x0 + head, y - head + 1), (x0, y), (x0, y + 1), (x0 + head, y + head)], color)


def arrow_up(c, x, y0, y1, color, head=3):
    c.vline(x, y0 + head, y1, color)
    c.vline(x + 1, y0 + head, y1, color)
    c.poly([(x - head + 1, y0 + head), (x, y0), (x + 1, y0), (x + head, y0 + head)], color)


def arrow_down(c, x, y0, y1, color, head=3):
    c.vline(x, y0, y1 - head, color)
    c.vline(x + 1, y0, y1 - head, color)
    c.poly([(x - head + 1, y1 - head), (x, y1), (x + 1, y1), (x + head, y1 - head)], color)


def note_head(c, x, y, filled=True, color=K):
    """A note head of 5 x 4 pixels with its top-left at (x, y)."""
    c.hline(x + 1, x + 3, y, color)
    c.hline(x, x + 4, y + 1, color)
    c.hline(x, x + 4, y + 2, color)
    c.hline(x + 1, x + 3, y + 3, color)
    if not filled:
        c.px(x + 1, y + 2, W)
        c.px(x + 2, y + 2, W)
        c.px(x + 2, y + 1, W)
        c.px(x + 3, y + 1, W)


def note(c, x, y, filled=True, stem=9, flags=0, color=K):
    """A note with its head's top-left at (x, y), its stem on the right and flags to the right."""
    note_head(c, x, y, filled, color)
    if stem:
        c.vline(x + 4, y - stem + 1, y + 1, color)
        for i in range(flags):
            fy = y - stem + 1 + 2 * i
            c.line(x + 5, fy, x + 7, fy + 2, color)
            c.px(x + 5, fy + 1, color)


def eighth(c, x=4, y=10, color=B):
    note(c, x, y, True, 9, 1, color)


def magnifier(c, color=LB):
    c.disc(6, 6, 4, color)
    c.ring(6, 6, 5, K)
    c.px(4, 4, W)
    c.px(5, 3, W)
    for i in range(4):
        c.line(10 + i, 11 + i, 11 + i, 10 + i, BR)
        c.line(10 + i, 10 + i, 10 + i, 10 + i, K)
    c.line(10, 12, 13, 15, K)
    c.line(12, 10, 15, 13, K)


def speaker(c, x=0, y=0, color=D):
    c.rect(1 + x, 6 + y, 3 + x, 9 + y, color)
    c.poly([(4 + x, 6 + y), (8 + x, 2 + y), (8 + x, 13 + y), (4 + x, 9 + y)], color)


def waves(c, x=0, y=0, color=B, count=2):
    c.line(10 + x, 5 + y, 11 + x, 6 + y, color)
    c.vline(11 + x, 6 + y, 9 + y, color)
    c.line(11 + x, 9 + y, 10 + x, 10 + y, color)
    if count > 1:
        c.line(12 + x, 3 + y, 13 + x, 4 + y, color)
        c.vline(14 + x, 5 + y, 10 + y, color)
        c.px(13 + x, 5 + y, color)
        c.px(13 + x, 10 + y, color)
        c.line(13 + x, 11 + y, 12 + x, 12 + y, color)


def knob(c, cx=7, cy=8, r=5, face=L, pointer=R):
    c.disc(cx, cy, r, face)
    c.ring(cx, cy, r, K)
    c.line(cx, cy, cx + r - 2, cy - r + 2, pointer)
    c.line(cx + 1, cy, cx + r - 1, cy - r + 2, pointer)


def funnel(c, color=LB):
    c.poly([(1, 2), (14, 2), (9, 8), (9, 14), (6, 12), (6, 8)], color)
    c.lines([(1, 2), (14, 2), (9, 8), (9, 14), (6, 12), (6, 8), (1, 2)], K)
    c.hline(3, 12, 3, W)


def padlock(c, locked=True):
    c.box(3, 7, 12, 14, Y, BR)
    c.hline(4, 11, 8, LY)
    c.rect(7, 10, 8, 12, BR)
    if locked:
        c.frame(5, 2, 10, 7, K)
        c.frame(6, 3, 9, 7, G)
    else:
        c.frame(9, 1, 14, 7, K)
        c.frame(10, 2, 13, 5, G)
        c.rect(9, 6, 9, 7, Y)
        c.vline(9, 6, 7, K)
        c.rect(14, 5, 14, 7, MASK)


def dotted_frame(c, x0, y0, x1, y1, color=K):
    for x in range(x0, x1 + 1):
        if (x + y0) % 2 == 0:
            c.px(x, y0, color)
        if (x + y1) % 2 == 0:
            c.px(x, y1, color)
    for y in range(y0, y1 + 1):
        if (x0 + y) % 2 == 0:
            c.px(x0, y, color)
        if (x1 + y) % 2 == 0:
            c.px(x1, y, color)


def bars(c, heights, color=B, x0=1, width=2, gap=1, base=14):
    x = x0
    for h in heights:
        c.rect(x, base - h + 1, x + width - 1, base, color)
        x += width + gap


def track_rows(c, highlight=None):
    for i, y in enumerate((2, 6, 10)):
        c.box(1, y, 14, y + 3, LB if i == highlight else F, D)
        c.rect(2, y + 1, 4, y + 2, B if i == highlight else G)


def gear(c, color=D):
    c.disc(8, 8, 5, color)
    for x, y in ((8, 1), (8, 15), (1, 8), (15, 8), (3, 3), (13, 13), (3, 13), (13, 3)):
        c.rect(x - 1, y - 1, x + 1 - (x == 15 or x == 13), y + 1 - (y == 15 or y == 13), color)
    c.disc(8, 8, 2, L)
    c.ring(8, 8, 2, K)


def flag(c, color=R, x=0):
    c.vline(3 + x, 1, 14, K)
    c.poly([(4 + x, 1), (13 + x, 4), (4 + x, 8)], color)
    c.lines([(4 + x, 1), (13 + x, 4), (4 + x, 8)], K)


def curve_axes(c):
    c.vline(1, 1, 14, G)
    c.hline(1, 14, 14, G)


def plot(c, function, color=B):
    """A curve through the cell from x = 2 to 14: function maps 0..1 to 0..1 (up)."""
    previous = None
    for x in range(2, 15):
        t = (x - 2) / 12
        y = round(13 - function(t) * 11)
        if previous:
            c.line(previous[0], previous[1], x, y, color)
        previous = (x, y)


def label(c, string, y=6, color=K, x=None):
    if x is None:
        x = (16 - text_width(string)) // 2
    c.text(x, y, string, color)


def tag(c, string, fill=LB, color=K, y0=4, y1=11):
    c.box(0, y0, 15, y1, fill, D)
    label(c, string, y=y0 + (y1 - y0 - 4) // 2, color=color)


def piano_keys(c, x0=1, y0=3, x1=14, y1=12):
    c.box(x0, y0, x1, y1, W, K)
    for x in range(x0 + 2, x1, 2):
        c.vline(x, y0 + 1, y1 - 1, G)
    for x in range(x0 + 1, x1 - 1, 2):
        if (x - x0) // 2 % 7 not in (2, 6):
            c.rect(x + 1, y0 + 1, x + 1, y0 + (y1 - y0) * 3 // 5, K)


def din(c, x=0, y=0):
    """A round MIDI connector."""
    c.disc(8 + x, 8 + y, 6, D)
    c.ring(8 + x, 8 + y, 6, K)
    c.disc(8 + x, 8 + y, 4, K)
    for px, py in ((6, 7), (10, 7), (5, 9), (11, 9), (8, 11)):
        c.px(px + x, py + y, Y)
    c.rect(7 + x, 3 + y, 9 + x, 3 + y, D)


def selection(c):
    c.rect(2, 3, 13, 12, LB)
    dotted_frame(c, 1, 2, 14, 13, K)


def roll(c, notes, color=B):
    """A small piano-roll grid with note bars (x0, x1, row)."""
    c.box(0, 1, 15, 14, W, G)
    for x in (4, 8, 12):
        c.vline(x, 2, 13, L)
    for x0, x1, row in notes:
        c.box(x0, 2 + row * 3, x1, 4 + row * 3, color, K)


def loop_arrows(c, color=GR):
    c.ring(8, 8, 5, color)
    c.ring(8, 8, 4, color)
    c.rect(1, 7, 4, 9, MASK)
    c.rect(11, 7, 15, 9, MASK)
    c.poly([(1, 6), (5, 6), (3, 9)], color)
    c.poly([(11, 10), (15, 10), (13, 7)], color)


def dyn_letter(c, x, y, letter, color):
    shapes = {
        "p": ["###.", "#..#", "#..#", "###.", "#...", "#..."],
        "m": ["##.#.", "#.#.#", "#.#.#", "#.#.#"],
        "f": ["..##", ".#..", "###.", ".#..", ".#..", "#..."],
    }
    rows = shapes[letter]
    top = y if letter != "m" else y
    c.glyph(x, top, rows, color)
    return len(rows[0])


def dynamic(c, marks, level):
    x = (16 - (sum(5 if m == "m" else 4 for m in marks) + len(marks) - 1)) // 2
    for mark in marks:
        baseline = 3 if mark == "p" else (3 if mark == "m" else 1)
        x += dyn_letter(c, x, 2 + baseline if mark != "f" else 2, mark, K) + 1
    ramp = [LB, LB, B, B, P, R, R, R]
    c.rect(2, 12, 2 + 2 * (level + 1) - 1, 13, ramp[level])
    c.frame(1, 11, 14, 14, G)


# --- File and edit ---------------------------------------------------------------------------


@icon(1)
def _new(c):
    page(c)
    c.disc(12, 12, 3, Y)
    c.ring(12, 12, 3, O)


@icon(2)
def _open(c):
    folder(c, open_=True)


@icon(3)
def _save(c):
    floppy(c)


@icon(4)
def _save_as(c):
    floppy(c)
    pencil(c, 2, 0)


@icon(5)
def _song_properties(c):
    page(c)
    note(c, 3, 9, True, 6, 1, B)
    text_lines(c, 9, 11, (6, 8, 10, 12), G)


@icon(6)
def _export_smf(c):
    page(c, 1, 1, 10, 14)
    note(c, 2, 9, True, 6, 1, B)
    arrow_right(c, 8, 15, 9, GR)


@icon(189)
def _re_export_smf(c):
    page(c, 1, 1, 10, 14)
    note(c, 2, 9, True, 6, 1, B)
    c.ring(12, 11, 3, GR)
    c.rect(12, 7, 15, 10, MASK)
    c.poly([(12, 6), (15, 8), (12, 10)], GR)


@icon(7)
def _preferences(c):
    gear(c)


@icon(8)
def _close(c):
    cross(c, 4, 4, 11, 11, D, 2)


@icon(9)
def _undo(c):
    c.ring(9, 9, 5, B)
    c.ring(9, 9, 4, B)
    c.rect(3, 9, 15, 15, MASK)
    c.rect(9, 10, 15, 15, MASK)
    c.poly([(1, 9), (7, 9), (4, 13)], B)
    c.rect(3, 8, 5, 9, B)


@icon(10)
def _redo(c):
    c.ring(6, 9, 5, B)
    c.ring(6, 9, 4, B)
    c.rect(0, 9, 12, 15, MASK)
    c.poly([(8, 9), (14, 9), (11, 13)], B)
    c.rect(10, 8, 12, 9, B)


@icon(11)
def _cut(c):
    c.line(4, 1, 9, 9, K)
    c.line(11, 1, 6, 9, K)
    c.line(5, 1, 9, 8, G)
    c.line(10, 1, 6, 8, G)
    c.ring(5, 12, 2, R)
    c.ring(10, 12, 2, R)


@icon(12)
def _copy(c):
    page(c, 1, 1, 9, 11)
    page(c, 6, 4, 14, 14)
    text_lines(c, 8, 12, (8, 10, 12))


@icon(13)
def _paste(c):
    c.box(2, 2, 12, 14, BR, K)
    c.box(5, 1, 9, 3, G, K)
    page(c, 7, 6, 15, 15)
    text_lines(c, 9, 13, (10, 12))


@icon(14)
def _delete(c):
    cross(c, 3, 3, 12, 12, R, 2)


@icon(15)
def _record_realtime(c):
    c.disc(8, 8, 5, R)
    c.ring(8, 8, 6, K)
    c.px(6, 6, LR)
    c.px(7, 5, LR)


@icon(16)
def _record_step(c):
    c.disc(5, 5, 3, R)
    c.ring(5, 5, 4, K)
    for i, (x, y) in enumerate(((7, 12), (10, 9), (13, 6))):
        c.rect(x - 3 if i == 0 else x - 2, y, x, y + 1, D)
    c.lines([(3, 14), (7, 14), (7, 11), (10, 11), (10, 8), (13, 8), (13, 5), (15, 5)], K)


@icon(17)
def _record_exclusive(c):
    c.disc(4, 4, 3, R)
    c.ring(4, 4, 3, K)
    c.box(3, 8, 15, 15, LY, D)
    c.text(4, 10, "F0", K)


@icon(18)
def _time_signature(c):
    c.glyph(5, 1, ["#..#", "#..#", "####", "...#", "...#"], K)
    c.hline(2, 13, 7, D)
    c.glyph(5, 9, ["#..#", "#..#", "####", "...#", "...#"], K)


@icon(19)
def _x_zoom_in(c):
    magnifier(c)
    c.hline(3, 9, 6, K)
    c.px(4, 5, K)
    c.px(4, 7, K)
    c.px(8, 5, K)
    c.px(8, 7, K)
    small_plus(c, 13, 3)


@icon(20)
def _x_zoom_out(c):
    magnifier(c)
    c.hline(3, 9, 6, K)
    c.px(4, 5, K)
    c.px(4, 7, K)
    c.px(8, 5, K)
    c.px(8, 7, K)
    small_minus(c, 13, 3)


@icon(21)
def _y_zoom_in(c):
    magnifier(c)
    c.vline(6, 3, 9, K)
    c.px(5, 4, K)
    c.px(7, 4, K)
    c.px(5, 8, K)
    c.px(7, 8, K)
    small_plus(c, 13, 3)


@icon(22)
def _y_zoom_out(c):
    magnifier(c)
    c.vline(6, 3, 9, K)
    c.px(5, 4, K)
    c.px(7, 4, K)
    c.px(5, 8, K)
    c.px(7, 8, K)
    small_minus(c, 13, 3)


@icon(168)
def _zoom_in(c):
    magnifier(c)
    c.hline(4, 8, 6, K)
    c.vline(6, 4, 8, K)


@icon(169)
def _zoom_out(c):
    magnifier(c)
    c.hline(4, 8, 6, K)


@icon(202)
def _search(c):
    magnifier(c)


@icon(23)
def _track_list(c):
    c.box(0, 1, 15, 14, W, D)
    for y in (4, 7, 10):
        c.hline(1, 14, y, L)
    c.vline(5, 2, 13, G)
    c.rect(1, 2, 4, 3, LB)
    for y, (x0, x1) in zip((5, 8, 11, 2), ((7, 10), (9, 14), (6, 8), (11, 13))):
        c.rect(x0, y, x1, y + 1, B)


@icon(24)
def _warning(c):
    c.poly([(7, 1), (8, 1), (15, 14), (0, 14)], Y)
    c.lines([(7, 1), (8, 1), (15, 14), (0, 14), (7, 1)], BR)
    c.rect(7, 5, 8, 10, K)
    c.rect(7, 12, 8, 13, K)


@icon(25)
def _information(c):
    c.disc(8, 8, 6, B)
    c.ring(8, 8, 7, K)
    c.rect(7, 3, 8, 4, W)
    c.rect(7, 6, 8, 12, W)
    c.px(6, 6, W)
    c.hline(6, 9, 12, W)


@icon(26)
def _error(c):
    c.disc(8, 8, 6, R)
    c.ring(8, 8, 7, K)
    cross(c, 5, 5, 11, 11, W, 2)


@icon(27)
def _event_list(c):
    c.box(0, 1, 15, 14, W, D)
    for i, y in enumerate(range(3, 13, 2)):
        c.hline(2, 4, y, G)
        c.hline(6, 13 - (i % 3) * 2, y, B if i == 1 else K)


@icon(28)
def _event_graph_1(c):
    c.box(0, 1, 15, 14, W, D)
    bars(c, [3, 6, 9, 7, 4], B, x0=2, width=2, gap=0, base=13)
    c.text(12, 3, "1", K)


@icon(29)
def _event_graph_2(c):
    c.box(0, 1, 15, 14, W, D)
    bars(c, [8, 5, 3, 6, 9], GR, x0=2, width=2, gap=0, base=13)
    c.text(12, 3, "2", K)


# --- Events ----------------------------------------------------------------------------------


@icon(30, 165)
def _note_event(c):
    eighth(c, 4, 10, B)


@icon(31)
def _program_change(c):
    piano_keys(c)
    c.box(9, 0, 15, 6, LY, BR)
    c.text(10, 1, "P", K)


@icon(32)
def _control_change(c):
    knob(c)


@icon(34)
def _control_changes(c):
    knob(c, 5, 6, 4)
    knob(c, 10, 10, 4, face=LB)


@icon(35)
def _exclusive(c):
    tag(c, "SX", LY)


@icon(36)
def _comment(c):
    c.box(1, 2, 14, 11, W, D)
    c.poly([(4, 11), (8, 11), (3, 15)], W)
    c.lines([(4, 11), (3, 14), (7, 11)], D)
    text_lines(c, 3, 12, (4, 6, 8), G)


@icon(37)
def _lyrics(c):
    c.box(1, 2, 14, 11, LY, D)
    c.poly([(4, 11), (8, 11), (3, 15)], LY)
    c.lines([(4, 11), (3, 14), (7, 11)], D)
    note(c, 4, 6, True, 4, 0, B)
    c.text(9, 4, "A", K)


@icon(38)
def _cue_point(c):
    c.vline(7, 1, 14, K)
    c.poly([(2, 2), (13, 2), (7, 8)], O)
    c.lines([(2, 2), (13, 2), (7, 8), (2, 2)], BR)


@icon(39)
def _tempo(c):
    c.poly([(6, 1), (9, 1), (13, 14), (2, 14)], BR)
    c.lines([(6, 1), (9, 1), (13, 14), (2, 14), (6, 1)], K)
    c.rect(4, 10, 11, 12, LY)
    c.line(7, 11, 12, 2, K)
    c.rect(10, 4, 11, 5, GR)


@icon(40)
def _formula(c):
    c.glyph(1, 3, ["..##", ".#..", "####", ".#..", ".#..", ".#..", "#..."], B)
    c.glyph(7, 6, ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"], K)


@icon(41)
def _template(c):
    page(c)
    for y in (5, 8, 11):
        c.rect(4, y, 6, y + 1, B)
        c.hline(8, 10, y + 1, G)


@icon(42)
def _slice(c):
    roll(c, [(1, 13, 1), (3, 11, 3)])
    c.vline(7, 0, 15, R)
    c.vline(8, 0, 15, R)


@icon(43)
def _truncated_slice(c):
    roll(c, [(1, 6, 1), (3, 6, 3)])
    c.vline(7, 0, 15, R)
    c.vline(8, 0, 15, R)
    dotted_frame(c, 9, 4, 13, 6, G)
    dotted_frame(c, 9, 10, 11, 12, G)


@icon(44)
def _bulk_changes(c):
    bars(c, [4, 7, 5, 9, 6], B, x0=1, width=2, gap=1, base=14)
    c.rect(11, 1, 15, 6, MASK)
    small_plus(c, 12, 3)


@icon(45)
def _quantize(c):
    c.box(0, 1, 15, 14, W, G)
    for x in (3, 7, 11):
        c.vline(x, 2, 13, LB)
    c.box(3, 4, 6, 6, B, K)
    c.box(7, 9, 13, 11, B, K)
    c.line(1, 12, 2, 11, R)


@icon(46)
def _stroke(c):
    for i in range(4):
        note_head(c, 1 + i * 3, 11 - i * 3, True, B)
    arrow_up(c, 13, 2, 12, GR, 2)


@icon(47)
def _octave_up(c):
    eighth(c, 1, 10, B)
    arrow_up(c, 11, 1, 14, GR)


@icon(48)
def _octave_down(c):
    eighth(c, 1, 10, B)
    arrow_down(c, 11, 1, 14, R)


@icon(49)
def _property(c):
    c.box(1, 1, 12, 14, W, D)
    for y in (4, 7, 10):
        c.rect(3, y, 4, y + 1, B)
        c.hline(6, 10, y + 1, G)
    pencil(c, 2, 1)


@icon(62)
def _insert_curve(c):
    curve_axes(c)
    plot(c, lambda t: t * t, B)
    for x in (4, 8, 12):
        t = (x - 2) / 12
        c.rect(x - 1, round(13 - t * t * 11) - 1, x, round(13 - t * t * 11), R)


# --- Tools -----------------------------------------------------------------------------------


@icon(50)
def _pen(c):
    pencil(c)


@icon(51)
def _select_tool(c):
    dotted_frame(c, 5, 5, 15, 15, K)
    c.poly([(1, 1), (1, 11), (4, 8), (7, 12), (8, 11), (6, 7), (10, 7)], W)
    c.lines([(1, 1), (1, 11), (4, 8), (6, 12), (8, 11), (6, 7), (10, 7), (1, 1)], K)


@icon(52)
def _eraser(c):
    c.poly([(8, 2), (14, 7), (8, 13), (2, 8)], LR)
    c.poly([(5, 5), (11, 10), (8, 13), (2, 8)], W)
    c.lines([(8, 2), (14, 7), (8, 13), (2, 8), (8, 2)], K)
    c.line(5, 5, 11, 10, K)
    c.hline(2, 14, 15, G)


@icon(53)
def _pen_or_select(c):
    pencil(c, 4, -3)
    c.poly([(0, 6), (0, 14), (3, 11), (5, 15), (6, 14), (5, 11), (8, 11)], W)
    c.lines([(0, 6), (0, 14), (3, 11), (5, 15), (6, 14), (5, 11), (8, 11), (0, 6)], K)


@icon(54)
def _tick_quantize(c):
    c.box(0, 1, 15, 14, W, G)
    for x in (4, 10):
        c.vline(x, 2, 13, LB)
    c.box(4, 6, 13, 9, B, K)
    arrow_left(c, 1, 7, 11, R, 2)


@icon(55)
def _gate_quantize(c):
    c.box(0, 1, 15, 14, W, G)
    for x in (4, 10):
        c.vline(x, 2, 13, LB)
    c.box(1, 6, 10, 9, B, K)
    arrow_right(c, 8, 14, 11, R, 2)


@icon(56)
def _freehand(c):
    curve_axes(c)
    c.lines([(2, 10), (4, 6), (6, 8), (8, 4), (10, 9), (12, 5), (14, 3)], B)


@icon(57)
def _straight_line(c):
    curve_axes(c)
    c.line(2, 12, 14, 2, B)
    c.line(3, 12, 14, 3, B)


@icon(58)
def _gentle_curve(c):
    curve_axes(c)
    plot(c, lambda t: t ** 1.6, B)


@icon(59)
def _fast_curve(c):
    curve_axes(c)
    plot(c, lambda t: t ** 4, B)


@icon(190)
def _s_curve(c):
    curve_axes(c)
    plot(c, lambda t: t * t * (3 - 2 * t), B)


@icon(60)
def _random(c):
    curve_axes(c)
    for x, y in ((3, 6), (5, 10), (7, 3), (9, 8), (11, 4), (13, 11), (6, 7), (12, 7)):
        c.rect(x, y, x + 1, y + 1, B)


@icon(61)
def _custom_curve(c):
    curve_axes(c)
    plot(c, lambda t: 0.5 - 0.5 * __import__("math").cos(t * 6.28), B)
    pencil(c, 4, -4)


# --- Playback --------------------------------------------------------------------------------


@icon(63)
def _play(c):
    c.poly([(4, 2), (13, 8), (4, 13)], GR)
    c.lines([(4, 2), (13, 7), (13, 8), (4, 13), (4, 2)], K)
    c.line(5, 4, 5, 9, LG)


@icon(124)
def _stop(c):
    c.box(3, 3, 12, 12, D, K)
    c.hline(4, 11, 4, G)


@icon(125)
def _toolbar_separator(c):
    # The etched line that separates toolbar buttons.
    c.vline(7, 1, 14, G)
    c.vline(8, 1, 14, W)


@icon(126)
def _toolbar_part(c):
    # A control that stands on a toolbar: a small drop-down field.
    c.box(1, 4, 14, 11, W, K)
    c.rect(10, 5, 13, 10, L)
    c.vline(9, 5, 10, K)
    c.hline(10, 12, 7, K)
    c.px(11, 8, K)


@icon(127)
def _pause(c):
    c.box(3, 2, 6, 13, D, K)
    c.box(9, 2, 12, 13, D, K)


@icon(64)
def _loop(c):
    loop_arrows(c)


@icon(193)
def _loop_selection(c):
    c.rect(1, 1, 14, 14, LB)
    dotted_frame(c, 0, 0, 15, 15, D)
    loop_arrows(c)


def _transport_bar(c, x):
    c.rect(x, 3, x + 1, 12, K)


def _transport_left(c, x):
    c.poly([(x, 7), (x + 5, 3), (x + 5, 12), (x, 8)], B)
    c.lines([(x, 7), (x + 5, 3), (x + 5, 12), (x, 8)], K)


def _transport_right(c, x):
    c.poly([(x + 5, 7), (x, 3), (x, 12), (x + 5, 8)], B)
    c.lines([(x + 5, 7), (x, 3), (x, 12), (x + 5, 8)], K)


@icon(65)
def _previous_bar(c):
    _transport_bar(c, 2)
    _transport_left(c, 4)
    _transport_left(c, 9)


@icon(66)
def _next_bar(c):
    _transport_right(c, 2)
    _transport_right(c, 7)
    _transport_bar(c, 13)


@icon(67)
def _previous_two_bars(c):
    _transport_bar(c, 0)
    _transport_bar(c, 3)
    _transport_left(c, 5)
    _transport_left(c, 10)


@icon(68)
def _song_start(c):
    _transport_bar(c, 3)
    _transport_left(c, 6)


@icon(69)
def _song_end(c):
    _transport_right(c, 5)
    _transport_bar(c, 11)


def _speed(c, text):
    c.disc(8, 9, 6, F)
    c.ring(8, 9, 6, D)
    c.rect(1, 12, 15, 15, MASK)
    c.box(0, 9, 15, 15, W, D)
    label(c, text, y=10)


@icon(70)
def _speed_50(c):
    _speed(c, "50")
    c.line(8, 8, 4, 5, R)


@icon(71)
def _speed_100(c):
    _speed(c, "100")
    c.line(8, 8, 8, 3, R)


@icon(72)
def _speed_150(c):
    _speed(c, "150")
    c.line(8, 8, 11, 4, R)


@icon(73)
def _speed_200(c):
    _speed(c, "200")
    c.line(8, 8, 13, 6, R)


@icon(74)
def _speed_300(c):
    _speed(c, "300")
    c.line(8, 8, 14, 8, R)


@icon(75)
def _track_performance(c):
    speaker(c)
    waves(c)


@icon(76)
def _solo(c):
    c.box(2, 2, 13, 13, Y, BR)
    label(c, "S", y=5)
    c.glyph(6, 5, ["###", "#..", "###", "..#", "###"], K)
    c.rect(5, 5, 5, 9, Y)


@icon(77)
def _all_tracks(c):
    speaker(c, -1, 0)
    waves(c, -1, 0)
    c.box(9, 9, 15, 15, W, D)
    c.text(10, 10, "A", K)


@icon(78)
def _playing_time(c):
    c.disc(8, 9, 6, W)
    c.ring(8, 9, 6, K)
    c.rect(7, 1, 9, 2, K)
    c.line(8, 9, 8, 5, K)
    c.line(8, 9, 11, 9, R)
    c.px(13, 4, K)


@icon(145)
def _match_midi_state(c):
    din(c, -2, 0)
    c.rect(11, 8, 15, 15, MASK)
    arrow_right(c, 9, 15, 12, GR, 2)


@icon(184)
def _panic(c):
    c.poly([(5, 1), (10, 1), (14, 5), (14, 10), (10, 14), (5, 14), (1, 10), (1, 5)], R)
    c.lines([(5, 1), (10, 1), (14, 5), (14, 10), (10, 14), (5, 14), (1, 10), (1, 5), (5, 1)], K)
    c.rect(7, 4, 8, 9, W)
    c.rect(7, 11, 8, 12, W)


@icon(137)
def _sync_cursor(c):
    c.box(0, 4, 6, 11, LB, D)
    c.box(9, 4, 15, 11, LG, D)
    c.hline(4, 11, 7, K)
    c.hline(4, 11, 8, K)


@icon(188)
def _auto_page(c):
    page(c, 1, 1, 9, 14)
    text_lines(c, 3, 7, (5, 7, 9, 11))
    arrow_right(c, 8, 15, 7, GR, 3)


# --- Tracks ----------------------------------------------------------------------------------


@icon(79)
def _previous_track(c):
    track_rows(c, 0)
    c.rect(8, 0, 15, 8, MASK)
    arrow_up(c, 11, 0, 8, GR, 3)


@icon(80)
def _next_track(c):
    track_rows(c, 2)
    c.rect(8, 7, 15, 15, MASK)
    arrow_down(c, 11, 7, 15, GR, 3)


@icon(81)
def _track_property(c):
    track_rows(c, 1)
    pencil(c, 2, 1)


@icon(150)
def _track_select_pane(c):
    for y in (2, 7, 12):
        c.box(1, y - 1, 4, y + 2, W, D)
        c.box(6, y - 1, 14, y + 2, F, G)
    c.line(2, 7, 3, 8, GR)
    c.px(3, 7, GR)
    c.line(2, 12, 3, 13, GR)
    c.px(3, 12, GR)


@icon(96)
def _conductor_track(c):
    c.line(2, 13, 11, 4, BR)
    c.line(3, 13, 12, 4, BR)
    c.disc(3, 13, 1, K)
    c.px(13, 3, Y)
    c.px(12, 2, Y)
    c.px(14, 2, Y)
    c.px(14, 4, Y)


@icon(97)
def _track(c):
    piano_keys(c, 1, 3, 14, 12)


@icon(98)
def _rhythm_track(c):
    c.rect(2, 5, 13, 13, R)
    c.rect(3, 3, 12, 6, W)
    c.frame(2, 3, 13, 13, K)
    c.hline(3, 12, 6, K)
    for x in (4, 8, 11):
        c.line(x, 7, x + 2, 12, Y)
    c.line(1, 0, 6, 4, BR)
    c.line(14, 0, 9, 4, BR)


@icon(117)
def _onion_skin(c):
    c.box(5, 1, 14, 9, LP, P)
    c.box(3, 3, 12, 11, LB, B)
    c.box(1, 5, 10, 13, W, K)
    c.rect(3, 8, 8, 9, B)


@icon(200)
def _replicate_onion(c):
    c.box(4, 1, 13, 8, LP, P)
    c.box(1, 4, 10, 11, W, K)
    c.rect(3, 7, 8, 8, B)
    c.rect(9, 9, 15, 15, MASK)
    small_plus(c, 12, 12)


def _onion_colour(color):
    def draw(c):
        c.box(2, 2, 13, 13, color, K)
        c.hline(3, 12, 3, tuple(min(255, v + 50) for v in color))

    return draw


for _index, _color in zip(range(171, 178), (R, O, Y, GR, CY, P, PK)):
    ICONS[_index] = _onion_colour(_color)


@icon(82)
def _insert_mark(c):
    flag(c, R, -1)
    small_plus(c, 12, 12)


@icon(83)
def _mark_event(c):
    flag(c, R)


# --- Event-graph contents --------------------------------------------------------------------


@icon(84)
def _anchors(c):
    c.lines([(1, 12), (5, 5), (10, 9), (14, 3)], B)
    for x, y in ((1, 12), (5, 5), (10, 9), (14, 3)):
        c.box(x - 1, y - 1, x + 1, y + 1, W, K)


@icon(179, 180)
def _anchor_up_down(c):
    c.lines([(1, 12), (6, 7), (12, 10)], G)
    c.box(5, 6, 7, 8, W, K)
    arrow_up(c, 11, 0, 5, B, 2)
    arrow_down(c, 11, 10, 15, B, 2)


@icon(85, 166)
def _velocity(c):
    for i, h in enumerate((6, 9, 12, 8, 10)):
        x = 1 + i * 3
        c.vline(x + 1, 15 - h, 14, B)
        c.box(x, 14 - h, x + 2, 15 - h + 1, LB, K)


@icon(86)
def _pitch_bend(c):
    c.hline(1, 14, 8, L)
    c.lines([(1, 8), (4, 8), (6, 4), (8, 3), (10, 6), (12, 12), (14, 11)], B)
    c.text(1, 1, "PB", K)


@icon(87)
def _modulation(c):
    import math

    previous = None
    for x in range(1, 15):
        y = round(10 - 3 * math.sin((x - 1) * 1.2))
        if previous:
            c.line(previous[0], previous[1], x, y, B)
        previous = (x, y)
    c.text(1, 1, "M", K)


@icon(88)
def _expression(c):
    c.line(1, 9, 14, 4, B)
    c.line(1, 9, 14, 14, B)
    c.text(1, 0, "EX", K)


@icon(89)
def _volume(c):
    c.poly([(1, 13), (14, 13), (14, 3)], LB)
    c.lines([(1, 13), (14, 13), (14, 3), (1, 13)], B)


@icon(94)
def _master_volume(c):
    c.poly([(1, 13), (14, 13), (14, 3)], LR)
    c.lines([(1, 13), (14, 13), (14, 3), (1, 13)], R)
    c.text(2, 2, "M", K)


@icon(90)
def _pan(c):
    arrow_left(c, 0, 7, 7, B, 3)
    arrow_right(c, 8, 15, 7, B, 3)
    c.text(0, 11, "L", K)
    c.text(13, 11, "R", K)


@icon(91)
def _hold(c):
    # The damper pedal, seen from the side, pressed down.
    c.box(1, 12, 14, 14, D, K)
    c.poly([(2, 11), (13, 6), (13, 8), (3, 12)], L)
    c.lines([(2, 11), (13, 6), (13, 8), (3, 12), (2, 11)], K)
    c.text(2, 1, "H", K)


@icon(92)
def _cutoff(c):
    c.lines([(1, 5), (8, 5), (14, 13)], B)
    c.lines([(1, 6), (8, 6), (14, 14)], B)
    c.vline(8, 1, 14, G)


@icon(93)
def _resonance(c):
    c.lines([(1, 8), (6, 8), (8, 3), (10, 8), (14, 14)], B)
    c.lines([(1, 9), (6, 9), (8, 4), (10, 9), (14, 15)], B)


@icon(155)
def _previous_note(c):
    note(c, 1, 9, True, 8, 0, B)
    c.vline(6, 12, 15, G)
    bars(c, [5, 8], R, x0=8, width=2, gap=2, base=14)


# --- Quantize and default gate ---------------------------------------------------------------


def _note_value(kind, dotted=False, triplet=False):
    def draw(c):
        x, y = 4, 10
        if kind == "whole":
            c.hline(x + 1, x + 6, y - 2, K)
            c.rect(x, y - 1, x + 7, y + 2, K)
            c.hline(x + 1, x + 6, y + 3, K)
            c.rect(x + 2, y - 1, x + 4, y + 2, W)
            c.px(x + 5, y + 1, W)
            c.px(x + 2, y - 1, K)
        else:
            note(c, x, y, kind != "half", 9, {"half": 0, "quarter": 0, "8": 1, "16": 2, "32": 3}[kind], K)
        if dotted:
            c.rect(11, 11, 12, 12, K)
        if triplet:
            c.glyph(0, 0, ["##.", "..#", ".#.", "..#", "##."], B)

    return draw


_VALUES = [
    ("whole", False, False),
    ("half", True, False),
    ("half", False, False),
    ("half", False, True),
    ("quarter", True, False),
    ("quarter", False, False),
    ("quarter", False, True),
    ("8", True, False),
    ("8", False, False),
    ("8", False, True),
    ("16", True, False),
    ("16", False, False),
    ("16", False, True),
    ("32", True, False),
    ("32", False, False),
    ("32", False, True),
]
for _row, (_kind, _dotted, _triplet) in enumerate(_VALUES):
    ICONS[99 + _row] = _note_value(_kind, _dotted, _triplet)


@icon(203)
def _measure(c):
    c.vline(2, 2, 13, K)
    c.vline(13, 2, 13, K)
    for y in (4, 6, 8, 10, 12):
        c.hline(3, 12, y, G)
    c.text(6, 5, "1", B)


@icon(170)
def _gate_follows(c):
    c.box(1, 2, 14, 5, LB, B)
    c.box(1, 10, 10, 13, LB, B)
    c.vline(10, 5, 10, R)
    c.vline(11, 5, 10, R)


for _level, _marks in enumerate(("ppp", "pp", "p", "mp", "mf", "f", "ff", "fff")):
    ICONS[129 + _level] = (lambda marks, level: (lambda c: dynamic(c, marks, level)))(_marks, _level)


# --- Editing commands ------------------------------------------------------------------------


@icon(138)
def _select_all(c):
    selection(c)
    c.text(6, 6, "A", B)


@icon(139)
def _selection_range(c):
    selection(c)
    c.hline(4, 11, 8, B)
    c.hline(4, 11, 7, B)


@icon(140)
def _refine_selection(c):
    dotted_frame(c, 0, 0, 15, 15, K)
    c.poly([(3, 3), (12, 3), (9, 8), (9, 13), (6, 11), (6, 8)], LB)
    c.lines([(3, 3), (12, 3), (9, 8), (9, 13), (6, 11), (6, 8), (3, 3)], B)


@icon(141)
def _cancel_selection(c):
    dotted_frame(c, 1, 2, 14, 13, K)
    cross(c, 4, 5, 11, 10, R, 2)


@icon(158)
def _note_selection(c):
    dotted_frame(c, 0, 1, 15, 14, K)
    eighth(c, 5, 9, B)


@icon(186, 187)
def _rectangle_selection(c):
    c.rect(2, 3, 13, 12, LB)
    dotted_frame(c, 2, 3, 13, 12, B)
    c.box(0, 1, 3, 4, W, K)
    c.box(12, 11, 15, 14, W, K)


@icon(142)
def _step_lock(c):
    padlock(c, True)


@icon(143)
def _step_unlock(c):
    padlock(c, False)


@icon(144)
def _end_of_track(c):
    c.rect(11, 1, 12, 14, K)
    c.vline(14, 1, 14, K)
    c.rect(1, 6, 6, 9, LB)
    c.box(1, 6, 8, 9, LB, B)


@icon(151)
def _insert_time(c):
    c.vline(7, 1, 14, G)
    c.vline(8, 1, 14, G)
    arrow_left(c, 0, 6, 7, GR, 3)
    arrow_right(c, 9, 15, 7, GR, 3)


@icon(152)
def _delete_time(c):
    c.vline(7, 1, 14, G)
    c.vline(8, 1, 14, G)
    arrow_right(c, 0, 6, 7, R, 3)
    arrow_left(c, 9, 15, 7, R, 3)


@icon(153)
def _transpose(c):
    eighth(c, 1, 10, B)
    arrow_up(c, 10, 0, 6, GR, 2)
    arrow_down(c, 10, 9, 15, R, 2)


@icon(154)
def _humanize(c):
    c.box(0, 1, 15, 14, W, G)
    for x in (4, 8, 12):
        c.vline(x, 2, 13, L)
    for x0, y in ((3, 3), (9, 6), (5, 9), (11, 11)):
        c.box(x0, y, x0 + 3, y + 1, B, K)


@icon(156)
def _key_signature(c):
    c.glyph(3, 1, [".#..#.", ".#..#.", "######", ".#..#.", ".#..#.", "######", ".#..#.", ".#..#."], K)
    c.rect(2, 11, 13, 12, MASK)
    for y in (11, 13):
        c.hline(0, 15, y, G)


@icon(160)
def _legato(c):
    roll(c, [(1, 6, 3), (6, 11, 1), (11, 14, 2)])


@icon(178)
def _measure_link(c):
    c.frame(1, 4, 8, 10, D)
    c.frame(2, 5, 7, 9, G)
    c.frame(7, 6, 14, 12, B)
    c.frame(8, 7, 13, 11, LB)


@icon(194)
def _restore_measure_link(c):
    _measure_link(c)
    c.rect(0, 12, 6, 15, MASK)
    c.rect(9, 0, 15, 4, MASK)
    arrow_up(c, 12, 0, 4, GR, 2)


@icon(181)
def _reverse(c):
    c.vline(7, 0, 15, G)
    c.vline(8, 0, 15, G)
    c.box(1, 3, 5, 5, B, K)
    c.box(10, 3, 14, 5, LB, B)
    c.line(1, 10, 6, 10, K)
    c.line(9, 10, 14, 10, K)
    arrow_left(c, 0, 6, 10, GR, 2)
    arrow_right(c, 9, 15, 10, GR, 2)


@icon(182)
def _compressor(c):
    curve_axes(c)
    c.lines([(2, 13), (8, 6), (14, 4)], B)
    c.lines([(2, 12), (8, 5), (14, 3)], B)
    c.line(8, 6, 14, 0, L)


@icon(183)
def _pattern_slice(c):
    roll(c, [(1, 14, 1), (1, 14, 3)])
    for x in (4, 8, 11):
        c.vline(x, 1, 14, R)


@icon(185)
def _join(c):
    roll(c, [(1, 6, 2), (9, 14, 2)])
    c.rect(7, 8, 8, 9, R)
    c.hline(6, 9, 8, R)


@icon(195)
def _stretch_time(c):
    c.box(4, 5, 11, 10, LB, B)
    arrow_left(c, 0, 4, 7, GR, 2)
    arrow_right(c, 11, 15, 7, GR, 2)


@icon(196)
def _tap_tempo(c):
    # A finger tapping a pad, with the beats it leaves.
    c.box(1, 11, 14, 14, G, K)
    c.box(5, 1, 9, 10, PK, K)
    c.hline(6, 8, 3, W)
    for x in (1, 12):
        c.vline(x, 4, 8, B)
        c.vline(x + 2, 5, 7, B)


@icon(197)
def _replace_control(c):
    knob(c, 5, 6, 4)
    arrow_right(c, 6, 15, 12, GR, 3)


@icon(198)
def _replace_controls(c):
    knob(c, 4, 5, 3)
    knob(c, 10, 5, 3, face=LB)
    arrow_right(c, 3, 15, 12, GR, 3)


@icon(199)
def _overlap_correction(c):
    c.box(1, 3, 9, 6, LB, B)
    c.box(6, 5, 14, 8, LR, R)
    c.lines([(3, 12), (6, 15), (13, 9)], GR)
    c.lines([(3, 11), (6, 14), (13, 8)], GR)


@icon(201)
def _harmony(c):
    for i, y in enumerate((11, 8, 5)):
        note_head(c, 3, y - 1 + i * 0, True, (B, GR, P)[i])
    c.vline(7, 1, 12, K)
    c.rect(10, 9, 15, 15, MASK)
    small_plus(c, 12, 12)


@icon(191)
def _scale(c):
    for i in range(5):
        c.rect(1 + i * 3, 12 - i * 2, 3 + i * 3, 13 - i * 2, (B, GR, Y, O, R)[i])
    c.hline(0, 15, 14, G)


@icon(192)
def _chord(c):
    for y in (11, 7, 3):
        note_head(c, 4, y, True, B)
    c.vline(9, 1, 13, K)


@icon(123)
def _variable_table(c):
    c.box(0, 1, 15, 14, W, D)
    c.hline(1, 14, 5, G)
    c.hline(1, 14, 9, G)
    c.vline(6, 2, 13, G)
    c.glyph(2, 2, ["#.#", ".#.", "#.#"], B)
    c.glyph(2, 6, ["#.#", ".#.", "#.#"], B)
    c.glyph(2, 10, ["#.#", ".#.", "#.#"], B)
    for y in (3, 7, 11):
        c.hline(8, 12, y, K)


@icon(128)
def _chord_guide(c):
    c.box(0, 1, 15, 14, W, G)
    for row, color in ((0, LB), (2, LG), (4, LY), (7, LB), (9, LG)):
        c.rect(1, 2 + row, 14, 2 + row, color)
    c.vline(4, 2, 13, K)
    c.text(7, 8, "C", B)


# --- Filters, input and help -----------------------------------------------------------------


@icon(147)
def _filter_settings(c):
    funnel(c)
    c.rect(10, 9, 15, 15, MASK)
    c.disc(13, 12, 2, D)
    c.px(13, 12, L)


@icon(148)
def _use_filter(c):
    funnel(c)


@icon(149)
def _reset_filter(c):
    funnel(c)
    c.rect(10, 9, 15, 15, MASK)
    cross(c, 11, 10, 15, 14, R, 1)


@icon(161)
def _midi_input(c):
    din(c, 1, 1)
    c.rect(0, 0, 6, 6, MASK)
    arrow_down(c, 2, 0, 6, GR, 2)


@icon(162)
def _replace_mode(c):
    c.box(1, 2, 14, 13, W, D)
    c.text(3, 5, "R", B)
    arrow_right(c, 7, 13, 6, GR, 2)


@icon(163)
def _insert_mode(c):
    c.box(1, 2, 14, 13, W, D)
    c.vline(8, 3, 12, B)
    c.hline(6, 10, 3, B)
    c.hline(6, 10, 12, B)


@icon(164)
def _add_mode(c):
    c.box(1, 2, 14, 13, W, D)
    c.rect(4, 7, 11, 8, GR)
    c.rect(7, 4, 8, 11, GR)


@icon(167)
def _note_number(c):
    piano_keys(c, 1, 1, 14, 8)
    c.text(4, 10, "60", B)


@icon(95)
def _midi_device(c):
    din(c)


@icon(115)
def _folder(c):
    folder(c)


@icon(116)
def _definition(c):
    c.box(1, 3, 14, 12, D, K)
    for x in range(3, 14, 2):
        c.px(x, 1, G)
        c.px(x, 2, G)
        c.px(x, 13, G)
        c.px(x, 14, G)
    c.box(4, 5, 11, 10, G, K)


@icon(118)
def _find_next(c):
    arrow_down(c, 7, 1, 14, B, 4)


@icon(119)
def _find_previous(c):
    arrow_up(c, 7, 1, 14, B, 4)


@icon(120)
def _pick_key(c):
    piano_keys(c, 1, 6, 14, 14)
    arrow_down(c, 7, 0, 6, R, 2)


@icon(121)
def _manual(c):
    c.box(2, 1, 13, 14, B, K)
    c.vline(4, 2, 13, LB)
    c.box(6, 3, 11, 6, W, K)
    c.glyph(7, 8, ["##.", "..#", ".#.", "...", ".#."], W)


@icon(122)
def _official_site(c):
    c.disc(8, 8, 6, LB)
    c.ring(8, 8, 6, B)
    c.vline(8, 2, 14, B)
    c.hline(2, 14, 8, B)
    c.line(5, 3, 5, 13, B)
    c.line(11, 3, 11, 13, B)
    c.hline(3, 13, 5, B)
    c.hline(3, 13, 11, B)


@icon(159)
def _performance_monitor(c):
    c.box(0, 1, 15, 14, K, D)
    for i, h in enumerate((5, 9, 7, 11, 4)):
        for y in range(13, 13 - h, -2):
            c.hline(2 + i * 3, 3 + i * 3, y, GR if y > 6 else (Y if y > 4 else R))


def draw_icons():
    canvas = Canvas(COLUMNS * 16, ROWS * 16, MASK)
    for index, function in sorted(ICONS.items()):
        column, row = index % COLUMNS, index // COLUMNS
        canvas.cell(column * 16, row * 16, 16, 16)
        function(canvas)
    canvas.cell(0, 0, canvas.width, canvas.height)
    return canvas


def draw_checks():
    """CheckIL.png: the tree check states at images 1 (clear), 2 (checked) and 3 (partly
    checked); image 0 is empty."""
    canvas = Canvas(64, 16, MASK)
    for state in (1, 2, 3):
        canvas.cell(state * 16, 0, 16, 16)
        canvas.box(1, 1, 13, 13, W, D)
        canvas.hline(2, 12, 2, L)
        canvas.vline(2, 2, 12, L)
        if state == 2:
            for i, (x, y) in enumerate(((4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5))):
                canvas.vline(x, y, y + 2, K)
        elif state == 3:
            canvas.rect(4, 4, 10, 10, G)
    canvas.cell(0, 0, canvas.width, canvas.height)
    return canvas
