"""Printing, end to end: Ctrl+P or the system menu's item opens the print
dialog, OK prints the plan shown through Wine's PostScript driver to the
session's own CUPS spooler (harness/spooler.py), which writes a PDF; the
PDF holds the pages the page plan gives for this state, printer and day
(gui_facts print-pages): as many pages, of the printer's paper, each with
every text of its page in its box, aligned as planned, and a drawn bar whose pieces are framed and whose
offcut is hatched. Cancel prints nothing; without a printer the program
says so in its own message box; an empty document prints nothing and opens
nothing.

Every wait is for what the program or the spooler shows: the dialog, the
message box, the job finished in CUPS."""

import csv
import datetime
import io

from best_cases import TWELVE_TSV, expect_plan, open_at_start, planner_csv, switch_by_key
from harness import pdf
from harness.case import case, visible_points
from harness.session import REACTION_MS
from harness.spooler import PAGE_POINTS

GROUP = "print"

# Grey levels of a rendered page: ink is at most DARK, paper at least LIGHT.
DARK = 110
LIGHT = 200


def rows_document(rows=300, pieces=1000):
    """The largest document: `rows` parts (the most there may be) with
    `pieces` pieces in all (the most there may be), lengths spread over the
    stock, no two alike."""
    lengths = [150 + (i * 1999) % 5800 for i in range(rows)]
    counts = [pieces // rows + (1 if i < pieces % rows else 0) for i in range(rows)]
    lines = "".join("Part %d\t%d\t%d\n" % (i + 1, length, count) for i, (length, count) in
                    enumerate(zip(lengths, counts)))
    return ("6000\t3\n" + lines).encode()


# --- the printer and the dialog -----------------------------------------------------


def page_setup(t):
    """The default printer's name and its DC's page (PageSetup's fields, in
    the order print-pages takes them), read under Wine as the program reads
    its DC: paper, offset, printable area, resolution."""
    reply = t.s.drv_ok("printer-caps")
    fields = dict(line.split(" ", 1) for line in reply.split("\n"))
    numbers = [int(v) for key in ("paper", "offset", "printable", "dpi") for v in fields[key].split()]
    return fields["printer"], numbers


def by_ctrl_p(t, name):
    t.user.press("ctrl+p", t.in_main())


def by_system_menu(t, name):
    """Alt+Space; the Print item stands just before the last one (the
    fewest-bars plan), so Up twice from the first item, which is highlighted
    as the menu opens, wraps round to it."""
    t.user.press("alt+space", t.in_main())
    t.checks.require(name + ": the system menu opens", t.s.drv("wait-menu", timeout_ms=REACTION_MS)[0])
    t.user.xdo("key", "Up")
    t.user.xdo("key", "Up")
    t.user.xdo("key", "Return")
    t.checks.require(name + ": the menu closes", t.s.drv("wait-no-menu", timeout_ms=REACTION_MS)[0])


def answer_dialog(t, name, printer, action):
    """The print dialog is up, owned by the main window, on the default
    printer; it is answered with ok or cancel and closes."""
    ok, reply = t.s.drv("print-dialog", action, timeout_ms=REACTION_MS)
    t.checks.require(name + ": the print dialog opens", ok, reply)
    lines = reply.split("\n")
    t.checks.equal(name + ": the dialog shows the default printer", "printer " + printer, lines[1])
    t.checks.equal(name + ": the dialog is owned by the main window", "owner main", lines[2])
    t.checks.equal(name + ": the dialog closes on " + action, "closed", lines[-1])


def print_shown(t, name, queue, open_dialog=by_ctrl_p):
    """Prints the plan shown on the queue (the default printer) and checks
    the PDF against the page plan. The date printed is the program's clock's:
    the pages are asked for the day before the dialog and the day after the
    job, which differ only across midnight."""
    spooler = t.s.spooler
    printer, setup = page_setup(t)
    t.checks.equal(name + ": the default printer", queue, printer)
    t.checks.note("%s: %s's page: paper %d x %d, offset %d %d, printable %d x %d, %d x %d dpi"
                  % (name, printer, *setup))
    title = t.read("title")
    finished = len(spooler.completed(queue))
    days = [datetime.date.today()]
    open_dialog(t, name)
    answer_dialog(t, name, printer, "ok")
    job = spooler.wait_job(queue, finished)
    t.checks.check(name + ": the job ends without an error", spooler.job_failed() is None, spooler.job_failed())
    t.checks.note("%s: %s" % (name, job))
    days.append(datetime.date.today())
    plans = [t.exp.ask("print-pages", *setup, day.year, day.month, day.day).result for day in sorted(set(days))]
    t.checks.equal(name + ": printing leaves the title as it was", title, t.read("title"))
    return check_pdf(t, name, spooler.pdf(queue), queue, setup, plans)


# --- the PDF against the page plan --------------------------------------------------------


# How far a printed text's edge may lie from where its box puts it: the
# glyphs' side bearings and the driver's rounding stay well below a point.
EDGE_POINTS = 1.0


def misplaced_texts(page, printed, setup):
    """The page's texts that are not printed where the page plan puts them:
    the words whose middles lie in a text's box (turned from the printer's
    pixels into the PDF's points) must be that text, white space aside, with
    the edge it is aligned by (or its middle) within EDGE_POINTS of the
    box's. Each problem as (text, what is wrong)."""
    offset_x, offset_y, dpi_x, dpi_y = setup[2], setup[3], setup[6], setup[7]
    problems = []
    for item in page:
        if item["kind"] != "text":
            continue
        left, top, right, bottom = item["box"]
        left, right = ((offset_x + x) * 72 / dpi_x for x in (left, right))
        top, bottom = ((offset_y + y) * 72 / dpi_y for y in (top, bottom))
        inside = [w for w in printed if left <= (w[1] + w[3]) / 2 <= right and top <= (w[2] + w[4]) / 2 <= bottom]
        read = "".join(w[0] for w in inside)
        if pdf.squeezed(read) != pdf.squeezed(item["text"]):
            problems.append((item["text"], "its box reads %r" % read))
            continue
        first, last = min(w[1] for w in inside), max(w[3] for w in inside)
        off = {"left": first - left, "right": right - last, "centre": (first + last - left - right) / 2}[item["align"]]
        if abs(off) > EDGE_POINTS:
            problems.append((item["text"], "%s-aligned %.1f pt off" % (item["align"], off)))
    return problems


def check_pdf(t, name, path, queue, setup, plans):
    """The PDF has the page plan's pages, of the queue's paper, each with
    all of its texts, and one drawn bar looks as planned. `plans` are the
    page plans of each day the printout may be dated; the one whose texts
    are all there is the one printed. Returns that plan."""
    count, sizes, title = pdf.info(t.s, path)
    printed = pdf.words(t.s, path)
    plan = min(plans, key=lambda p: sum(len(misplaced_texts(page, words, setup))
                                        for page, words in zip(p["pages"], printed)))
    pages = plan["pages"]
    t.checks.equal(name + ": pages", len(pages), count)
    t.checks.equal(name + ": the pages as pdftotext reads them", len(pages), len(printed))
    want = PAGE_POINTS[queue]
    t.checks.check(name + ": every page is %s, %d x %d pt" % ((queue,) + want), sizes and all(s == want for s in sizes),
                   "sizes %s" % sorted(set(sizes)))
    for number, (page, words) in enumerate(zip(pages, printed), 1):
        texts = [item for item in page if item["kind"] == "text"]
        misplaced = misplaced_texts(page, words, setup)
        t.checks.check("%s: page %d holds its %d texts, each in its place" % (name, number, len(texts)),
                       texts and not misplaced, "%d wrong: %s" % (len(misplaced), misplaced[:6]))
    for number, page in enumerate(pages, 1):
        bar = first_drawn_bar(page)
        if bar is not None:
            check_drawn_bar(t, "%s: page %d's first drawn bar" % (name, number), path, number, setup[7], bar)
            break
    else:
        t.checks.check(name + ": a drawn bar is printed", False, "no page has a piece's frame")
    plan["printedTitle"] = title
    return plan


def frames(page, parts):
    """The frames of the page of these parts: a white box and its four black
    sides, drawn one after the other; (part, box, side thickness x, y)."""
    found = []
    for n, item in enumerate(page):
        if item["kind"] != "fill" or item["part"] not in parts or item["black"]:
            continue
        sides = page[n + 1:n + 5]
        if len(sides) == 4 and all(s["kind"] == "fill" and s["black"] and s["part"] == item["part"] for s in sides):
            top_side, left_side = sides[0]["box"], sides[2]["box"]
            found.append((item["part"], item["box"], left_side[2] - left_side[0], top_side[3] - top_side[1]))
    return found


def first_drawn_bar(page):
    """The first drawn bar of a page: its piece and offcut frames (those at
    the first piece's height), the labels and the hatch lines within it."""
    drawn = frames(page, ("pieceBox", "offcutBox"))
    if not drawn:
        return None
    top = drawn[0][1][1]
    bar = [frame for frame in drawn if frame[1][1] == top]
    left = min(box[0] for _, box, _, _ in bar)
    right = max(box[2] for _, box, _, _ in bar)
    bottom = max(box[3] for _, box, _, _ in bar)

    def within(box):
        return box[0] >= left and box[2] <= right and box[1] >= top and box[3] <= bottom

    labels = [item["box"] for item in page if item["part"] == "barLabel" and within(item["box"])]
    hatch = [item for item in page if item["kind"] == "line" and item["part"] == "hatch"
             and within((min(item["line"][0], item["line"][2]), min(item["line"][1], item["line"][3]),
                         max(item["line"][0], item["line"][2]) + 1, max(item["line"][1], item["line"][3]) + 1))]
    return {"frames": bar, "labels": labels, "hatch": hatch, "box": (left, top, right, bottom)}


def check_drawn_bar(t, name, path, page_number, dpi, bar):
    """The bar rendered at the printer's resolution, so that a pixel of the
    picture is a pixel of the printer's DC: each frame dark on its four
    sides and light inside away from its labels; the offcut's hatch lines
    dark where no label's ground covers them."""
    margin = 12
    left, top, right, bottom = bar["box"]
    crop = (max(0, left - margin), max(0, top - margin), right + margin, bottom + margin)
    pixel_at, png = pdf.render(t.s, path, page_number, dpi, crop, name="bar")

    def grey(x, y, pick):
        """The darkest (min) or lightest (max) grey within a pixel of x, y:
        the PDF's rounding may move an edge by one."""
        values = [pixel_at(x - crop[0] + dx, y - crop[1] + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        return pick(v[0] for v in values if v is not None)

    dark_sides, light_insides, pieces = [], [], 0
    for part, (l, tp, r, b), side_x, side_y in bar["frames"]:
        pieces += part == "pieceBox"
        middle_x, middle_y = (l + r) // 2, (tp + b) // 2
        for x, y in ((middle_x, tp + side_y // 2), (middle_x, b - 1 - side_y // 2), (l + side_x // 2, middle_y),
                     (r - 1 - side_x // 2, middle_y)):
            if grey(x, y, min) > DARK:
                dark_sides.append("%s side at %d,%d is %d" % (part, x, y, grey(x, y, min)))
        if part != "pieceBox":
            continue
        inside = (l + side_x + 3, tp + side_y + 3, r - side_x - 3, b - side_y - 3)
        for x, y in visible_points(inside, [(label, 4) for label in bar["labels"]])[:4]:
            if grey(x, y, min) < LIGHT:
                light_insides.append("inside at %d,%d is %d" % (x, y, grey(x, y, min)))
    t.checks.check("%s: the frames of its %d pieces and its offcut are dark on every side (%s)" % (name, pieces, png.name),
                   pieces and not dark_sides, "; ".join(dark_sides[:8]) or "no piece")
    t.checks.check(name + ": inside each piece, away from its labels, the paper is light", not light_insides,
                   "; ".join(light_insides[:8]))
    offcuts = [frame for frame in bar["frames"] if frame[0] == "offcutBox"]
    if offcuts:
        seen, light = 0, []
        for line in bar["hatch"]:
            x = (line["line"][0] + line["line"][2]) // 2
            y = (line["line"][1] + line["line"][3]) // 2
            if any(l - 4 <= x < r + 4 and tp - 4 <= y < b + 4 for l, tp, r, b in bar["labels"]):
                continue
            seen += 1
            if grey(x, y, min) > DARK:
                light.append("%d,%d is %d" % (x, y, grey(x, y, min)))
        t.checks.check("%s: the offcut's %d hatch lines are dark in their middles" % (name, seen), seen and not light,
                       "; ".join(light[:8]) or "no hatch line clear of the labels")


# --- the cases ------------------------------------------------------------------------------


def example_in(t, locale, language=None):
    t.s.start_spooler("a4")
    t.start(locale)
    if language is not None:
        t.select_language(language, language)
    print_shown(t, "the example", "a4")
    t.stop()


@case("example_russian")
def example_russian(t):
    """The example, as the program starts on a Russian system, on A4."""
    example_in(t, "ru_RU.UTF-8")


@case("example_kazakh")
def example_kazakh(t):
    """The example, as the program starts on a Kazakh system, on A4."""
    example_in(t, "kk_KZ.UTF-8")


@case("example_english")
def example_english(t):
    """The example after the switch to English, on A4."""
    example_in(t, "C.UTF-8", "english")


def planner_bars(data):
    """The bars (parts cells, in order) and the totals of a CSV report of kelmocut.exe."""
    lines = list(csv.reader(io.StringIO(data.decode("utf-8-sig")), delimiter=";"))
    blank = lines.index([])
    return [row[1] for row in lines[1:blank]], lines[blank + 2]


# The languages the cases print in: the system each starts on, and the
# language box's choice after the start (English is no system's default).
LANGUAGES = {
    "russian": ("ru_RU.UTF-8", None, "ru"),
    "kazakh": ("kk_KZ.UTF-8", None, "kk"),
    "english": ("C.UTF-8", "english", "en"),
}


def open_in(t, language, name, data):
    """The program started with a file, in a language; the file's path."""
    locale, choice, _ = LANGUAGES[language]
    path = open_at_start(t, locale, name, data)
    if choice is not None:
        t.select_language(choice, choice)
    return path


def fewest_bars_in(t, language):
    """Twelve pieces that first fit cuts from 5 bars and 4 bars will do:
    after Ctrl+B the printout is the fewest-bars plan, the one kelmocut.exe
    --best gives for the same file, and none of first fit's bars."""
    t.s.start_spooler("a4")
    path = open_in(t, language, "twelve.tsv", TWELVE_TSV)
    switch_by_key(t)
    expect_plan(t, "Ctrl+B")
    view = t.view()
    t.checks.check("the fewest bars are fewer than first fit's", view["bestBars"] < view["firstFitBars"],
                   "%s and %s" % (view["bestBars"], view["firstFitBars"]))
    plan = print_shown(t, "the fewest bars", "a4")
    planner_language = LANGUAGES[language][2]
    best, best_totals = planner_bars(planner_csv(t, "planner-best", path, planner_language, best=True))
    first_fit, _ = planner_bars(planner_csv(t, "planner-first-fit", path, planner_language, best=False))
    printed = pdf.squeezed("".join(pdf.texts(t.s, t.s.spooler.pdf("a4"))))
    t.checks.check("every bar of kelmocut.exe --best is printed", all(pdf.squeezed(c) in printed for c in best),
                   "missing %s" % [c for c in best if pdf.squeezed(c) not in printed])
    only_first_fit = [c for c in first_fit if c not in best]
    t.checks.check("no bar of first fit alone is printed", only_first_fit and
                   not any(pdf.squeezed(c) in printed for c in only_first_fit),
                   "printed: %s" % [c for c in only_first_fit if pdf.squeezed(c) in printed])
    # The twelve pieces' totals have no thousands, so no separator stands
    # between the printed digits and the planner's.
    totals = [pdf.squeezed(item["text"]) for item in plan["pages"][0]
              if item["part"] == "totals" and item["kind"] == "text" and item["font"] == "heading"]
    t.checks.equal("the printed totals are kelmocut.exe --best's", best_totals, totals)
    t.stop()


def rows_300_in(t, language):
    """The largest document, 300 parts and 1,000 pieces, on Letter: pages
    of parts and of bars, each page whole."""
    t.s.start_spooler("letter")
    data = rows_document()
    open_in(t, language, "rows-300.tsv", data)
    t.checks.equal("the document has the most rows there may be", t.c.limits["rows"], len(t.view()["parts"]))
    plan = print_shown(t, "300 rows", "letter")
    t.checks.check("the plan takes several pages", len(plan["pages"]) > 2, "%d pages" % len(plan["pages"]))
    # The job's name reaches the PDF's title; an ASCII one only, since
    # under C.UTF-8 Wine turns other letters of a job's name into "?".
    t.checks.equal("the job is named after the file", plan["documentName"], plan["printedTitle"])
    t.stop()


for _language in LANGUAGES:
    case("fewest_bars_" + _language)(lambda t, language=_language: fewest_bars_in(t, language))
    case("rows_300_letter_" + _language)(lambda t, language=_language: rows_300_in(t, language))


@case("cancel_and_menu")
def cancel_and_menu(t):
    """Cancel in the dialog prints nothing: the spooler never gets a job.
    Then the system menu's Print opens the same dialog, and OK prints."""
    spooler = t.s.start_spooler("a4")
    t.start("ru_RU.UTF-8")
    printer, _ = page_setup(t)
    by_ctrl_p(t, "Ctrl+P")
    answer_dialog(t, "Ctrl+P", printer, "cancel")
    t.no_dialogs("after Cancel no dialog is open")
    t.checks.equal("after Cancel the spooler has no job", [], spooler.jobs())
    t.check_absent("after Cancel no PDF is written", spooler.pdf("a4"))
    print_shown(t, "the system menu", "a4", open_dialog=by_system_menu)
    t.checks.equal("the spooler has had one job", 1, len(spooler.jobs()))
    t.stop()


@case("no_printer")
def no_printer(t):
    """Without a printer (no spooler in this session) Ctrl+P gives the
    program's own message, in the language chosen, and no dialog."""
    t.start("ru_RU.UTF-8")
    for language in ("russian", "kazakh", "english"):
        if language != "russian":
            t.select_language(language, language)
        by_ctrl_p(t, language)
        text = t.c.text("noPrinter", t.c.language[language])
        t.expect_box("%s: the message without a printer" % language, text)
        t.checks.equal("%s: the message box is the only dialog" % language, "box " + t.c.window_title(
            t.c.language[language]), t.read("dialogs"))
        t.answer("%s: the message answered" % language, "ok")
        t.no_dialogs("%s: no dialog afterwards" % language)
    t.stop()


@case("empty_document")
def empty_document(t):
    """Ctrl+P on an empty document (after New) prints nothing and opens
    nothing: Insert right after it opens the row editor, and that is the
    only dialog; the spooler never gets a job."""
    spooler = t.s.start_spooler("a4")
    t.start("ru_RU.UTF-8")
    t.user.press("ctrl+n", t.in_main())
    t.exp.do("new")
    t.checks.require("New empties the document", t.expect_title("New"))
    by_ctrl_p(t, "Ctrl+P")
    # Keys reach the program in order: once Insert's editor is up, Ctrl+P
    # has been handled, and a dialog it opened would have taken Insert.
    t.user.press("Insert", t.in_list())
    editor = t.exp.ask("editor", "add").result
    t.expect_editor("Insert opens the row editor", editor)
    t.checks.equal("the row editor is the only dialog", "editor " + editor["title"], t.read("dialogs"))
    t.s.drv_ok("close-editor")
    t.editor_closed("the editor closed")
    t.checks.equal("the spooler has no job", [], spooler.jobs())
    t.stop()
