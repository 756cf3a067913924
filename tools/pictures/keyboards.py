"""The keyboard pictures (palette pictures whose entries 128 to 255 are the RGB complements of
0 to 127, so that the inverting overlays show the inverted colours):

  Piano_<K>.png      one octave of the piano roll's keyboard strip for key height K: 100 x 12K,
                     B at the top, C at the bottom, one key row per K pixels
  Rhythm_<K>.png     the drum-note stamp of key height K: index 1 outline, 2 fill, 0 untouched
  StepRecPiano.png   one octave of the step-recording keyboard, 144 x 100, keys in the fixed
                     rectangles of the recording dialog
  TrackListPerform.png  the performing icon (16 x 16 at the top left), index 0 transparent
"""

from pngwrite import Canvas

KEY_HEIGHTS = range(4, 17)

# Piano strip colours.
WHITE_KEY, BLACK_KEY, SEPARATOR, BLACK_EDGE, WHITE_SHADE, BLACK_SHINE = 0, 1, 2, 3, 4, 5
PIANO_COLOURS = [(250, 250, 248), (30, 30, 34), (156, 156, 162), (84, 84, 92), (226, 226, 230), (110, 110, 120)]

BLACK_ROWS = {1, 3, 5, 8, 10}  # rows from the top: B=0, A#=1, A=2, G#=3, G=4, F#=5, F=6, E=7, ...
BLACK_LENGTH = 60


def inverting_palette(colours):
    palette = list(colours) + [(0, 0, 0)] * (128 - len(colours))
    return palette + [tuple(255 - v for v in colour) for colour in palette]


def piano(key_height):
    k = key_height
    canvas = Canvas(100, 12 * k, WHITE_KEY)
    canvas.rect(92, 0, 99, 12 * k - 1, WHITE_SHADE)
    canvas.vline(99, 0, 12 * k - 1, SEPARATOR)
    # The white keys meet at B|C and E|F on row edges, elsewhere halfway across the black keys.
    canvas.hline(0, 99, 0, SEPARATOR)
    canvas.hline(0, 99, 7 * k, SEPARATOR)
    for row in BLACK_ROWS:
        canvas.hline(BLACK_LENGTH, 99, row * k + k // 2, SEPARATOR)
    for row in BLACK_ROWS:
        top, bottom = row * k, row * k + k - 1
        canvas.rect(0, top, BLACK_LENGTH - 1, bottom, BLACK_KEY)
        canvas.vline(BLACK_LENGTH - 1, top, bottom, BLACK_EDGE)
        if k >= 6:
            canvas.hline(0, BLACK_LENGTH - 3, top + 1, BLACK_SHINE)
    return canvas, inverting_palette(PIANO_COLOURS)


def rhythm(key_height):
    k = key_height
    width = k + 1 if k % 2 == 0 else k
    canvas = Canvas(width, k, 0)
    cx, cy = (width - 1) / 2, (k - 1) / 2
    rx, ry = cx + 0.5, cy + 0.5
    inside = lambda x, y: 0 <= x < width and 0 <= y < k and abs(x - cx) / rx + abs(y - cy) / ry <= 1.0
    for y in range(k):
        for x in range(width):
            if not inside(x, y):
                continue
            edge = any(not inside(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            canvas.px(x, y, 1 if edge else 2)
    palette = inverting_palette([(255, 0, 255), (20, 20, 20), (150, 150, 150)])
    return canvas, palette


# Step-recording keyboard: {semitone: (left, top, right, bottom)}, right and bottom exclusive.
STEP_WHITE = {0: (0, 21), 2: (21, 42), 4: (42, 62), 5: (62, 83), 7: (83, 103), 9: (103, 124), 11: (124, 144)}
STEP_BLACK = {1: (13, 25), 3: (37, 49), 6: (73, 85), 8: (97, 109), 10: (121, 133)}
STEP_COLOURS = [(255, 255, 255), (0, 0, 0), (140, 140, 146), (236, 236, 240), (70, 70, 78), (210, 210, 216)]


def step_piano():
    canvas = Canvas(144, 100, 0)
    for left, right in STEP_WHITE.values():
        canvas.rect(left, 90, right - 1, 99, 3)
        canvas.hline(left, right - 1, 99, 5)
        canvas.vline(right - 1, 0, 99, 2)
    canvas.vline(0, 0, 99, 2)
    canvas.hline(0, 143, 0, 2)
    for left, right in STEP_BLACK.values():
        canvas.rect(left, 0, right - 1, 49, 1)
        canvas.rect(left + 2, 42, right - 3, 47, 4)
        canvas.vline(left + 2, 1, 41, 4)
    return canvas, inverting_palette(STEP_COLOURS)


# A speaker with sound waves in green.
PERFORM = [
    "................",
    "........#.......",
    ".......##.......",
    "......#o#...g...",
    ".....#oo#....g..",
    ".####ooo#.g...g.",
    ".#ooooooo#.g..g.",
    ".#ooooooo#.g..g.",
    ".#ooooooo#.g..g.",
    ".#ooooooo#.g..g.",
    ".####ooo#.g...g.",
    ".....#oo#....g..",
    "......#o#...g...",
    ".......##.......",
    "........#.......",
    "................",
]


def perform_icon():
    canvas = Canvas(16, 16, 0)
    values = {"#": 1, "o": 2, "g": 3}
    for y, row in enumerate(PERFORM):
        for x, mark in enumerate(row):
            if mark in values:
                canvas.px(x, y, values[mark])
    palette = [(255, 0, 255), (30, 60, 30), (120, 200, 110), (40, 170, 60)]
    return canvas, palette


def draw_all():
    pictures = []
    for k in KEY_HEIGHTS:
        canvas, palette = piano(k)
        pictures.append(("Piano_%d.png" % k, canvas, palette))
        canvas, palette = rhythm(k)
        pictures.append(("Rhythm_%d.png" % k, canvas, palette))
    canvas, palette = step_piano()
    pictures.append(("StepRecPiano.png", canvas, palette))
    canvas, palette = perform_icon()
    pictures.append(("TrackListPerform.png", canvas, palette))
    return pictures
