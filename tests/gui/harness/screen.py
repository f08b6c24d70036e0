"""Screenshots and the pixel checks made on them (standard library only).

A Probe names one thing to look at in a screenshot, in screen pixels with
0, 0 at the top left, and tells what it found: None when the screenshot
shows what was expected, else the reason. Colours match within TOLERANCE
per channel.
"""

import struct
import zlib

TOLERANCE = 3


def read_png(path):
    """The pixels of an 8-bit, non-interlaced PNG file as a function (x, y) -> (r, g, b) or None."""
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


def same(a, b):
    return a is not None and all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def show(c):
    return "outside the screen" if c is None else "%d,%d,%d" % tuple(c)


class Pixel:
    """The pixel at x, y has the colour."""

    def __init__(self, name, x, y, colour):
        self.name, self.x, self.y, self.colour = name, x, y, tuple(colour)

    def look(self, pixel):
        got = pixel(self.x, self.y)
        if same(got, self.colour):
            return None
        return "pixel %d,%d is %s, not %s" % (self.x, self.y, show(got), show(self.colour))


class Run:
    """Exactly `length` pixels of the colour from x to the right on row y."""

    def __init__(self, name, x, y, colour, length):
        self.name, self.x, self.y, self.colour, self.length = name, x, y, tuple(colour), length

    def look(self, pixel):
        n = 0
        while same(pixel(self.x + n, self.y), self.colour):
            n += 1
        if n == self.length:
            return None
        return "%d pixels of %s from %d,%d, not %d" % (n, show(self.colour), self.x, self.y, self.length)


class TextInk:
    """The text drawn in a box (right and bottom excluded) on a background
    is in the colour named `expected`, of the named candidates: the
    candidate whose blends with the background explain the text pixels best
    (antialiased text lies on the line from the background to the ink)."""

    def __init__(self, name, box, background, expected, candidates):
        self.name, self.box, self.background = name, box, tuple(background)
        self.expected, self.candidates = expected, {k: tuple(v) for k, v in candidates.items()}

    def look(self, pixel):
        x0, y0, x1, y1 = self.box
        errors = {name: 0.0 for name in self.candidates}
        seen = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                p = pixel(x, y)
                if p is None or sum(abs(a - b) for a, b in zip(p, self.background)) < 60:
                    continue
                seen += 1
                for name, ink in self.candidates.items():
                    d = [i - b for i, b in zip(ink, self.background)]
                    v = [c - b for c, b in zip(p, self.background)]
                    t = max(0.0, min(1.0, sum(a * b for a, b in zip(v, d)) / max(1, sum(a * a for a in d))))
                    errors[name] += sum((vi - t * di) ** 2 for vi, di in zip(v, d))
        if seen == 0:
            return "no text in %d,%d..%d,%d" % (x0, y0, x1, y1)
        found = min(errors, key=errors.get)
        if found == self.expected:
            return None
        return "text is %s, not %s (%d pixels)" % (found, self.expected, seen)


class Blank:
    """Nothing is drawn in a box (right and bottom excluded) on a background:
    no pixel differs from it as much as the ink of a text does."""

    def __init__(self, name, box, background):
        self.name, self.box, self.background = name, box, tuple(background)

    def look(self, pixel):
        x0, y0, x1, y1 = self.box
        for y in range(y0, y1):
            for x in range(x0, x1):
                p = pixel(x, y)
                if p is None:
                    return "pixel %d,%d is outside the screen" % (x, y)
                if sum(abs(a - b) for a, b in zip(p, self.background)) >= 60:
                    return "pixel %d,%d is %s on %s" % (x, y, show(p), show(self.background))
        return None


def look_all(path, probes):
    """[(probe, reason or None)] for a screenshot file; every probe fails when it cannot be read."""
    try:
        pixel = read_png(path)
    except (OSError, ValueError, zlib.error) as error:
        return [(probe, "screenshot: %s" % error) for probe in probes]
    return [(probe, probe.look(pixel)) for probe in probes]


def contrast_ratio(a, b):
    """The contrast ratio of two colours by the accessibility guidelines
    (WCAG 2): 1 for equal colours up to 21 for black on white."""

    def luminance(colour):
        def linear(value):
            value /= 255.0
            return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4

        red, green, blue = colour
        return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)

    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class Contrast:
    """The pixels at two points stand apart by at least `minimum`:1."""

    def __init__(self, name, a, b, minimum):
        self.name, self.a, self.b, self.minimum = name, tuple(a), tuple(b), minimum

    def look(self, pixel):
        first, second = pixel(*self.a), pixel(*self.b)
        if first is None or second is None:
            return "a point is outside the screen"
        ratio = contrast_ratio(first, second)
        if ratio >= self.minimum:
            return None
        return "%s at %d,%d on %s at %d,%d: %.2f:1, below %.1f:1" % (show(first), *self.a, show(second), *self.b,
                                                                    ratio, self.minimum)


class Band:
    """Exactly `length` pixels of the colour from x, y on, one step (dx, dy) at a time."""

    def __init__(self, name, x, y, dx, dy, colour, length):
        self.name, self.x, self.y, self.dx, self.dy = name, x, y, dx, dy
        self.colour, self.length = tuple(colour), length

    def look(self, pixel):
        n = 0
        while n <= self.length and same(pixel(self.x + n * self.dx, self.y + n * self.dy), self.colour):
            n += 1
        if n == self.length:
            return None
        return "%d pixels of %s from %d,%d, not %d" % (n, show(self.colour), self.x, self.y, self.length)
