#!/usr/bin/env python3
"""Tells how much of a PNG picture is drawn on.

Usage: png_ink.py FILE
Prints "WIDTH HEIGHT INKED COLOURS": the picture's size in pixels, the share of
its pixels that are not near-white, and how many distinct colours (to 4 bits a
channel) those pixels have. Reads 8-bit greyscale, RGB and RGBA pictures
without interlacing, which is what browsers write for screenshots.
"""

import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}   # colour type -> channels per pixel


def paeth(left, up, up_left):
    p = left + up - up_left
    pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
    if pa <= pb and pa <= pc:
        return left
    return up if pb <= pc else up_left


def rows(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s: not a PNG file" % path)
    pos, compressed, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        sys.exit("%s: only 8-bit pictures without interlacing are read" % path)
    bpp = CHANNELS[colour]
    raw = zlib.decompress(b"".join(compressed))
    stride = width * bpp
    previous = bytearray(stride)
    out = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + previous[x]) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 0xFF
            elif kind == 4:
                up_left = previous[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + paeth(left, previous[x], up_left)) & 0xFF
        out.append(line)
        previous = line
    return width, height, bpp, out


def main(argv):
    width, height, bpp, lines = rows(argv[1])
    colour_channels = 1 if bpp <= 2 else 3
    inked, colours = 0, set()
    for line in lines:
        for x in range(0, len(line), bpp):
            pixel = tuple(line[x:x + colour_channels])
            if min(pixel) < 235:
                inked += 1
                colours.add(tuple(c >> 4 for c in pixel))
    print("%d %d %.4f %d" % (width, height, inked / float(width * height), len(colours)))


if __name__ == "__main__":
    main(sys.argv)
