#!/usr/bin/env python3
"""Draws the pictures of the program's "System" folder and writes them there:

  Icon.png              the command pictures, 16 x 16 each, row by row, mask colour (255, 0, 255)
  Cursor.png            the seven own cursors, 32 x 32 cells of the values 0-3 (16-19 hot spot)
  Piano_<K>.png         one octave of the keyboard strip, 100 x 12K pixels, B at the top
  Rhythm_<K>.png        the drum-note stamp, one key high (index 1 outline, 2 fill)
  StepRecPiano.png      one octave of the step-recording keyboard, 144 x 100
  TrackListPerform.png  the performing icon of the track list, 16 x 16, index 0 transparent
  CheckIL.png           the check-box states 1 to 3 of the trees, 16 x 16 each

Usage: tools/pictures/make_pictures.py [output folder]   (default: data/System of the checkout)
The output depends only on this code, so regenerating leaves the files unchanged.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pngwrite import write_png  # noqa: E402
import icons  # noqa: E402
import cursors  # noqa: E402
import keyboards  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "System")
    os.makedirs(folder, exist_ok=True)
    canvas = icons.draw_icons()
    write_png(os.path.join(folder, "Icon.png"), canvas.width, canvas.height, canvas.pixels)
    sheet, palette = cursors.draw_cursor_sheet()
    write_png(os.path.join(folder, "Cursor.png"), sheet.width, sheet.height, sheet.pixels, palette)
    for name, picture, palette in keyboards.draw_all():
        write_png(os.path.join(folder, name), picture.width, picture.height, picture.pixels, palette)
    checks = icons.draw_checks()
    write_png(os.path.join(folder, "CheckIL.png"), checks.width, checks.height, checks.pixels)


if __name__ == "__main__":
    main()
