"""The cursor sheet Cursor.png: 32 x 32 cells from left to right in cursor order (0 pen,
1 select, 2 eraser, 3 track drag, 4 drop allowed, 5 drop refused, 6 hand scroll). Values: 0
transparent, 1 black, 2 white, 3 inverted screen; 16 to 19 are the same and mark the hot spot."""

from pngwrite import Canvas

CELL = 32
CLEAR, BLACK, WHITE, INVERT = 0, 1, 2, 3
HOT = 16

# How the sheet looks in a picture viewer; the program reads only the values.
PALETTE = [(0, 128, 128), (0, 0, 0), (255, 255, 255), (255, 64, 64)] + [(0, 0, 0)] * 12
PALETTE += [(0, 255, 160), (0, 96, 0), (160, 255, 160), (255, 160, 0)]

# The standard pointing arrow, tip at (0, 0): "#" outline, "o" face.
ARROW = [
    "#",
    "##",
    "#o#",
    "#oo#",
    "#ooo#",
    "#oooo#",
    "#ooooo#",
    "#oooooo#",
    "#ooooooo#",
    "#oooooooo#",
    "#ooooo#####",
    "#oo#oo#",
    "#o# #oo#",
    "##  #oo#",
    "#    #oo#",
    "     #oo#",
    "      ##",
]

HAND = [
    "      ##",
    "   ##o##o##",
    "  #oo#oo#oo#",
    "  #oo#oo#oo# #",
    "   #oo#oo#oo#o#",
    "   #oo#oo#oo#oo#",
    " ## #oooooooooo#",
    "#oo##ooooooooo#",
    "#ooo#oooooooooo#",
    " #oooooooooooo#",
    "  #ooooooooooo#",
    "  #ooooooooooo#",
    "   #oooooooooo#",
    "   #ooooooooo#",
    "    #oooooooo#",
    "     #ooooooo#",
    "     #ooooooo#",
]


def stamp(canvas, x0, y0, rows):
    for y, row in enumerate(rows):
        for x, mark in enumerate(row):
            if mark == "#":
                canvas.px(x0 + x, y0 + y, BLACK)
            elif mark == "o":
                canvas.px(x0 + x, y0 + y, WHITE)


def hot(canvas, x, y):
    canvas.px(x, y, canvas.get(x, y) + HOT)


def pen(c):
    # A pencil from the top right down to its tip at the bottom left.
    body = [(5, 22), (21, 6), (25, 10), (9, 26)]
    c.poly(body, WHITE)
    c.lines(body + body[:1], BLACK)
    c.line(18, 9, 22, 13, BLACK)
    c.line(7, 24, 23, 8, BLACK)
    tip = [(1, 30), (5, 22), (9, 26)]
    c.poly(tip, WHITE)
    c.lines(tip + tip[:1], BLACK)
    c.rect(1, 28, 3, 30, BLACK)
    c.px(2, 27, BLACK)
    c.px(4, 29, BLACK)
    hot(c, 1, 30)


def select(c):
    stamp(c, 0, 0, ARROW)
    # A band drawn in inverted screen, as the selection frames are.
    for x in range(13, 30):
        if x % 2 == 0:
            c.px(x, 18, INVERT)
            c.px(x, 29, INVERT)
    for y in range(18, 30):
        if y % 2 == 0:
            c.px(13, y, INVERT)
            c.px(29, y, INVERT)
    hot(c, 0, 0)


def eraser(c):
    # A tilted eraser block; its working corner is the hot spot.
    outline = [(2, 22), (16, 8), (27, 19), (13, 29)]
    c.poly(outline, WHITE)
    c.poly([(2, 22), (8, 16), (19, 27), (13, 29)], BLACK)
    c.poly([(4, 22), (8, 18), (17, 27), (13, 27)], WHITE)
    c.lines(outline + outline[:1], BLACK)
    c.line(8, 16, 19, 27, BLACK)
    hot(c, 3, 22)


def track_drag(c):
    stamp(c, 0, 0, ARROW)
    for y in (20, 25):
        c.rect(12, y, 28, y + 3, WHITE)
        c.frame(12, y, 28, y + 3, BLACK)
        c.rect(14, y + 1, 16, y + 2, BLACK)
    hot(c, 0, 0)


def drop_allowed(c):
    stamp(c, 0, 0, ARROW)
    c.rect(14, 18, 26, 30, WHITE)
    c.frame(14, 18, 26, 30, BLACK)
    c.rect(19, 20, 21, 28, BLACK)
    c.rect(16, 23, 24, 25, BLACK)
    hot(c, 0, 0)


def drop_refused(c):
    stamp(c, 0, 0, ARROW)
    c.disc(21, 24, 7, BLACK)
    c.disc(21, 24, 5, WHITE)
    for i in range(-4, 5):
        c.rect(21 + i - 1, 24 + i - 1, 21 + i + 1, 24 + i + 1, BLACK)
    hot(c, 0, 0)


def hand(c):
    stamp(c, 6, 5, HAND)
    hot(c, 14, 15)


def draw_cursor_sheet():
    drawings = [pen, select, eraser, track_drag, drop_allowed, drop_refused, hand]
    canvas = Canvas(CELL * len(drawings), CELL, CLEAR)
    for i, draw in enumerate(drawings):
        canvas.cell(i * CELL, 0, CELL, CELL)
        draw(canvas)
    canvas.cell(0, 0, canvas.width, canvas.height)
    return canvas, PALETTE
