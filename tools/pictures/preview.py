"""Writes an enlarged copy of a generated picture for a person to check (not part of the data)."""

import sys
import zlib
import struct

from pngwrite import write_png


def read_png(path):
    data = open(path, "rb").read()
    pos = 8
    idat = b""
    palette = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color_type = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = [tuple(body[i : i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    channels = 1 if color_type == 3 else 3
    stride = width * channels
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)]
        if palette:
            rows.append([palette[v] for v in line])
        else:
            rows.append([tuple(line[i : i + 3]) for i in range(0, stride, 3)])
    return width, height, rows


def main(source, target, scale):
    width, height, rows = read_png(source)
    big = []
    for row in rows:
        line = []
        for pixel in row:
            line.extend([pixel] * scale)
        big.extend([line] * scale)
    write_png(target, width * scale, height * scale, big)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 4)
