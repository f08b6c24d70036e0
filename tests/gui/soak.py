#!/usr/bin/env python3
"""Seeded soak test of KelmoCut.exe: a long pseudo-random user session.

    tests/gui/soak.py [--build build/windows] [--work DIR] [--seed N]
        [--steps N] [--seconds S]

Runs the program in a session of its own (harness/session.py) and plays a
sequence of actions drawn from random.Random(seed): commands posted through
the driver, whether their buttons are enabled or not; shortcuts pressed on
the keyboard; clicks and double clicks on the parts list and keys in it;
language switches; and answers to whatever the action opens (message boxes,
the row editor with typed values, the open and save dialogs with typed paths
in the session's folder). It ends after --steps actions or --seconds,
whichever comes first.

What the window should show after every step comes from the program's own
rules (gui_facts replays the session's operations): after each step the
test waits, with a deadline, until the title, both lists, the selection and
the buttons show it. It also checks the window against itself, without the
rules (Save and Export enabled exactly with rows, Add below the row limit,
Edit and Delete exactly with a selection, the cut list adding up to the
stock and placing every piece once), checks every file the program writes
whole and every written file unchanged afterwards, and that no temporary
file stays behind.

The first step that fails ends the session; its log and the seed are
printed so that the same run can be repeated. Output: "FAIL ..." lines as
they happen, "PASS check (N times)" per check at the end, and "N passed, N
failed" last; the exit code is 1 on a failure.
"""

import argparse
import os
import random
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.case import LANGUAGE_ID, list_text  # noqa: E402
from harness.checks import StepFailure, flat  # noqa: E402
from harness.expected import Expected, hex_text as hex_of, winpath  # noqa: E402
from harness.session import REACTION_MS, Session, SetupError, Tools, install_deadline  # noqa: E402
from harness.user import Target, User  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOCALES = ("ru_RU.UTF-8", "kk_KZ.UTF-8")  # English only through the language box

NAMES = ["Post", "Rail", "Leg", "Shelf", "Frame", "Top", "Brace", "Strip", "Slat", "Stile", "Rama",
         "Стойка", "Рейка", "Планка", "Угол", "Ножка", "Тірек", "Тақта", "Арқалық", "Kant 2", "Lid-1"]

# Files offered to the open dialog besides the ones the program wrote.
PREPARED = [
    ("good.tsv", "5000\t4\nРама\t1500\t3\nУгол\t900\t2\n".encode()),
    ("bom.tsv", "\ufeff3000\t0\r\n\r\n Brace \t1000\t3\r\nTop\t0999\t1".encode()),
    ("refused.tsv", "6000\t3\nБалка\t7000\t1\n".encode()),
    ("broken.tsv", "6000\t3\nPost\t2450\n".encode()),
]


