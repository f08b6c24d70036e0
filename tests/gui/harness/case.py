"""What the cases share: the program started in a language, the expected
state kept beside it, and the checks of what the window shows against it.

Names of controls, commands and answers come from the program's own
headers through gui_facts; every expected text, number, box and colour
comes from its rules (harness/expected.py).
"""

import os
import sys
import time

from . import screen
from .checks import StepFailure
from .expected import Expected, winpath
from .session import REACTION_MS, SCREEN_HEIGHT, SCREEN_SECONDS, SCREEN_WIDTH, POLL_SECONDS
from .user import Target, User, xwindow_in

# Wine's GetUserDefaultUILanguage follows LC_ALL: unset or C gives 0x0409,
# ru_RU 0x0419, kk_KZ 0x043F (whether or not the locale is generated).
LANGUAGE_ID = {None: "0x0409", "C.UTF-8": "0x0409", "ru_RU.UTF-8": "0x0419", "kk_KZ.UTF-8": "0x043F"}


class Case:
    winpath = staticmethod(winpath)

    def __init__(self, session, checks):
        self.s = session
        self.checks = checks
        self.user = User(session)
        self.c = session.facts.constants
        self.exp = None
        self._screen = None

    # --- names ------------------------------------------------------------------

    def command(self, name):
        return self.c.command[name]

    @property
    def parts_list(self):
        return self.c.control["partsList"]

    @property
    def result_list(self):
        return self.c.control["resultList"]

    def field_id(self, index):
        return self.c.control["firstField"] + index

    def class_of(self, control):
        for child in self.c.data["children"]:
            if child["id"] == control:
                return child["class"]
        raise KeyError(control)

    def in_list(self):
        return Target(self.parts_list, "main")

    def in_field(self, index):
        return Target(self.field_id(index), "editor")

    def in_main(self):
        """Whatever has the focus in the main window: shortcuts work from every control."""
        return Target("any", "main")

    def in_box(self):
        return Target("any", "box")

    def in_editor(self):
        return Target("any", "editor")

    # --- start and end ----------------------------------------------------------

    def start(self, locale, file=None):
        """Starts the program with LC_ALL=locale (None: unset), with a file on
        the command line when one is named; the expected state follows."""
        args = [winpath(file)] if file is not None else []
        try:
            self.s.start_app(locale, args)
        except StepFailure as failure:
            self.checks.check("window appears", False, str(failure))
            raise
        self.checks.check("window appears", True)
        self.exp = Expected(self.s.facts, ("start-system", LANGUAGE_ID[locale]))

    def stop(self, answer=None):
        """Closes the window; with an answer, the question on closing is
        checked and answered with it. The program must end with exit code 0."""
        if not self.s.app_running():
            self.checks.check("close", False, "the program is not running")
            return
        ok, reply = self.s.drv("close")
        self.checks.require("close", ok, reply)
        if answer is not None:
            question = self.exp.ask("discard-question").result
            self.expect_box("question on closing", question.get("text"))
            self.answer("question on closing answered", answer)
        code = self.s.wait_app_end()
        self.checks.equal("exit code", 0, code)

    # --- what the window shows ----------------------------------------------------

    def view(self):
        return self.exp.view()

    def expect_title(self, name, title=None):
        """Waits until the title is the expected one."""
        title = self.view()["title"] if title is None else title
        ok, reply = self.s.drv("wait-window", "--title-equals", title, timeout_ms=REACTION_MS)
        return self.checks.check(name, ok, "expected [%s], %s" % (title, reply))

    def read(self, *args):
        ok, reply = self.s.drv(*args)
        return reply if ok else "error: " + reply

    def expect_cells(self, name, control, rows, headers):
        """The list shows these rows."""
        return self.checks.equal(name, list_text(rows, headers), self.read("list-cells", control))

    def expect_headers(self, name, control, headers):
        return self.checks.equal(name, "\t".join(headers), self.read("list-headers", control))

    def expect_enabled(self, name):
        view = self.view()
        want = "\n".join("%s %d" % (key, int(value)) for key, value in sorted(view["enabled"].items(),
                                                                             key=lambda item: int(item[0])))
        return self.checks.equal(name, want, self.read("enabled"))

    def expect_parts(self, name):
        """The parts list shows the expected rows."""
        view = self.view()
        return self.expect_cells(name, self.parts_list, view["parts"], view["partsHeaders"])

    def expect_selected(self, name):
        return self.checks.equal(name, str(self.view()["selected"]), self.read("selected", self.parts_list))

    def check_title(self, name):
        """The title is the expected one now (expect_title waits for it)."""
        return self.checks.equal(name, self.view()["title"], self.read("title"))

    def expect_view(self, prefix, parts=True, bars=True, headers=True, selected=True, enabled=True, title=True):
        """The title, both lists, the selection and the buttons as expected."""
        view = self.view()
        label = (prefix + " ") if prefix else ""
        if title:
            self.check_title(label + "title")
        if headers:
            self.expect_headers(label + "parts headers", self.parts_list, view["partsHeaders"])
            self.expect_headers(label + "result headers", self.result_list, view["resultHeaders"])
        if parts:
            self.expect_parts(label + "parts cells")
        if bars:
            self.expect_cells(label + "result cells", self.result_list, view["bars"], view["resultHeaders"])
        if selected:
            self.expect_selected(label + "selected row")
        if enabled:
            self.expect_enabled(label + "enabled buttons")

    # --- the questions and warnings ------------------------------------------------

    def expect_box(self, name, text, owner="main", caption=None):
        """One message box with the program's caption (the window title of the
        current language) and this text (None: any), owned by the main window
        or the editor; it is left open."""
        if caption is None:
            caption = self.c.window_title(self.view()["language"])
        ok, reply = self.s.drv("message-box", "--with-owner", 1, timeout_ms=REACTION_MS)
        if not ok:
            self.checks.check(name, False, "no message box: " + reply)
            return False
        lines = reply.split("\n")
        want = ["count 1", "caption " + caption]
        if text is not None:
            want.append("text " + text.replace("\n", "\\n"))
        good = self.checks.equal(name, want, lines[:len(want)])
        if owner is not None:
            got = lines[3] if len(lines) > 3 else "no owner line"
            good &= self.checks.check(name + " is owned by the %s window" % owner,
                                      got.startswith("owner " + owner), got)
        return good

    def answer(self, name, button, remaining=0):
        """Answers the message box with a button (ok, cancel, yes, no) once it
        is there; the box has gone and `remaining` boxes are open then (None:
        not counted, for a box that another one follows at once, which may
        not be up yet)."""
        ok, reply = self.s.drv("answer-box", self.c.answer[button], timeout_ms=REACTION_MS)
        if remaining is None:
            return self.checks.check(name, ok and reply.startswith("remaining "), reply)
        return self.checks.equal(name, "remaining %d" % remaining, reply if ok else "error: " + reply)

    def press_to_box(self, name, key):
        """A key for the open message box; the box has gone afterwards."""
        self.user.press(key, self.in_box())
        ok, reply = self.s.drv("wait-no-dialogs", timeout_ms=REACTION_MS)
        return self.checks.check(name, ok, reply)

    def expect_focus(self, name, control, where="main"):
        want = "%s %d in %s" % (self.class_of(control), control, where) if where == "main" else None
        ok, reply = self.s.drv("wait-focus", control, "--in", where, timeout_ms=REACTION_MS)
        got = reply.split("\n")[0]
        if want is None:
            return self.checks.check(name, ok, got)
        # Window class names are compared without case, as Windows does
        # ("BUTTON" is created, "Button" is reported).
        if ok and got.lower() == want.lower():
            got = want
        return self.checks.equal(name, want, got if ok else reply)

    # --- the user's commands ------------------------------------------------------

    def select_language(self, name, check="language"):
        """The language box set to a language (russian, kazakh, english), whose
        index in the box is its UiLanguage; waits for the new title."""
        language = self.c.language[name]
        self.s.drv_ok("select-language", language)
        self.exp.do("language", language)
        return self.expect_title(check)

    def english(self):
        return self.select_language("english", "English")

    def row_rect(self, row):
        cells, _ = self.cell_rects(self.parts_list, [(row, 0)])
        return cells[0]

    def click_row(self, row):
        self.user.click_in(self.row_rect(row))
        self.exp.do("select", row)

    def double_click_row(self, row):
        self.user.double_click_in(self.row_rect(row))
        self.exp.do("select", row)

    def delete_with_key(self, name, row=0):
        """Clicks a row, deletes it with the Delete key and answers Yes."""
        self.click_row(row)
        self.expect_focus(name + ": focus in the parts list", self.parts_list)
        question = self.exp.ask("delete-question").result
        self.user.press("Delete", self.in_list())
        self.expect_box(name + ": delete question", question["text"])
        self.answer(name + ": delete answered Yes", "yes")
        self.exp.do("delete")

    def change_example(self, name):
        """Deletes the first row with the Delete key and Yes; the title follows."""
        self.delete_with_key(name)
        return self.expect_title(name + ": changed")

    def apply(self, command, *fields):
        """The expected outcome of Apply in the editor with these field texts."""
        return self.exp.do("apply", command, *fields)

    def saved(self, mode, path):
        """The expected outcome of a save or export to path: the bytes written."""
        outcome = self.exp.do(mode, winpath(path))
        if not outcome.ok:
            raise StepFailure("the rules refuse to %s %s: %s" % (mode, path, outcome.error))
        return bytes.fromhex(outcome["bytes"])

    def no_dialogs(self, name):
        return self.checks.equal(name, "", self.read("dialogs"))

    # --- the row editor -------------------------------------------------------------

    def expect_editor(self, name, editor):
        """The row editor is open with the caption and the fields of `editor`
        (an answer of the "editor" operation)."""
        lines = ["caption " + editor["title"]]
        lines += ["%d %s" % (self.field_id(i), value) for i, value in enumerate(editor["values"])]
        return self.checks.equal(name, "\n".join(lines), self.read("editor", "--timeout-ms", REACTION_MS))

    def open_editor(self, command, name):
        """Posts the Add, Edit or stock command and checks the editor it
        opens; the editor's expected contents."""
        self.s.drv_ok("command", self.command(command))
        editor = self.exp.ask("editor", command).result
        self.expect_editor(name, editor)
        return editor

    def expect_fields(self, name, title, values):
        return self.expect_editor(name, {"title": title, "values": values})

    def set_field(self, index, text):
        self.s.drv_ok("set-field", self.field_id(index), text)

    def click_editor_button(self, name):
        self.s.drv_ok("click", self.c.control[name])

    def editor_closed(self, name):
        want = "gone\nfocus %s %d in main" % (self.class_of(self.parts_list), self.parts_list)
        return self.checks.equal(name + ": the editor closes, focus back in the parts list", want,
                                 self.read("editor-gone", "--timeout-ms", REACTION_MS))

    # --- the file dialogs -------------------------------------------------------------

    def file_dialog(self, name, mode, path=None, cancel=False):
        """The open, save or export dialog comes up with the caption and the
        proposal the rules give (a name, or a full path: its name in the name
        box and its folder as the dialog's folder); then a path is typed and
        OK pressed, or Cancel pressed, or (neither) it stays open."""
        setup = self.exp.ask("file-dialog", mode).result
        args = ["file-dialog", setup["title"]]
        if path is not None:
            args += ["ok", winpath(path)]
        elif cancel:
            args += ["cancel"]
        ok, reply = self.s.drv(*args, timeout_ms=REACTION_MS)
        if not ok:
            self.checks.check(name + ": file dialog", False, reply)
            return False
        lines = reply.split("\n")
        proposed = setup["initialFileName"]
        if "\\" in proposed:
            folder, _, file_name = proposed.rpartition("\\")
            return self.checks.equal(name + ": proposed file", "name %s | folder %s" % (file_name, folder),
                                     "%s | %s" % (lines[0], lines[1]))
        return self.checks.equal(name + ": proposed name", "name " + proposed, lines[0])

    # --- files --------------------------------------------------------------------

    def wait_file(self, path, data):
        """Waits until the file holds these bytes (the program replaces a file
        in one step, so it holds either the old bytes or the new ones)."""
        deadline = time.monotonic() + REACTION_MS / 1000
        while time.monotonic() < deadline:
            try:
                if path.read_bytes() == data:
                    return True
            except OSError:
                pass
            time.sleep(POLL_SECONDS)
        return False

    def check_bytes(self, name, path, data):
        if self.wait_file(path, data):
            return self.checks.check("%s (%d bytes)" % (name, len(data)), True)
        if not path.exists():
            return self.checks.check(name, False, "no file %s" % path)
        return self.checks.check(name, False, "expected %r, got %r" % (data[:200], path.read_bytes()[:200]))

    def check_absent(self, name, path):
        return self.checks.check(name, not os.path.lexists(path), "%s exists" % path)

    def check_no_tmp(self, name, *folders):
        found = [os.path.join(f, n) for f in folders if os.path.isdir(f) for n in os.listdir(f)
                 if n.lower().endswith(".tmp")]
        return self.checks.check(name, not found, "left behind: %s" % found)

    # --- the painted window ---------------------------------------------------------

    def geometry(self):
        """(outer x, y, width, height, client width, height, client origin x, y)."""
        reply = self.s.drv_ok("window-rect")
        return [int(v) for v in reply.split()]

    def screen_facts(self):
        """The scale and placement the rules give this session's screen (asked once)."""
        if self._screen is None:
            self._screen = self.s.facts.one("screen", *self.s.screen, self.s.dpi)
        return self._screen

    def ui_dpi(self):
        return self.screen_facts()["uiDpi"]

    def expect_placement(self, name):
        """Outer size and position by the placement rule, on a work area of the whole screen."""
        facts = self.screen_facts()
        x, y, width, height = self.geometry()[:4]
        self.checks.equal("%s: window size (uiDpi %d)" % (name, facts["uiDpi"]), facts["placement"][2:],
                          [width, height])
        self.checks.equal("%s: window position" % name, facts["placement"][:2], [x, y])

    def check_window_look(self, shot):
        """The whole window as the rules paint it, in a screenshot: every
        painted fill where nothing covers it, the texts drawn by the window
        itself (no child control over them), the zebra rows of both lists,
        the utilisation bars and the colour of the status text."""
        dpi, client_w, client_h, ox, oy, paint = self.painted()
        view = self.view()
        items = paint["items"]
        controls = paint["controls"]

        # The texts are the window's own: the point under the middle of each is the main window.
        texts = [item for item in items if item["kind"] == "text"]
        points = []
        for item in texts:
            left, top, right, bottom = item["rect"]
            points += [ox + (left + right) // 2, oy + (top + bottom) // 2]
        found = self.read("window-at", *points).split("\n")
        for index, item in enumerate(texts):
            self.checks.equal("painted text [%s] is the window's own" % item["text"], "KelmoCut 0",
                              found[index] if index < len(found) else "none")

        probes = []
        client = (0, 0, client_w, client_h)
        for index, item in enumerate(items):
            if item["kind"] != "fill":
                continue
            covers = [(other["rect"], 2 if other["kind"] == "text" else 1) for other in items[index + 1:]]
            covers += [(control["rect"], 1) for control in controls]
            colour = tuple(item["colour"])
            for x, y in visible_points(clip(item["rect"], client), covers):
                probes.append(screen.Pixel("paint: %s fill %d at %d,%d" % (self.c.colour_name(colour), index, x, y),
                                           ox + x, oy + y, colour))

        probes += self._row_probes(view, paint["rowBackgrounds"])
        probes += self._bar_probes(view, dpi)
        probes.append(self._status_probe(items, ox, oy)[0])
        self.look(shot, probes)

    def _row_probes(self, view, backgrounds):
        """Rows alternate white and zebra: a point near the right end of a short
        number column, free of text, in every visible row but the selected one."""
        probes = []
        for control, sub, rows in ((self.parts_list, 2, len(view["parts"])), (self.result_list, 3, len(view["bars"]))):
            if rows == 0:
                continue
            cells, client = self.cell_rects(control, [(i, sub) for i in range(rows)])
            for i, (left, top, right, bottom) in enumerate(cells):
                if control == self.parts_list and i == view["selected"]:
                    continue
                if top < client[1] or bottom > client[3]:
                    continue
                right = min(right, client[2])
                colour = tuple(backgrounds[i])
                probes.append(screen.Pixel("row: list %d row %d is %s" % (control, i, self.c.colour_name(colour)),
                                           right - 5, (top + bottom) // 2, colour))
        return probes

    def _bar_probes(self, view, dpi):
        """Each visible utilisation bar as the rules draw it in its cell: the
        used share exactly as long as the rules make it, the track and the
        row background around it."""
        rows = len(view["bars"])
        if rows == 0:
            return []
        cells, client = self.cell_rects(self.result_list, [(i, 4) for i in range(rows)])
        probes = []
        for i, cell in enumerate(cells):
            if cell[1] < client[1] or cell[3] > client[3] or cell[0] < client[0] or cell[2] > client[2]:
                continue
            fills = self.exp.bar(i, dpi, cell)
            for index, fill in enumerate(fills):
                colour = tuple(fill["colour"])
                later = [(other["rect"], 0) for other in fills[index + 1:]]
                for x, y in visible_points(fill["rect"], later, shrink=0):
                    probes.append(screen.Pixel("bar: %d %s at %d,%d" % (i + 1, self.c.colour_name(colour), x, y),
                                               x, y, colour))
            if len(fills) == 3:
                left, top, right, bottom = fills[2]["rect"]
                probes.append(screen.Run("bar: %d used length %d" % (i + 1, right - left), left,
                                         (top + bottom) // 2, fills[2]["colour"], right - left))
        self.checks.check("a utilisation bar is in view", probes, "no bar cell lies inside the list")
        return probes

    def painted(self):
        """The window's client area on screen and the rules' picture of it:
        (dpi, client width, height, origin x, y, the paint answer)."""
        dpi = self.ui_dpi()
        client_w, client_h, ox, oy = self.geometry()[4:8]
        return dpi, client_w, client_h, ox, oy, self.exp.paint(client_w, client_h, dpi)

    def _status_probe(self, items, ox, oy, cropped=False):
        """The status text's ink is white, or amber while there are unsaved
        changes: the probe, and the text's box on screen. A cropped probe
        looks at a screenshot of that box alone."""
        status = [item for item in items if item["kind"] == "text" and item["text"] == self.view()["status"]][-1]
        left, top, right, bottom = status["rect"]
        band = background_of(items, status)
        candidates = {name: self.c.palette[name] for name in ("white", "changedAmber")}
        expected = self.c.colour_name(status["colour"])
        box = (ox + left, oy + top, ox + right, oy + bottom)
        seen = (0, 0, right - left, bottom - top) if cropped else box
        return screen.TextInk("status text is %s" % expected, seen, band, expected, candidates), box

    def check_status(self, name):
        """The status text's colour, in a screenshot of the status band only."""
        _, _, _, ox, oy, paint = self.painted()
        probe, (left, top, right, bottom) = self._status_probe(paint["items"], ox, oy, cropped=True)
        probe.name = "status %s: %s" % (name, probe.name)
        self.look("status-" + name.replace(" ", "-"), [probe], crop=(left, top, right - left, bottom - top))

    def switch_away(self):
        """The user switches to another program and back: its window comes to
        the front and closes; KelmoCut is the foreground window again and its
        X window holds the X input focus."""
        reply = self.s.drv_ok("switch-away", timeout_ms=REACTION_MS)
        self.user.give_x_focus(xwindow_in(reply))
        self.s.drv_ok("front", timeout_ms=REACTION_MS)

    def cell_rects(self, control, cells):
        """Screen rectangles of list cells (item, sub-item) and the list's client rectangle."""
        pairs = [value for cell in cells for value in cell]
        lines = self.s.drv_ok("cell-rect", control, *pairs).split("\n")
        rects = [[int(v) for v in line.split()] for line in lines]
        return rects[:-1], rects[-1]

    def look(self, shot, probes, crop=None):
        """Takes screenshots until every probe finds what it expects or the time
        is up (the window may not have reached the screen in full yet), then
        reports each probe."""
        self.user.move_away()
        deadline = time.monotonic() + SCREEN_SECONDS
        while True:
            path = self.s.screenshot(shot, crop)
            results = screen.look_all(path, probes) if path else [(p, "no screenshot") for p in probes]
            if all(reason is None for _, reason in results) or time.monotonic() > deadline:
                break
            time.sleep(POLL_SECONDS)
        for probe, reason in results:
            self.checks.check(probe.name, reason is None, reason)


def list_text(rows, headers):
    """A list's rows as gui_driver's list-cells reads them: a line per row, a
    tab between cells, one cell per header; cells past a row's end are empty."""
    width = len(headers)
    return "\n".join("\t".join(list(row) + [""] * (width - len(row))) for row in rows)


def inside(point, rect):
    x, y = point
    return rect[0] <= x < rect[2] and rect[1] <= y < rect[3]


def background_of(items, item):
    """The colour of the last fill painted under the middle of an item."""
    left, top, right, bottom = item["rect"]
    centre = ((left + right) // 2, (top + bottom) // 2)
    fills = [i for i in items[:items.index(item)] if i["kind"] == "fill" and inside(centre, i["rect"])]
    return tuple(fills[-1]["colour"])


def clip(rect, bounds):
    return [max(rect[0], bounds[0]), max(rect[1], bounds[1]), min(rect[2], bounds[2]), min(rect[3], bounds[3])]


def subtract(rect, hole):
    """The parts of a rectangle outside another: up to four rectangles."""
    left, top, right, bottom = rect
    h_left, h_top, h_right, h_bottom = hole
    if h_left >= right or h_right <= left or h_top >= bottom or h_bottom <= top:
        return [rect]
    pieces = []
    if h_top > top:
        pieces.append([left, top, right, h_top])
    if h_bottom < bottom:
        pieces.append([left, h_bottom, right, bottom])
    middle_top, middle_bottom = max(top, h_top), min(bottom, h_bottom)
    if h_left > left:
        pieces.append([left, middle_top, h_left, middle_bottom])
    if h_right < right:
        pieces.append([h_right, middle_top, right, middle_bottom])
    return pieces


def visible_points(rect, covers, shrink=1):
    """Points to look at in the part of a rectangle that nothing drawn later
    covers: the middle of each visible piece, the largest first. Each cover
    is (rectangle, margin); a margin keeps the points off edges that text
    antialiasing or rounding may blur. Edges of the rectangle itself are kept
    off by `shrink` where it is wide enough."""
    left, top, right, bottom = rect
    if right - left >= 3:
        left, right = left + shrink, right - shrink
    if bottom - top >= 3:
        top, bottom = top + shrink, bottom - shrink
    pieces = [[left, top, right, bottom]] if left < right and top < bottom else []
    for cover, margin in covers:
        grown = [cover[0] - margin, cover[1] - margin, cover[2] + margin, cover[3] + margin]
        pieces = [piece for p in pieces for piece in subtract(p, grown)]
    pieces.sort(key=lambda p: (p[2] - p[0]) * (p[3] - p[1]), reverse=True)
    return [((p[0] + p[2] - 1) // 2, (p[1] + p[3] - 1) // 2) for p in pieces]


# Every case by its full name ("window.example_96"): the function, which gets
# a Case, and the screen DPI of its session.
CASES = {}


def case(name, dpi=96, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
    """Registers a case under its module's GROUP, with the screen DPI and the
    size of the virtual display it runs on."""

    def register(function):
        group = sys.modules[function.__module__].GROUP
        CASES["%s.%s" % (group, name)] = (function, dpi, screen)
        return function

    return register
