#!/usr/bin/env python3
"""Checks pixels of a screenshot for the GUI tests (standard library only).

    png_probe.py SHOT.png CHECKS

CHECKS holds one check per line, fields separated by white space, colours
written R,G,B (screen pixels, 0,0 at the top left):

    NAME px X Y COLOUR                the pixel has that colour
    NAME run X Y COLOUR LENGTH        exactly LENGTH pixels of that colour
                                      from X to the right on row Y
    NAME text X0 Y0 X1 Y1 BACKGROUND EXPECTED NAME=COLOUR...
                                      the text drawn in the box (X1, Y1
                                      excluded) on that background is in the
                                      named colour EXPECTED, of the candidates

Prints "PASS NAME" or "FAIL NAME: reason" for each check; exit code 0.
A colour matches within 3 per channel.
"""
import struct
import sys
import zlib

TOLERANCE = 3


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, palette = 8, [], None
    width = height = depth = kind = interlace = None
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif tag == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif tag == b"IDAT":
            idat.append(body)
        elif tag == b"IEND":
            break
    channels = {2: 3, 6: 4, 3: 1, 0: 1, 4: 2}.get(kind)
    if depth != 8 or interlace != 0 or channels is None:
        raise ValueError("unsupported PNG: depth %s, colour type %s" % (depth, kind))
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous, p = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride if kind_of_filter else 0):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        previous = line

    def pixel(x, y):
        if not (0 <= x < width and 0 <= y < height):
            return None
        row = rows[y]
        if kind in (2, 6):
            return tuple(row[x * channels:x * channels + 3])
        if kind == 3:
            return palette[row[x]]
        return (row[x * channels],) * 3

    return pixel


def colour(text):
    parts = [int(v) for v in text.split(",")]
    if len(parts) != 3:
        raise ValueError("bad colour " + text)
    return tuple(parts)


def same(a, b):
    return a is not None and all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def show(c):
    return "outside the screen" if c is None else "%d,%d,%d" % c


def text_colour(pixel, x0, y0, x1, y1, background, candidates):
    """Names the candidate whose blends with the background explain the text
    pixels best: antialiased text lies on the line from background to ink."""
    errors = {name: 0.0 for name in candidates}
    seen = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            p = pixel(x, y)
            if p is None or sum(abs(a - b) for a, b in zip(p, background)) < 60:
                continue
            seen += 1
            for name, ink in candidates.items():
                d = [i - b for i, b in zip(ink, background)]
                v = [c - b for c, b in zip(p, background)]
                t = max(0.0, min(1.0, sum(a * b for a, b in zip(v, d)) / max(1, sum(a * a for a in d))))
                errors[name] += sum((vi - t * di) ** 2 for vi, di in zip(v, d))
    if seen == 0:
        return None, 0
    return min(errors, key=errors.get), seen


def run_check(pixel, fields):
    kind = fields[1]
    if kind == "px":
        x, y, want = int(fields[2]), int(fields[3]), colour(fields[4])
        got = pixel(x, y)
        return None if same(got, want) else "pixel %d,%d is %s, not %s" % (x, y, show(got), show(want))
    if kind == "run":
        x, y, want, length = int(fields[2]), int(fields[3]), colour(fields[4]), int(fields[5])
        n = 0
        while same(pixel(x + n, y), want):
            n += 1
        return None if n == length else "%d pixels of %s from %d,%d, not %d" % (n, show(want), x, y, length)
    if kind == "text":
        x0, y0, x1, y1 = (int(v) for v in fields[2:6])
        background, expected = colour(fields[6]), fields[7]
        candidates = {}
        for item in fields[8:]:
            name, value = item.split("=")
            candidates[name] = colour(value)
        name, seen = text_colour(pixel, x0, y0, x1, y1, background, candidates)
        if name is None:
            return "no text in %d,%d..%d,%d" % (x0, y0, x1, y1)
        return None if name == expected else "text is %s, not %s (%d pixels)" % (name, expected, seen)
    return "unknown check " + kind


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: png_probe.py SHOT.png CHECKS\n")
        return 2
    try:
        pixel = read_png(sys.argv[1])
    except (OSError, ValueError, zlib.error) as error:
        pixel, problem = None, str(error)
    with open(sys.argv[2], encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if pixel is None:
                print("FAIL %s: screenshot: %s" % (fields[0], problem))
                continue
            try:
                reason = run_check(pixel, fields)
            except (IndexError, ValueError) as error:
                reason = "bad check: %s" % error
            print("PASS " + fields[0] if reason is None else "FAIL %s: %s" % (fields[0], reason))
    return 0


if __name__ == "__main__":
    sys.exit(main())
