"""What a printed PDF holds, read with Poppler's tools: its pages and their
sizes (pdfinfo), the text of each page (pdftotext -layout) and a page, or a
part of it, as grey pixels (pdftoppm).

Positions on a rendered page are in the printer's device pixels when it is
rendered at the printer's resolution; a lower one scales them down.
"""

import html
import re

from . import screen
from .checks import StepFailure


def info(session, path):
    """(page count, [(width, height) in points per page], the title: the
    print job's name)."""
    code, text = session.run_native(["pdfinfo", "-f", "1", "-l", "100000", str(path)], 60)
    if code != 0:
        raise StepFailure("pdfinfo %s failed (%s): %s" % (path, code, session.log_tail(3)))
    pages = re.search(r"^Pages:\s+(\d+)", text, re.M)
    sizes = re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", text, re.M)
    if pages is None:
        raise StepFailure("pdfinfo gives no page count: %s" % text[:300])
    title = re.search(r"^Title:\s+(.*)$", text, re.M)
    return int(pages.group(1)), [(round(float(w)), round(float(h))) for w, h in sizes], \
        title.group(1).strip() if title else ""


def texts(session, path):
    """The text of each page, laid out as printed (pdftotext -layout puts a
    form feed after every page)."""
    out = session.dir / "pdf-text.txt"
    code, _ = session.run_native(["pdftotext", "-layout", "-enc", "UTF-8", str(path), str(out)], 120)
    if code != 0:
        raise StepFailure("pdftotext %s failed (%s)" % (path, code))
    pages = out.read_text(encoding="utf-8").split("\f")
    return pages[:-1] if pages and not pages[-1].strip() else pages


WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')


def words(session, path):
    """The words of each page with their boxes, as pdftotext -bbox finds
    them: (text, left, top, right, bottom) in points from the page's top
    left corner, in reading order."""
    out = session.dir / "pdf-words.html"
    code, _ = session.run_native(["pdftotext", "-bbox", "-enc", "UTF-8", str(path), str(out)], 120)
    if code != 0:
        raise StepFailure("pdftotext -bbox %s failed (%s)" % (path, code))
    pages = re.findall(r"<page [^>]*>(.*?)</page>", out.read_text(encoding="utf-8"), re.S)
    return [[(html.unescape(text), float(left), float(top), float(right), float(bottom))
             for left, top, right, bottom, text in WORD.findall(page)] for page in pages]


def squeezed(text):
    """A text without any white space (spaces, line ends, no-break spaces),
    as texts laid out in columns are compared."""
    return "".join(text.split())


def render(session, path, page, dpi, box=None, name="page"):
    """Page `page` (from 1) in grey at `dpi`, or only the part `box` (left,
    top, right, bottom in pixels at that dpi); a function (x, y) -> (r, g, b)
    with 0, 0 at the box's corner, and the PNG's path."""
    prefix = session.dir / ("%s-%d" % (name, page))
    argv = ["pdftoppm", "-r", str(dpi), "-f", str(page), "-l", str(page), "-gray", "-png", "-singlefile"]
    if box is not None:
        left, top, right, bottom = box
        argv += ["-x", str(left), "-y", str(top), "-W", str(right - left), "-H", str(bottom - top)]
    code, _ = session.run_native(argv + [str(path), str(prefix)], 120)
    png = prefix.with_suffix(".png")
    if code != 0 or not png.exists():
        raise StepFailure("pdftoppm of page %d failed (%s)" % (page, code))
    return screen.read_png(png), png