class Soak:
    def __init__(self, session, args):
        self.s = session
        self.args = args
        self.user = User(session)
        self.c = session.facts.constants
        self.rng = random.Random(args.seed)
        self.passed = 0
        self.failed = 0
        self.counts = {}
        self.log = []
        self.step = 0
        self.folder = session.files
        self.written = {"tsv": [], "csv": []}   # files the program wrote
        self.expected_files = {}                # path -> the bytes it must hold
        self.file_serial = 0
        self.exp = None
        self.name_box = session.metrics["fileNameBox"]

    # --- bookkeeping ---

    def check(self, name, ok, detail=""):
        entry = self.counts.setdefault(name, [0, 0])
        if ok:
            self.passed += 1
            entry[0] += 1
        else:
            self.failed += 1
            entry[1] += 1
            print("FAIL %s (step %d): %s" % (name, self.step, flat(detail)), flush=True)
        return ok

    def must(self, name, ok, detail):
        if not self.check(name, ok, detail):
            raise StepFailure(name + ": " + flat(detail))

    def note(self, text):
        self.log.append("step %d: %s" % (self.step, text))

    def pick(self, weighted):
        total = sum(w for _, w in weighted)
        x = self.rng.uniform(0, total)
        for item, w in weighted:
            x -= w
            if x <= 0:
                return item
        return weighted[-1][0]

    def do(self, *operation):
        """The operation on the expected state; the view follows it."""
        outcome = self.exp.do(*operation)
        self.view = self.exp.view()
        return outcome

    def text(self, key):
        return self.c.text(key, self.view["language"])

    # --- what the window shows ---

    def alive(self):
        if not self.s.app_running():
            raise StepFailure("the program ended with exit code %s" % self.s.app.returncode)

    def wait_for(self, what, ready, seconds=None):
        deadline = time.monotonic() + (seconds or REACTION_MS / 1000)
        while True:
            self.alive()
            result = ready()
            if result:
                return result
            if time.monotonic() >= deadline:
                raise StepFailure("timeout waiting for " + what)
            time.sleep(0.05)

    def dialogs(self):
        """The program's open dialogs: [(kind, caption)], kind box, editor, file or other."""
        ok, reply = self.s.drv("dialogs")
        self.must("dialogs readable", ok, reply)
        return [tuple(line.split(" ", 1)) if " " in line else (line, "") for line in reply.split("\n") if line]

    def wait_modal(self, kind, caption, count=1):
        """Waits until exactly `count` dialogs are open, one of them of this kind and caption."""
        seen = []

        def ready():
            seen[:] = self.dialogs()
            return len(seen) == count and (kind, caption) in seen

        try:
            self.wait_for("the %s [%s]" % (kind, caption), ready)
        except StepFailure:
            raise StepFailure("expected the %s [%s] (%d open), saw %s" % (kind, caption, count, seen))

    def wait_no_modal(self):
        ok, reply = self.s.drv("wait-no-dialogs", timeout_ms=REACTION_MS)
        if not ok:
            raise StepFailure("dialogs still open: %s" % self.dialogs())

    def expect_box(self, caption, text):
        """Waits for a message box and checks its caption and text (None: any text)."""
        ok, reply = self.s.drv("message-box", timeout_ms=REACTION_MS)
        self.must("message box appears", ok, reply)
        lines = reply.split("\n")
        got_caption = lines[1][len("caption "):] if len(lines) > 1 else ""
        got_text = lines[2][len("text "):] if len(lines) > 2 else ""
        self.must("message box caption", got_caption == caption, "expected [%s], got [%s]" % (caption, got_caption))
        if text is not None:
            want = text.replace("\n", "\\n")
            self.must("message box text", got_text == want, "expected [%s], got [%s]" % (want, got_text))
        self.note("box [%s]" % got_text)

    def answer(self, button):
        ok, reply = self.s.drv("answer-box", button, timeout_ms=REACTION_MS)
        self.must("message box answered", ok, reply)
        self.note("answer %d" % button)

    def observe(self):
        calls = [("title",), ("list-cells", self.c.control["partsList"]), ("list-cells", self.c.control["resultList"]),
                 ("selected", self.c.control["partsList"]), ("enabled",)]
        results = self.s.drv_many(calls)
        for ok, reply in results:
            if not ok:
                return None, reply
        title, parts, bars, selected, enabled = (reply for _, reply in results)
        state = {}
        for line in enabled.split("\n"):
            bits = line.split()
            if len(bits) == 2:
                state[bits[0]] = bits[1] == "1" if bits[1] in ("0", "1") else bits[1]
        return {"title": title, "parts": parts, "bars": bars, "selected": int(selected), "enabled": state}, ""

    def expected(self):
        v = self.view
        return {"title": v["title"], "parts": list_text(v["parts"], v["partsHeaders"]),
                "bars": list_text(v["bars"], v["resultHeaders"]), "selected": v["selected"],
                "enabled": v["enabled"]}

    def settle(self):
        """Waits until no dialog is open and the window shows the expected state."""
        self.wait_no_modal()
        self.view = self.exp.view()
        want = self.expected()
        deadline = time.monotonic() + REACTION_MS / 1000
        while True:
            self.alive()
            got, error = self.observe()
            self.must("program answers", got is not None, error)
            if got == want:
                break
            if time.monotonic() >= deadline:
                for key in want:
                    if got[key] != want[key]:
                        self.check("window shows " + key, False,
                                   "expected [%s], got [%s]" % (flat(want[key]), flat(got[key])))
                raise StepFailure("the window does not match the expected state")
            time.sleep(0.1)
        for key in want:
            self.check("window shows " + key, True)
        self.self_consistency(got)

    def self_consistency(self, got):
        """Checks that the window agrees with itself, without the rules."""
        command = self.c.command
        rows = [r.split("\t") for r in got["parts"].split("\n")] if got["parts"] else []
        bars = [r.split("\t") for r in got["bars"].split("\n")] if got["bars"] else []
        en = {int(k): v for k, v in got["enabled"].items()}
        sel = got["selected"]
        self.check("save and export enabled exactly with rows",
                   en.get(command["save"]) == en.get(command["export"]) == bool(rows),
                   "rows %d, enabled %s" % (len(rows), en))
        self.check("add enabled exactly below the row limit",
                   en.get(command["add"]) == (len(rows) < self.c.limits["rows"]), "rows %d, enabled %s" % (len(rows), en))
        self.check("edit and delete enabled exactly with a selection",
                   en.get(command["edit"]) == en.get(command["delete"]) == (sel >= 0),
                   "selected %d, enabled %s" % (sel, en))
        self.check("new, open, example, stock and language always enabled",
                   all(en.get(command[name]) for name in ("new", "open", "example", "stock", "language")), str(en))
        self.check("selection inside the list", -1 <= sel < len(rows), "selected %d of %d" % (sel, len(rows)))
        title = got["title"]
        self.check("title ends with the suffix", title.endswith(self.c.suffix), title)
        self.check("title marks changes", title.startswith("* ") == self.view["changed"], title)
        if not rows:
            self.check("cut list empty without rows", not bars, flat(got["bars"]))
            return
        stock = int(self.view["stock"])
        quantities = {r[0]: int(r[2]) for r in rows if len(r) == 3}
        placed = {}
        ok, detail = True, ""
        for number, line in enumerate(bars, 1):
            if len(line) != 5 or line[0] != str(number):
                ok, detail = False, "bar line %d: %s" % (number, line)
                break
            used = int("".join(ch for ch in line[2] if ch.isdigit()))
            offcut = int("".join(ch for ch in line[3] if ch.isdigit()))
            if used + offcut != stock or used <= 0 or offcut < 0:
                ok, detail = False, "bar %d: used %d + offcut %d != stock %d" % (number, used, offcut, stock)
                break
            for entry in line[1].split(" + "):
                name, _, count = entry.rpartition(" × ")
                placed[name] = placed.get(name, 0) + int(count)
        self.check("cut list adds up to the stock", ok, detail)
        self.check("cut list places every piece once", placed == quantities,
                   "placed %s, parts %s" % (placed, quantities))

    def check_headers(self):
        v = self.view
        results = self.s.drv_many([("list-headers", self.c.control["partsList"]),
                                   ("list-headers", self.c.control["resultList"])])
        self.check("parts headers in the language", results[0][0] and results[0][1] == "\t".join(v["partsHeaders"]),
                   results[0][1])
        self.check("cut list headers in the language",
                   results[1][0] and results[1][1] == "\t".join(v["resultHeaders"]), results[1][1])

    def check_files(self):
        leftovers = [n for n in os.listdir(self.folder) if n.lower().endswith(".tmp")]
        self.check("no temporary file left", not leftovers, str(leftovers))
        for path, data in self.expected_files.items():
            try:
                with open(path, "rb") as f:
                    now = f.read()
            except OSError as e:
                now = str(e).encode()
            self.check("written files keep their content", now == data, os.path.basename(path))

    # --- the user's actions ---

    def act(self):
        command = self.c.command
        kind = self.pick([("command", 30), ("shortcut", 14), ("list key", 16), ("click", 10), ("double click", 6),
                          ("language", 5)])
        if kind == "command":
            name = self.pick([("new", 2), ("open", 4), ("save", 5), ("export", 4), ("example", 2), ("add", 10),
                              ("edit", 6), ("delete", 4), ("stock", 4)])
            self.note("command %s" % name)
            ok, reply = self.s.drv("command", command[name])
            self.must("command posted", ok, reply)
            self.run_command(name)
        elif kind == "shortcut":
            key, name = self.rng.choice([("ctrl+n", "new"), ("ctrl+o", "open"), ("ctrl+s", "save"),
                                         ("ctrl+s", "save"), ("ctrl+e", "export")])
            self.note("key %s" % key)
            self.user.press(key, Target("any", "main"))
            self.run_command(name)
        elif kind == "list key":
            if self.click_list(double=False):
                key, name = self.pick([(("Insert", "add"), 4), (("Delete", "delete"), 2), (("Return", "edit"), 3)])
                self.note("key %s in the list" % key)
                self.user.press(key, Target(self.c.control["partsList"], "main"))
                self.run_command(name)
        elif kind == "click":
            self.click_list(double=False)
        elif kind == "double click":
            if self.click_list(double=True) == "row":
                self.run_command("edit")
        else:
            language = self.rng.choice(sorted(self.c.language.values()))
            self.note("language %d" % language)
            ok, reply = self.s.drv("select-language", language)
            self.must("language selected", ok, reply)
            self.do("language", language)
            self.settle()
            self.check_headers()
            return
        self.settle()

    def click_list(self, double):
        """Clicks a visible row of the parts list, or below the rows to clear the
        selection: "row", "empty", or None when there was no place to click."""
        parts_list = self.c.control["partsList"]
        count = len(self.view["rows"])
        pairs = []
        for i in range(count):
            pairs += [i, 0]
        ok, reply = self.s.drv("cell-rect", parts_list, *pairs) if pairs else self.s.drv("control-rect", parts_list)
        self.must("list geometry", ok, reply)
        lines = [list(map(int, line.split())) for line in reply.split("\n") if line.strip()]
        client = lines[-1]
        rects = lines[:-1] if pairs else []
        visible = [i for i, r in enumerate(rects) if r[1] >= client[1] + 22 and r[3] <= client[3] - 2]
        below = (rects[-1][3] if rects else client[1] + 30) + 8
        choices = [("row", 8)] if visible else []
        if below < client[3] - 25 and not double:
            choices.append(("empty", 2))
        if not choices:
            return None
        where = self.pick(choices)
        if where == "row":
            row = self.rng.choice(visible)
            r = rects[row]
            rect = [r[0], r[1], r[0] + (r[2] - r[0]) // 2, r[3]]
        else:
            row = -1
            x = client[0] + (client[2] - client[0]) // 3
            rect = [x - 20, below + 2, x + 20, below + 18]
        if double:
            self.user.double_click_in(rect)
        else:
            self.user.click_in(rect)
        self.do("select", row)
        self.note("%s %s" % ("double click" if double else "click", "row %d" % row if row >= 0 else "below rows"))
        if not double:
            self.wait_for("the selection [%d]" % row, lambda: self.s.drv("selected", parts_list)[1] == str(row))
        return where

    def run_command(self, name):
        """What the command opens, answered; nothing for a disabled button."""
        if not self.view["enabled"][str(self.c.command[name])]:
            return
        if name in ("new", "open", "example"):
            # Open shows its dialog right after a save that the question asked for.
            if not self.confirm_discard("open" if name == "open" else None):
                return
            if name == "open":
                self.open_flow()
            else:
                self.do(name)
        elif name in ("save", "export"):
            if self.view["rows"]:
                self.save_flow(name)
        elif name in ("add", "edit", "stock"):
            self.editor_flow(name)
        elif name == "delete":
            self.delete_flow()

    def confirm_discard(self, next_dialog=None):
        question = self.exp.ask("discard-question")
        if not question["asks"]:
            return True
        self.expect_box(self.c.window_title(self.view["language"]), question["text"])
        answer = self.c.answer
        if self.view["rows"]:
            chosen = self.pick([(answer["yes"], 3), (answer["no"], 4), (answer["cancel"], 2)])
            self.answer(chosen)
            if chosen == answer["yes"]:
                return self.save_flow("save", next_dialog=next_dialog)
            return chosen == answer["no"]
        chosen = self.pick([(answer["ok"], 3), (answer["cancel"], 2)])
        self.answer(chosen)
        return chosen == answer["ok"]

    def delete_flow(self):
        question = self.exp.ask("delete-question")
        if not question["asks"]:
            return
        self.expect_box(self.c.window_title(self.view["language"]), question["text"])
        chosen = self.pick([(self.c.answer["yes"], 3), (self.c.answer["no"], 2)])
        self.answer(chosen)
        if chosen == self.c.answer["yes"]:
            self.do("delete")

    def save_flow(self, mode, next_dialog=None):
        """The save or export dialog; True when the file was written. When
        next_dialog is given, that dialog follows a successful save at once
        (the command that asked for the save goes on) and is left open."""
        ext = "csv" if mode == "export" else "tsv"
        setup = self.exp.ask("file-dialog", mode).result
        title = setup["title"]
        self.wait_modal("file", title)
        choice = self.pick([("cancel", 2), ("new", 6), ("upper", 1), ("bare", 1), ("existing", 2),
                            ("proposal", 2), ("wrong", 1)])
        if choice == "cancel":
            self.user.press("Escape", Target("any", "file"))
            self.note("%s dialog: cancel" % ext)
            self.wait_no_modal()
            return False
        if choice == "existing" and not self.written[ext]:
            choice = "new"
        typed = None
        if choice == "proposal":
            proposed = setup["initialFileName"]
            if "\\" in proposed:
                target = proposed[2:].replace("\\", "/")  # Z:\path -> /path
            else:
                target = os.path.join(self.folder, proposed)
        else:
            self.file_serial += 1
            if choice == "new":
                name = "f%d.%s" % (self.file_serial, ext)
            elif choice == "upper":
                name = "U%d.%s" % (self.file_serial, ext.upper())
            elif choice == "bare":
                name = "b%d" % self.file_serial
            elif choice == "existing":
                name = os.path.basename(self.rng.choice(self.written[ext]))
            else:
                name = "w%d.%s" % (self.file_serial, self.rng.choice(["txt", "tsv" if mode == "export" else "csv"]))
            typed = os.path.join(self.folder, name)
            target = typed if choice != "bare" else typed + "." + ext
        # What stands at the target is read before Return: once the key is
        # pressed, the program may write it at any moment.
        before = None
        if os.path.exists(target):
            with open(target, "rb") as f:
                before = f.read()
        box = Target(self.name_box, "file")
        if typed is not None:
            self.user.type(winpath(typed), box)
        self.user.press("Return", box)
        self.note("%s dialog: %s %s" % (ext, choice, os.path.basename(target)))
        if before is not None:
            self.expect_box(title, None)  # the dialog's own question about replacing the file
            chosen = self.pick([(self.c.answer["yes"], 3), (self.c.answer["no"], 1)])
            self.answer(chosen)
            if chosen == self.c.answer["no"]:
                self.wait_modal("file", title)
                self.user.press("Escape", Target("any", "file"))
                self.wait_no_modal()
                with open(target, "rb") as f:
                    self.check("file kept after No to replacing", f.read() == before, target)
                return False
        outcome = self.do(mode, winpath(target))
        if not outcome.ok:
            self.expect_box(self.c.window_title(self.view["language"]), outcome.error)
            self.answer(self.c.answer["ok"])
            self.wait_no_modal()
            self.check("nothing written under a wrong extension",
                       (not os.path.exists(target)) if before is None else True, target)
            return False
        data = bytes.fromhex(outcome["bytes"])
        if next_dialog is None:
            self.wait_no_modal()
        else:
            self.wait_modal("file", self.exp.ask("file-dialog", next_dialog)["title"])

        def written():
            try:
                with open(target, "rb") as f:
                    return f.read() == data
            except OSError:
                return False

        try:
            self.wait_for("the file %s" % os.path.basename(target), written)
        except StepFailure:
            try:
                with open(target, "rb") as f:
                    got = f.read()
            except OSError as e:
                got = str(e).encode()
            self.must("file written whole", False, "%s: expected %r, got %r" % (target, data, got))
        self.check("file written whole", True)
        self.view = self.exp.view()
        if mode == "export":
            self.check_csv(target)
        else:
            self.check_tsv(target)
        if target not in self.written[ext]:
            self.written[ext].append(target)
        self.expected_files[target] = data
        self.check_files()
        return True

    def check_tsv(self, path):
        """The saved file read as a user's spreadsheet would, without the rules."""
        v = self.view
        with open(path, "rb") as f:
            data = f.read()
        ok = data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b"")
        lines = data.decode().split("\r\n")[:-1]
        first = lines[0].split("\t") if lines else []
        rows = [line.split("\t") for line in lines[1:]]
        self.check("saved TSV: CR LF line ends", ok, repr(data[-20:]))
        self.check("saved TSV: first line stock and kerf", first == [v["stock"], v["kerf"]], str(first))
        self.check("saved TSV: rows of three fields", all(len(r) == 3 for r in rows), str(rows))
        self.check("saved TSV: rows equal the parts list", rows == v["rows"], "%s vs %s" % (rows, v["rows"]))

    def check_csv(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.check("exported CSV: byte order mark", data.startswith(b"\xef\xbb\xbf"), repr(data[:8]))
        self.check("exported CSV: ends with CR LF", data.endswith(b"\r\n"), repr(data[-8:]))
        lines = data[3:].decode().split("\r\n")[:-1]
        cells = [[c[1:-1] for c in line.split(";")] if line else [] for line in lines]
        quoted = all(all(c.startswith('"') and c.endswith('"') for c in line.split(";")) for line in lines if line)
        self.check("exported CSV: quoted cells", quoted, repr(lines[:3]))
        bars = cells[1:-3] if len(cells) >= 4 else []
        totals = cells[-1] if cells else []
        self.check("exported CSV: bar count matches its totals", totals[:1] == [str(len(bars))],
                   "%d bar lines, totals %s" % (len(bars), totals))
        self.check("exported CSV: bar lines match the cut list", len(self.view["bars"]) == len(bars),
                   "%d vs %d" % (len(self.view["bars"]), len(bars)))

    def field_value(self, index, stock_mode):
        """A value a user might type in a field: mostly fitting, sometimes not."""
        v = self.view
        r = self.rng.random()
        longest = max([int(row[1]) for row in v["rows"]] + [1])
        if stock_mode:
            if index == 0:
                if r < 0.75:
                    return str(self.rng.randint(max(longest, 2000), 12000))
                return self.rng.choice(["0", "100001", "", "6k", str(max(1, longest - 1)), " 7000 ", "06000"])
            if r < 0.8:
                return str(self.rng.randint(0, 50))
            return self.rng.choice(["51", "-1", "", "2.5", "00", " 4"])
        if index == 0:
            if r < 0.6:
                return self.rng.choice(NAMES) + ("" if self.rng.random() < 0.6 else str(self.rng.randint(1, 99)))
            if r < 0.7 and v["rows"]:
                return self.rng.choice(v["rows"])[0]
            if r < 0.8:
                return "  " + self.rng.choice(NAMES) + " "
            if r < 0.9:
                return self.rng.choice(["", "   "])
            return "".join(self.rng.choice("abcdefghkmnoprstuvxyz") for _ in range(50))
        if index == 1:
            if r < 0.75:
                return str(self.rng.randint(50, max(50, min(int(v["stock"]), 6000))))
            return self.rng.choice(["", "0", "abc", "100001", "-5", "12.5", "0450", " 300",
                                    str(int(v["stock"]) + self.rng.randint(1, 500))])
        if r < 0.8:
            return str(self.rng.randint(1, 6))
        return self.rng.choice(["0", "1001", "x", "", "02", str(self.rng.randint(300, 1000))])

    def editor_fields(self):
        ok, reply = self.s.drv("editor", timeout_ms=REACTION_MS)
        self.must("editor readable", ok, reply)
        return [line.split(" ", 1)[1] if " " in line else "" for line in reply.split("\n")[1:]]

    def editor_flow(self, command):
        editor = self.exp.ask("editor", command).result
        if not editor["opens"]:
            return
        stock_mode = command == "stock"
        title = editor["title"]
        self.wait_modal("editor", title)
        anywhere = Target("any", "editor")
        if self.rng.random() < 0.1:
            key = self.rng.choice(["Escape", "alt+F4"])
            self.user.press(key, anywhere)
            self.note("editor [%s]: %s" % (title, key))
            self.wait_no_modal()
            return
        first = self.c.control["firstField"]
        typed = []
        for i in range(len(editor["values"])):
            field = Target(first + i, "editor")
            if i > 0:
                self.user.press("Tab", Target(first + i - 1, "editor"))  # selects the next field's text
            keep = (command == "edit" and self.rng.random() < 0.4) or (stock_mode and self.rng.random() < 0.3)
            if keep:
                typed.append("(kept)")
                continue
            value = self.field_value(i, stock_mode)
            if value:
                self.user.type(value, field)
            else:
                self.user.press("BackSpace", field)
                self.wait_for("field %d empty" % i, lambda: self.user.focus_text()[3] == "")
            typed.append(repr(value))
        finish = self.pick([("Return", 9), ("Escape", 1)])
        fields = self.editor_fields()
        self.user.press(finish, anywhere)
        self.note("%s editor [%s]: %s, %s" % (command, title, " ".join(typed), finish))
        if finish == "Escape":
            self.wait_no_modal()
            return
        outcome = self.do("apply", command, *fields)
        if outcome.ok:
            self.wait_no_modal()
            return
        self.expect_box(self.c.window_title(self.view["language"]), outcome.error)
        self.answer(self.c.answer["ok"])
        self.wait_modal("editor", title)
        if self.rng.random() < 0.4:
            # The fields keep what was typed: the same Apply gives the same warning.
            self.user.press("Return", anywhere)
            self.note("apply again")
            self.expect_box(self.c.window_title(self.view["language"]), outcome.error)
            self.answer(self.c.answer["ok"])
            self.wait_modal("editor", title)
        self.user.press("Escape", anywhere)
        self.wait_no_modal()

    def open_flow(self):
        title = self.exp.ask("file-dialog", "open")["title"]
        self.wait_modal("file", title)
        options = [("cancel", 2), ("prepared", 3), ("missing", 1)]
        if self.written["tsv"]:
            options.append(("written", 4))
        if self.written["csv"]:
            options.append(("csv", 1))
        choice = self.pick(options)
        if choice == "cancel":
            self.user.press("Escape", Target("any", "file"))
            self.note("open dialog: cancel")
            self.wait_no_modal()
            return
        if choice == "prepared":
            path = os.path.join(self.folder, self.rng.choice(PREPARED)[0])
        elif choice == "written":
            path = self.rng.choice(self.written["tsv"])
        elif choice == "csv":
            path = self.rng.choice(self.written["csv"])
        else:
            self.file_serial += 1
            path = os.path.join(self.folder, "missing%d.tsv" % self.file_serial)
        box = Target(self.name_box, "file")
        self.user.type(winpath(path), box)
        self.user.press("Return", box)
        self.note("open dialog: %s %s" % (choice, os.path.basename(path)))
        if choice == "missing":
            self.expect_box(title, None)  # the dialog's own "file not found"
            self.answer(self.c.answer["ok"])
            self.wait_modal("file", title)
            self.user.press("Escape", Target("any", "file"))
            self.wait_no_modal()
            return
        with open(path, "rb") as f:
            data = f.read()
        outcome = self.do("open", hex_of(data), winpath(path))
        if not outcome.ok:
            self.expect_box(self.c.window_title(self.view["language"]), outcome.error)
            self.answer(self.c.answer["ok"])
            self.wait_no_modal()

    # --- the whole session ---

    def run(self):
        for name, data in PREPARED:
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        locale = self.rng.choice(LOCALES)
        print("seed %d, start language %s, files in %s" % (self.args.seed, locale, self.folder), flush=True)
        self.s.start_app(locale)
        self.exp = Expected(self.s.facts, ("start-system", LANGUAGE_ID[locale]))
        began = time.monotonic()
        try:
            self.settle()
            self.check_headers()
            while self.step < self.args.steps and time.monotonic() - began < self.args.seconds:
                self.step += 1
                self.act()
            self.check_files()
            self.step += 1
            self.note("close")
            self.close_program()
        except StepFailure as failure:
            print("FAIL step %d: %s" % (self.step, failure), flush=True)
            print("step log (last 25):")
            for line in self.log[-25:]:
                print("  " + line)
            print("repeat with: --seed %d --steps %d" % (self.args.seed, self.step))
            self.failed += 1
        finally:
            self.elapsed = time.monotonic() - began

    def close_program(self):
        ok, reply = self.s.drv("close")
        self.check("close posted", ok, reply)
        question = self.exp.ask("discard-question")
        if ok and question["asks"]:
            self.expect_box(self.c.window_title(self.view["language"]), question["text"])
            self.answer(self.c.answer["no"] if self.view["rows"] else self.c.answer["ok"])
        code = self.s.wait_app_end()
        self.check("exit code 0", code == 0, str(code))

    def report(self):
        for name in sorted(self.counts):
            good, bad = self.counts[name]
            if bad == 0:
                print("PASS %s (%d checks)" % (name, good))
        print("seed %d, %d steps in %.0f s" % (self.args.seed, self.step, getattr(self, "elapsed", 0)))


def main():
    parser = argparse.ArgumentParser(description="Seeded soak test of KelmoCut.exe under Wine.")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "windows"))
    parser.add_argument("--work")
    parser.add_argument("--seed", type=int, default=20240611)
    parser.add_argument("--steps", type=int, default=200)
    parser.add_argument("--seconds", type=float, default=120)
    args = parser.parse_args()

    def stop(signum, frame):
        raise SystemExit(128 + signum)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    # The session's own limit: the steps, the closing and the set-up.
    install_deadline(int(args.seconds) + 240)
    passed = failed = 0
    try:
        tools = Tools.default(args.build)
        with Session(tools, args.work or os.path.join(args.build, "gui"), "soak") as session:
            soak = Soak(session, args)
            try:
                soak.run()
            finally:
                session.kill_app()
                soak.report()
            passed, failed = soak.passed, soak.failed
    except (SetupError, StepFailure) as error:
        print("FAIL soak: %s" % error)
        failed += 1
    print("%d passed, %d failed" % (passed, failed), flush=True)
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
