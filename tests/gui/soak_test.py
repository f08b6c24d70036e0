#!/usr/bin/env python3
"""Seeded soak test of KelmoCut.exe: a long pseudo-random user session.

    tests/gui/soak_test.py [--exe build/windows/KelmoCut.exe]
        [--driver build/windows/gui_driver.exe] [--seed N] [--steps N]
        [--seconds S] [--prefix DIR] [--keep]

Starts its own Xvfb on a free display and runs the program under Wine in its
own prefix (build/gui-soak-wine by default), then plays a sequence of actions
drawn from random.Random(seed): commands posted through the driver while no
modal window is open, shortcuts as real key presses (xdotool), clicks and
double clicks on the parts list, language switches, and answers to whatever
modal window the action opens (message boxes, the row editor with typed
values, open and save dialogs with typed paths in a private folder). It ends
after --steps actions or --seconds, whichever comes first.

The test keeps its own model of the document (rows, stock, kerf, the changed
and example marks, the path, the selection, the language). After every step
it waits, with a deadline, until the window agrees with the model: title,
parts cells, cut list cells (recomputed here by first-fit decreasing), the
selected row and the enabled buttons; it also checks the window against
itself (Save/Export enabled exactly with rows, Add below 300 rows, Edit/Delete
exactly with a selection, the cut list adding up to the stock). Every file the
program writes is checked whole, and no temporary file may stay behind.

The first step that fails ends the session; its log and the seed are printed
so that the same run can be repeated. Output: "PASS ..." / "FAIL ..." lines,
then "N passed, M failed" as the last line; the exit code is 1 on a failure.
All program output is read through files, never through pipes.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

SUFFIX = "   \u2014   \u041a\u0435\u043b\u043c\u043e-1"
SEP = "   \u00b7   "
RU, KK, EN = 0, 1, 2
LOCALES = {RU: "ru_RU.UTF-8", KK: "kk_KZ.UTF-8"}  # English only through the language box

# Catalog texts the test meets: (Russian, Kazakh, English).
T = {
    "title": ("Раскрой заготовок", "Дайындамаларды пішу", "Cutting planner"),
    "open": ("Открыть TSV", "TSV ашу", "Open TSV"),
    "save": ("Сохранить TSV", "TSV сақтау", "Save TSV"),
    "export": ("Экспорт в CSV", "CSV шығару", "Export CSV"),
    "add": ("Добавить", "Қосу", "Add"),
    "edit": ("Изменить", "Өзгерту", "Edit"),
    "material": ("Заготовка", "Дайындама", "Stock"),
    "length": ("Заготовка, мм", "Дайындама, мм", "Stock length, mm"),
    "kerfName": ("Пропил, мм", "Кесік ені, мм", "Saw kerf, mm"),
    "unsaved": ("Сохранить изменения перед продолжением?",
                "Жалғастырмас бұрын өзгерістерді сақтау керек пе?",
                "Save your changes before continuing?"),
    "clearUnsaved": ("Продолжить без сохранения пустой таблицы?",
                     "Бос кестені сақтамай жалғастыру керек пе?",
                     "Continue without saving this empty table?"),
    "confirm": ("Удалить выбранную строку?", "Таңдалған жолды жою керек пе?", "Delete the selected row?"),
    "sample": ("Учебные данные", "Үлгі деректер", "Example data"),
    "invalid": ("Проверьте формат и значения в файле TSV.",
                "TSV файлының пішімі мен мәндерін тексеріңіз.",
                "Check the format and values in the TSV file."),
    "name": ("Укажите название длиной до 48 символов.",
             "Ұзындығы 48 таңбадан аспайтын атауды енгізіңіз.",
             "Enter a name of up to 48 characters."),
    "repeat": ("Это название или код уже есть в таблице.", "Бұл атау немесе код кестеде бар.",
               "This name or ID already exists."),
    "piece": ("Деталь длиннее заготовки. Уменьшите её длину или выберите другую заготовку.",
              "Бөлшек дайындамадан ұзын. Ұзындығын азайтыңыз немесе басқа дайындама таңдаңыз.",
              "The part exceeds the stock length. Shorten it or use longer stock."),
    "pieceCount": ("В одном расчёте допускается до 1 000 деталей.", "Бір есепте 1 000 бөлшекке дейін бола алады.",
                   "A plan can have up to 1,000 pieces."),
    "numbers": ("Введите целое число в диапазоне", "Бүтін санды осы аралықта енгізіңіз",
                "Enter a whole number in the range"),
    "limit": ("Достигнут предел строк в таблице.", "Кестедегі жол саны шегіне жетті.", "The table is full."),
    "write": ("Не удалось записать файл. Проверьте доступ к папке и закройте файл в других программах.",
              "Файлды сақтау мүмкін болмады. Қалта рұқсаттарын тексеріп, файлды басқа бағдарламаларда жабыңыз.",
              "Cannot save. Check folder permissions and close the file in other applications."),
}
INPUT_COLUMNS = (("Деталь", "Длина, мм", "Количество"), ("Бөлшек", "Ұзындығы, мм", "Саны"),
                 ("Part", "Length, mm", "Quantity"))
RESULT_COLUMNS = (("№", "Детали", "Занято, мм", "Остаток, мм"), ("№", "Бөлшектер", "Жұмсалды, мм", "Қалдық, мм"),
                  ("No.", "Parts", "Used, mm", "Offcut, mm"))
USED = ("Заполнение", "Қолданылуы", "Utilisation")
TOTAL_LABELS = (("Заготовок", "Деталей", "Пропилы, мм", "Остаток, мм"),
                ("Дайындама", "Бөлшектер", "Кесіктер, мм", "Қалдық, мм"),
                ("Stock bars", "Pieces", "Kerf loss, mm", "Offcuts, mm"))
SAMPLES = ((("Стойка", "2450", "4"), ("Поперечина", "1120", "6"), ("Планка", "680", "5")),
           (("Тірек", "2450", "4"), ("Көлденең тірек", "1120", "6"), ("Тақтайша", "680", "5")),
           (("Post", "2450", "4"), ("Crossbar", "1120", "6"), ("Strip", "680", "5")))
BUTTONS = (101, 102, 103, 104, 105, 106, 107, 108, 111, 112)
MAX_ROWS = 300

NAMES = ["Post", "Rail", "Leg", "Shelf", "Frame", "Top", "Brace", "Strip", "Slat", "Stile", "Rama",
         "Стойка", "Рейка", "Планка", "Угол", "Ножка", "Тірек", "Тақта", "Арқалық", "Kant 2", "Lid-1"]

# Files the test offers to the open dialog besides the ones the program wrote:
# name, bytes, and the failure key (None: it opens).
PREPARED = [
    ("good.tsv", "5000\t4\nРама\t1500\t3\nУгол\t900\t2\n".encode(), None),
    ("bom.tsv", "\ufeff3000\t0\r\n\r\n Brace \t1000\t3\r\nTop\t0999\t1".encode(), None),
    ("refused.tsv", "6000\t3\nБалка\t7000\t1\n".encode(), "piece"),
    ("broken.tsv", "6000\t3\nPost\t2450\n".encode(), "invalid"),
]


class StepFailure(Exception):
    pass


# --- the program's rules, as the test expects them ----------------------------

def trim(text):
    return text.strip(" \r\n")


def utf16_units(text):
    return len(text.encode("utf-16-le")) // 2


def whole_number(cell, low, high):
    if not cell or len(cell) > 10 or not all("0" <= c <= "9" for c in cell):
        return False
    return low <= int(cell) <= high


def range_message(lang, label, low, high):
    return "%s\n%s %d\u2013%d." % (label, T["numbers"][lang], low, high)


def engine_error(rows, stock):
    """The engine's first complaint about these rows, or None."""
    seen = set()
    pieces = 0
    for name, length, quantity in rows:
        if name in seen:
            return "repeat"
        seen.add(name)
        if int(length) > stock:
            return "piece"
        pieces += int(quantity)
        if pieces > 1000:
            return "pieceCount"
    return None


def group_digits(text, lang):
    sep = "," if lang == EN else " "
    p = len(text) - 3
    low = 1 if text.startswith("-") else 0
    while p > low:
        text = text[:p] + sep + text[p:]
        p -= 3
    return text


def pack(rows, stock, kerf):
    """First-fit decreasing: bar lines (number, parts, used, offcut) and totals."""
    pieces = []
    for index, (_, length, quantity) in enumerate(rows):
        pieces += [(index, int(length))] * int(quantity)
    pieces.sort(key=lambda piece: -piece[1])  # stable: equal lengths keep document order
    bars = []  # [used, counts per row]
    for index, length in pieces:
        for bar in bars:
            if bar[0] + kerf + length <= stock:
                bar[0] += kerf + length
                bar[1][index] = bar[1].get(index, 0) + 1
                break
        else:
            bars.append([length, {index: 1}])
    lines = []
    for number, (used, counts) in enumerate(bars, 1):
        parts = " + ".join("%s × %d" % (rows[i][0], counts[i]) for i in sorted(counts))
        lines.append((str(number), parts, str(used), str(stock - used)))
    count = len(pieces)
    totals = (str(len(bars)), str(count), str((count - len(bars)) * kerf),
              str(sum(stock - used for used, _ in bars)))
    return lines, totals


def csv_row(cells):
    out = []
    for cell in cells:
        guard = "'" if cell[:1] in ("=", "+", "-", "@") else ""
        out.append('"' + guard + cell.replace('"', '""') + '"')
    return ";".join(out) + "\r\n"


class Model:
    """What the window should show."""

    def __init__(self, lang):
        self.lang = lang
        self.rows = [list(r) for r in SAMPLES[lang]]
        self.stock, self.kerf = "6000", "3"
        self.changed = False
        self.sample = True
        self.path = ""
        self.selected = 0

    def replace(self, rows, stock, kerf, path, sample):
        self.rows = [list(r) for r in rows]
        self.stock, self.kerf = stock, kerf
        self.path, self.sample, self.changed = path, sample, False
        self.selected = 0 if self.rows else -1

    def commit(self, rows, stock, kerf, select):
        self.rows, self.stock, self.kerf = rows, stock, kerf
        self.changed, self.sample = True, False
        self.selected = min(select, len(rows) - 1) if select >= 0 and rows else -1

    def title(self):
        text = T["title"][self.lang]
        if self.path:
            text += SEP + self.path.replace("/", "\\").rsplit("\\", 1)[-1]
        elif self.sample:
            text += SEP + T["sample"][self.lang]
        return ("* " if self.changed else "") + text + SUFFIX

    def parts_text(self):
        return "\n".join("\t".join(r) for r in self.rows)

    def report(self):
        if not self.rows:
            return [], None
        return pack(self.rows, int(self.stock), int(self.kerf))

    def bars_text(self):
        lines, _ = self.report()
        return "\n".join("\t".join((n, p, group_digits(u, self.lang), group_digits(o, self.lang), ""))
                         for n, p, u, o in lines)

    def enabled(self):
        state = {b: 1 for b in BUTTONS}
        state[103] = state[104] = int(bool(self.rows))
        state[106] = int(len(self.rows) < MAX_ROWS)
        state[107] = state[108] = int(self.selected >= 0)
        return state

    def tsv_bytes(self):
        lines = [self.stock + "\t" + self.kerf] + ["\t".join(r) for r in self.rows]
        return "".join(line + "\r\n" for line in lines).encode()

    def csv_bytes(self):
        lines, totals = self.report()
        out = "\ufeff" + csv_row(RESULT_COLUMNS[self.lang])
        for line in lines:
            out += csv_row(line)
        out += "\r\n" + csv_row(TOTAL_LABELS[self.lang]) + csv_row(totals)
        return out.encode()


def parse_tsv(data):
    """Reads a document the program accepts (the files here are known to be valid)."""
    text = data.decode()
    stock = kerf = None
    rows = []
    for line in text.split("\n"):
        if stock is None and line.startswith("\ufeff"):
            line = line[1:]
        if line.endswith("\r"):
            line = line[:-1]
        if not line:
            continue
        fields = line.split("\t")
        if stock is None:
            stock, kerf = fields
        else:
            rows.append([trim(f) for f in fields])
    return rows, stock, kerf


# --- the session ------------------------------------------------------------------

class Soak:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.passed = 0
        self.failed = 0
        self.counts = {}
        self.log = []
        self.step = 0
        self.procs = []
        self.xvfb = None
        self.app = None
        self.wine_started = False
        self.work = tempfile.mkdtemp(prefix="kelmocut-soak-")
        self.folder = os.path.join(self.work, "files")
        os.mkdir(self.folder)
        self.bin = os.path.join(self.work, "bin")
        os.mkdir(self.bin)
        self.out_serial = 0
        self.env = dict(os.environ)
        self.env["WINEPREFIX"] = args.prefix
        self.env["WINEDEBUG"] = "-all"
        self.wine_log = open(os.path.join(self.work, "wine.log"), "ab")
        self.written = {"tsv": [], "csv": []}  # files the program wrote
        self.file_serial = 0
        self.expected_files = {}  # path -> bytes it must hold

    # --- bookkeeping ---

    def check(self, name, ok, detail=""):
        entry = self.counts.setdefault(name, [0, 0])
        if ok:
            self.passed += 1
            entry[0] += 1
        else:
            self.failed += 1
            entry[1] += 1
            print("FAIL %s (step %d): %s" % (name, self.step, detail), flush=True)
        return ok

    def note(self, text):
        self.log.append("step %d: %s" % (self.step, text))

    def must(self, name, ok, detail):
        if not self.check(name, ok, detail):
            raise StepFailure(name + ": " + detail)

    # --- processes ---

    def winpath(self, path):
        return "Z:" + path.replace("/", "\\")

    def run_file(self, argv, timeout, env=None):
        """Runs a native tool; returns (exit code, its standard output read from a file)."""
        self.out_serial += 1
        out = os.path.join(self.work, "out%d.txt" % (self.out_serial % 50))
        with open(out, "wb") as sink:
            try:
                code = subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=sink, stderr=self.wine_log,
                                      env=env or self.env, timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                code = -1
        with open(out, "rb") as source:
            return code, source.read().decode("utf-8", "replace")

    def driver_start(self, *argv):
        self.out_serial += 1
        out = os.path.join(self.work, "drv%d.txt" % (self.out_serial % 50))
        if os.path.exists(out):
            os.remove(out)
        env = dict(self.env, LC_ALL="C.UTF-8")
        proc = subprocess.Popen(["wine", self.driver, *argv, "--out", self.winpath(out)], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=self.wine_log, env=env)
        return proc, out

    def driver_finish(self, started, timeout=30):
        proc, out = started
        try:
            code = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            return False, "driver did not return within %d s" % timeout
        try:
            with open(out, "rb") as source:
                text = source.read().decode("utf-8", "replace")
        except OSError:
            text = ""
        if text.endswith("\n"):
            text = text[:-1]
        return code == 0, text

    def drv(self, *argv, timeout=30):
        return self.driver_finish(self.driver_start(*argv), timeout)

    def drv_many(self, calls):
        started = [self.driver_start(*c) for c in calls]
        return [self.driver_finish(s) for s in started]

    def xdo(self, *argv):
        return self.run_file(["xdotool", *argv], 10)

    def start_display(self):
        # Xvfb picks a free display itself and writes its number to the file:
        # two runs starting at once cannot take the same one.
        number_file = os.path.join(self.work, "display.txt")
        log = open(os.path.join(self.work, "xvfb.log"), "ab")
        with open(number_file, "wb") as sink:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(sink.fileno()), "-screen", "0", "1280x900x24",
                                          "-nolisten", "tcp"], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                         pass_fds=(sink.fileno(),))
        deadline = time.time() + 30
        while time.time() < deadline and self.xvfb.poll() is None:
            with open(number_file) as source:
                number = source.read().strip()
            if number.isdigit():
                self.env["DISPLAY"] = ":" + number
                if self.run_file(["xwininfo", "-root"], 5)[0] == 0 and self.xvfb.poll() is None:
                    return True
            time.sleep(0.1)
        self.stop_xvfb()
        return False

    def stop_xvfb(self):
        if self.xvfb is not None:
            if self.xvfb.poll() is None:
                self.xvfb.terminate()
                try:
                    self.xvfb.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.xvfb.kill()
                    self.xvfb.wait()
            self.xvfb = None

    def start_wine(self):
        os.makedirs(os.path.dirname(self.args.prefix), exist_ok=True)
        self.wine_started = True
        if not os.path.exists(os.path.join(self.args.prefix, "system.reg")):
            self.run_file(["wineboot", "-i"], 300)
            self.run_file(["wineserver", "-w"], 300)
        self.run_file(["wineserver", "-p"], 60)
        self.run_file(["wine", "cmd", "/c", "exit"], 120)

    def stop_everything(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        if self.wine_started:
            self.run_file(["wineserver", "-k"], 60)
        self.stop_xvfb()
        self.wine_log.close()

    # --- what is on the screen ---

    def windows(self):
        """Visible named top-level windows: (id, title)."""
        code, text = self.xdo("search", "--onlyvisible", "--name", ".")
        found = []
        for wid in text.split():
            c, name = self.xdo("getwindowname", wid)
            if c == 0:
                found.append((wid, name.rstrip("\n")))
        return found

    def main_window(self):
        for wid, name in self.windows():
            if name.endswith(SUFFIX):
                return wid
        raise StepFailure("no main window")

    def modals(self):
        return [(wid, name) for wid, name in self.windows() if not name.endswith(SUFFIX)]

    def alive(self):
        if self.app.poll() is not None:
            raise StepFailure("the program ended with exit code %s" % self.app.returncode)

    def wait_for(self, what, ready, seconds=None):
        deadline = time.time() + (seconds or self.args.wait)
        while True:
            self.alive()
            result = ready()
            if result:
                return result
            if time.time() >= deadline:
                raise StepFailure("timeout waiting for " + what)
            time.sleep(0.1)

    def wait_modal(self, title, count=1):
        """Waits until exactly `count` modal windows are open, the last of them titled `title`."""
        seen = []

        def ready():
            seen[:] = self.modals()
            names = [n for _, n in seen]
            if len(seen) == count and names.count(title) >= 1:
                return [w for w, n in seen if n == title][-1]
            return None

        try:
            return self.wait_for("window [%s]" % title, ready)
        except StepFailure:
            raise StepFailure("expected window [%s] (%d open), saw %s" % (title, count, [n for _, n in seen]))

    def wait_no_modal(self):
        seen = []

        def ready():
            seen[:] = self.modals()
            return not seen

        try:
            self.wait_for("modal windows to close", ready)
        except StepFailure:
            raise StepFailure("modal windows still open: %s" % [n for _, n in seen])

    def expect_box(self, caption, text):
        """Waits for a message box and checks its caption and text (None: any text)."""
        ok, reply = self.drv("message-box", "--timeout-ms", str(int(self.args.wait * 1000)))
        self.must("message box appears", ok, reply)
        lines = reply.split("\n")
        got_caption = lines[1][len("caption "):] if len(lines) > 1 else ""
        got_text = lines[2][len("text "):] if len(lines) > 2 else ""
        self.must("message box caption", got_caption == caption, "expected [%s], got [%s]" % (caption, got_caption))
        if text is not None:
            want = text.replace("\n", "\\n")
            self.must("message box text", got_text == want, "expected [%s], got [%s]" % (want, got_text))
        self.note("box [%s]" % got_text)
        return got_text

    def answer(self, button):
        ok, reply = self.drv("answer-box", str(button), "--timeout-ms", str(int(self.args.wait * 1000)))
        self.must("message box answered", ok, reply)
        self.note("answer %d" % button)

    def focus(self, wid):
        self.xdo("windowfocus", wid)
        time.sleep(0.05)

    def key(self, wid, *keys):
        if wid is not None:
            self.focus(wid)
        self.xdo("key", "--delay", "30", *keys)
        self.note("key %s" % " ".join(keys))

    def type_text(self, text):
        # xdotool types a letter outside the keyboard map by remapping a spare
        # key for it; letters typed in a quick run of such remaps got lost under
        # Wine, so each of them goes on its own, with a pause after it.
        run = ""
        for c in text + "\0":
            if c != "\0" and ord(c) < 128:
                run += c
                continue
            if run:
                self.xdo("type", "--delay", "15", "--", run)
                run = ""
            if c != "\0":
                self.xdo("type", "--delay", "40", "--", c)
                time.sleep(0.06)

    # --- observation and the invariants ---

    def observe(self):
        results = self.drv_many([("title",), ("list-cells", "113"), ("list-cells", "114"), ("selected", "113"),
                                 ("enabled",)])
        for ok, reply in results:
            if not ok:
                return None, reply
        title, parts, bars, selected, enabled = (r for _, r in results)
        state = {}
        for line in enabled.split("\n"):
            bits = line.split()
            if len(bits) == 2:
                state[int(bits[0])] = int(bits[1]) if bits[1] in ("0", "1") else bits[1]
        return {"title": title, "parts": parts, "bars": bars, "selected": int(selected), "enabled": state}, ""

    def expected(self):
        m = self.model
        return {"title": m.title(), "parts": m.parts_text(), "bars": m.bars_text(), "selected": m.selected,
                "enabled": m.enabled()}

    def settle(self):
        """Waits until no modal window is open and the window shows the model."""
        self.wait_no_modal()
        want = self.expected()
        deadline = time.time() + self.args.wait
        while True:
            self.alive()
            started = time.time()
            got, error = self.observe()
            self.must("program answers", got is not None and time.time() - started < self.args.wait,
                      error or "the driver took too long")
            if got == want:
                break
            if time.time() >= deadline:
                for key in want:
                    if got[key] != want[key]:
                        self.check("window shows " + key, False,
                                   "expected [%s], got [%s]" % (flat(want[key]), flat(got[key])))
                raise StepFailure("the window does not match the expected state")
            time.sleep(0.15)
        for key in want:
            self.check("window shows " + key, True)
        self.self_consistency(got)

    def self_consistency(self, got):
        """Checks that the window agrees with itself, without the model."""
        rows = [r.split("\t") for r in got["parts"].split("\n")] if got["parts"] else []
        bars = [r.split("\t") for r in got["bars"].split("\n")] if got["bars"] else []
        en = got["enabled"]
        sel = got["selected"]
        self.check("save and export enabled exactly with rows",
                   en.get(103) == en.get(104) == int(bool(rows)), "rows %d, enabled %s" % (len(rows), en))
        self.check("add enabled exactly below 300 rows", en.get(106) == int(len(rows) < MAX_ROWS),
                   "rows %d, enabled %s" % (len(rows), en))
        self.check("edit and delete enabled exactly with a selection",
                   en.get(107) == en.get(108) == int(sel >= 0), "selected %d, enabled %s" % (sel, en))
        self.check("new, open, example, stock and language always enabled",
                   all(en.get(b) == 1 for b in (101, 102, 105, 111, 112)), str(en))
        self.check("selection inside the list", -1 <= sel < len(rows), "selected %d of %d" % (sel, len(rows)))
        title = got["title"]
        self.check("title ends with the suffix", title.endswith(SUFFIX), title)
        self.check("title marks changes", title.startswith("* ") == self.model.changed, title)
        if not rows:
            self.check("cut list empty without rows", not bars, flat(got["bars"]))
            return
        stock = int(self.model.stock)
        quantities = {r[0]: int(r[2]) for r in rows if len(r) == 3}
        placed = {}
        ok = True
        detail = ""
        for number, line in enumerate(bars, 1):
            if len(line) != 5 or line[0] != str(number):
                ok, detail = False, "bar line %d: %s" % (number, line)
                break
            used = int(line[2].replace(",", "").replace(" ", ""))
            offcut = int(line[3].replace(",", "").replace(" ", ""))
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
        lang = self.model.lang
        (ok1, parts), (ok2, bars) = self.drv_many([("list-headers", "113"), ("list-headers", "114")])
        self.check("parts headers in the language", ok1 and parts == "\t".join(INPUT_COLUMNS[lang]), parts)
        self.check("cut list headers in the language",
                   ok2 and bars == "\t".join(RESULT_COLUMNS[lang] + (USED[lang],)), bars)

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

    # --- starting and closing ---

    def start_program(self):
        env = dict(self.env)
        env["LC_ALL"] = LOCALES[self.model.lang]
        log = open(os.path.join(self.work, "app.log"), "ab")
        self.app = subprocess.Popen(["wine", self.exe], cwd=self.folder, stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=log, env=env)
        self.procs.append(self.app)
        deadline = time.time() + 60
        while True:
            ok, reply = self.drv("wait-window", "--timeout-ms", "2000")
            if ok:
                return True
            if self.app.poll() is not None or time.time() > deadline:
                self.check("window appears", False, reply)
                return False

    def close_program(self):
        ok, reply = self.drv("close")
        self.check("close posted", ok, reply)
        if ok and self.model.changed:
            if self.model.rows:
                self.expect_box(T["title"][self.model.lang], T["unsaved"][self.model.lang])
                self.answer(7)
            else:
                self.expect_box(T["title"][self.model.lang], T["clearUnsaved"][self.model.lang])
                self.answer(1)
        try:
            code = self.app.wait(timeout=30)
        except subprocess.TimeoutExpired:
            code = "still running after 30 s"
        self.check("exit code 0", code == 0, str(code))

    # --- the user's actions -------------------------------------------------

    def pick(self, weighted):
        total = sum(w for _, w in weighted)
        x = self.rng.uniform(0, total)
        for item, w in weighted:
            x -= w
            if x <= 0:
                return item
        return weighted[-1][0]

    def act(self):
        m = self.model
        kind = self.pick([("command", 30), ("shortcut", 14), ("list key", 16), ("click", 10), ("double click", 6),
                          ("language", 5)])
        if kind == "command":
            cid = self.pick([(101, 2), (102, 4), (103, 5), (104, 4), (105, 2), (106, 10), (107, 6), (108, 4),
                             (111, 4)])
            self.note("command %d" % cid)
            ok, reply = self.drv("command", str(cid))
            self.must("command posted", ok, reply)
            self.run_command(cid)
        elif kind == "shortcut":
            key, cid = self.rng.choice([("ctrl+n", 101), ("ctrl+o", 102), ("ctrl+s", 103), ("ctrl+s", 103),
                                        ("ctrl+e", 104)])
            self.key(self.main_window(), key)
            self.run_command(cid)
        elif kind == "list key":
            self.click_list(double=False)
            key, cid = self.pick([(("Insert", 106), 4), (("Delete", 108), 2), (("Return", 107), 3)])
            self.key(None, key)  # the click has put the focus in the list
            self.run_command(cid)
        elif kind == "click":
            self.click_list(double=False)
        elif kind == "double click":
            if self.click_list(double=True):
                self.run_command(107)
        else:
            lang = self.rng.choice((RU, KK, EN))
            self.note("language %d" % lang)
            ok, reply = self.drv("select-language", str(lang))
            self.must("language selected", ok, reply)
            m.lang = lang
            if m.sample:
                m.rows = [list(r) for r in SAMPLES[lang]]
                m.stock, m.kerf = "6000", "3"
            self.settle()
            self.check_headers()
            return
        self.settle()

    def click_list(self, double):
        """Clicks a visible row of the parts list, or below the rows to clear the selection.
        Returns True when a row was clicked."""
        m = self.model
        wid = self.main_window()
        count = len(m.rows)
        pairs = []
        for i in range(count):
            pairs += [str(i), "0"]
        if pairs:
            ok, reply = self.drv("cell-rect", "113", *pairs)
        else:
            ok, reply = self.drv("control-rect", "113")
        self.must("list geometry", ok, reply)
        lines = [list(map(int, line.split())) for line in reply.split("\n") if line.strip()]
        client = lines[-1]
        rects = lines[:-1] if pairs else []
        visible = [i for i, r in enumerate(rects)
                   if r[1] >= client[1] + 22 and r[3] <= client[3] - 2]
        below = (rects[-1][3] if rects else client[1] + 30) + 8
        choices = [("row", 8)] if visible else []
        if below < client[3] - 25 and not double:
            choices.append(("empty", 2))
        if not choices:
            return False
        where = self.pick(choices)
        self.focus(wid)
        if where == "row":
            row = self.rng.choice(visible)
            r = rects[row]
            x, y = r[0] + (r[2] - r[0]) // 4, (r[1] + r[3]) // 2
            m.selected = row
        else:
            row = -1
            x, y = client[0] + (client[2] - client[0]) // 3, below + 10
            m.selected = -1
        self.xdo("mousemove", str(x), str(y))
        if double:
            self.xdo("click", "--repeat", "2", "--delay", "60", "1")
        else:
            self.xdo("click", "1")
        self.note("%s %s" % ("double click" if double else "click", "row %d" % row if row >= 0 else "below rows"))
        if not double:
            self.wait_for("the selection [%d]" % m.selected,
                          lambda: self.drv("selected", "113")[1] == str(m.selected))
        return row >= 0

    def run_command(self, cid):
        m = self.model
        lang = m.lang
        if cid in (101, 102, 105):
            # Open shows its dialog right after a save that the question asked for.
            if not self.confirm_discard(T["open"][lang] if cid == 102 else None):
                return
            if cid == 101:
                m.replace([], "6000", "3", "", False)
            elif cid == 105:
                m.replace(SAMPLES[lang], "6000", "3", "", True)
            else:
                self.open_flow()
        elif cid in (103, 104):
            if m.rows:
                self.save_flow(export=cid == 104)
        elif cid == 106:
            if len(m.rows) < MAX_ROWS:
                self.editor_flow(-1, False)
        elif cid == 107:
            if m.selected >= 0:
                self.editor_flow(m.selected, False)
        elif cid == 108:
            if m.selected >= 0:
                self.delete_flow()
        elif cid == 111:
            self.editor_flow(m.selected, True)

    def confirm_discard(self, next_modal=None):
        m = self.model
        if not m.changed:
            return True
        caption = T["title"][m.lang]
        if m.rows:
            self.expect_box(caption, T["unsaved"][m.lang])
            answer = self.pick([(6, 3), (7, 4), (2, 2)])
            self.answer(answer)
            if answer == 6:
                return self.save_flow(export=False, next_modal=next_modal)
            return answer == 7
        self.expect_box(caption, T["clearUnsaved"][m.lang])
        answer = self.pick([(1, 3), (2, 2)])
        self.answer(answer)
        return answer == 1

    def delete_flow(self):
        m = self.model
        row = m.selected
        self.expect_box(T["title"][m.lang], T["confirm"][m.lang] + "\n" + m.rows[row][0])
        answer = self.pick([(6, 3), (7, 2)])
        self.answer(answer)
        if answer == 6:
            rows = [r for i, r in enumerate(m.rows) if i != row]
            m.commit(rows, m.stock, m.kerf, row)

    def new_name(self, ext):
        self.file_serial += 1
        return "f%d.%s" % (self.file_serial, ext)

    def save_flow(self, export, next_modal=None):
        """The save or export dialog; True when the file was written. When
        next_modal is given, that window follows a successful save at once
        (the command that asked for the save goes on) and is left open."""
        m = self.model
        lang = m.lang
        ext = "csv" if export else "tsv"
        title = T["export" if export else "save"][lang]
        dialog = self.wait_modal(title)
        choice = self.pick([("cancel", 2), ("new", 6), ("upper", 1), ("bare", 1), ("existing", 2),
                            ("proposal", 2), ("wrong", 1)])
        if choice == "cancel":
            self.key(dialog, "Escape")
            self.wait_no_modal()
            return False
        if choice == "existing" and not self.written[ext]:
            choice = "new"
        if choice == "proposal":
            if not export and m.path:
                target = m.path
            else:
                target = os.path.join(self.folder, "cut-report.csv" if export else "cut.tsv")
            typed = None
        else:
            if choice == "new":
                name = self.new_name(ext)
            elif choice == "upper":
                self.file_serial += 1
                name = "U%d.%s" % (self.file_serial, ext.upper())
            elif choice == "bare":
                self.file_serial += 1
                name = "b%d" % self.file_serial
            elif choice == "existing":
                name = os.path.basename(self.rng.choice(self.written[ext]))
            else:
                self.file_serial += 1
                name = "w%d.%s" % (self.file_serial, self.rng.choice(["txt", "tsv" if export else "csv"]))
            typed = os.path.join(self.folder, name)
            target = typed if choice != "bare" else typed + "." + ext
        self.focus(dialog)
        if typed is not None:
            self.type_text(self.winpath(typed))
        self.xdo("key", "Return")
        self.note("%s dialog: %s %s" % (ext, choice, os.path.basename(target)))
        good = target.lower().endswith("." + ext) and len(target) > 4
        before = None
        if os.path.exists(target):
            with open(target, "rb") as f:
                before = f.read()
            self.expect_box(title, None)
            answer = self.pick([(6, 3), (7, 1)])
            self.answer(answer)
            if answer == 7:
                self.wait_modal(title)
                self.key(self.wait_modal(title), "Escape")
                self.wait_no_modal()
                with open(target, "rb") as f:
                    self.check("file kept after No to replacing", f.read() == before, target)
                return False
        if not good:
            self.expect_box(T["title"][lang], T["write"][lang])
            self.answer(1)
            self.wait_no_modal()
            self.check("nothing written under a wrong extension",
                       (not os.path.exists(target)) if before is None else True, target)
            return False
        data = m.csv_bytes() if export else m.tsv_bytes()
        if next_modal is None:
            self.wait_no_modal()
        else:
            self.wait_modal(next_modal)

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
        if export:
            self.check_csv(target, m)
        else:
            self.check_tsv(target, m)
            m.path, m.changed, m.sample = target, False, False
        if target not in self.written[ext]:
            self.written[ext].append(target)
        self.expected_files[target] = data
        self.check_files()
        return True

    def check_tsv(self, path, m):
        with open(path, "rb") as f:
            data = f.read()
        ok = data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b"")
        lines = data.decode().split("\r\n")[:-1]
        first = lines[0].split("\t") if lines else []
        rows = [line.split("\t") for line in lines[1:]]
        self.check("saved TSV: CR LF line ends", ok, repr(data[-20:]))
        self.check("saved TSV: first line stock and kerf", first == [m.stock, m.kerf], str(first))
        self.check("saved TSV: rows of three fields", all(len(r) == 3 for r in rows), str(rows))
        self.check("saved TSV: rows equal the parts list", rows == m.rows, "%s vs %s" % (rows, m.rows))

    def check_csv(self, path, m):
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
        shown = m.bars_text().split("\n")
        self.check("exported CSV: bar lines match the cut list", len(shown) == len(bars), "%d vs %d" %
                   (len(shown), len(bars)))

    def field_value(self, index, stock_mode):
        """A value a user might type in a field: mostly fitting, sometimes not."""
        m = self.model
        r = self.rng.random()
        if stock_mode:
            if index == 0:
                if r < 0.75:
                    longest = max([int(x[1]) for x in m.rows] + [1])
                    return str(self.rng.randint(max(longest, 2000), 12000))
                return self.rng.choice(["0", "100001", "", "6k", str(max(1, self.longest() - 1)), " 7000 ", "06000"])
            if r < 0.8:
                return str(self.rng.randint(0, 50))
            return self.rng.choice(["51", "-1", "", "2.5", "00", " 4"])
        if index == 0:
            if r < 0.6:
                return self.rng.choice(NAMES) + ("" if self.rng.random() < 0.6 else str(self.rng.randint(1, 99)))
            if r < 0.7 and m.rows:
                return self.rng.choice(m.rows)[0]
            if r < 0.8:
                return "  " + self.rng.choice(NAMES) + " "
            if r < 0.9:
                return self.rng.choice(["", "   "])
            return "".join(self.rng.choice("abcdefghkmnoprstuvxyz") for _ in range(50))
        if index == 1:
            if r < 0.75:
                return str(self.rng.randint(50, max(50, min(int(m.stock), 6000))))
            return self.rng.choice(["", "0", "abc", "100001", "-5", "12.5", "0450", " 300",
                                    str(int(m.stock) + self.rng.randint(1, 500))])
        if r < 0.8:
            return str(self.rng.randint(1, 6))
        return self.rng.choice(["0", "1001", "x", "", "02", str(self.rng.randint(300, 1000))])

    def longest(self):
        return max([int(x[1]) for x in self.model.rows] + [1])

    def predict(self, values, index, stock_mode):
        """The warning text the apply should show, or None with the new document."""
        m = self.model
        lang = m.lang
        cells = [trim(v) for v in values]
        if stock_mode:
            stock, kerf = cells
            if not whole_number(stock, 1, 100000):
                return range_message(lang, T["length"][lang], 1, 100000), None
            if not whole_number(kerf, 0, 50):
                return range_message(lang, T["kerfName"][lang], 0, 50), None
            error = engine_error(m.rows, int(stock))
            return (T[error][lang], None) if error else (None, (m.rows, stock, kerf, m.selected))
        name, length, quantity = cells
        if not name or utf16_units(name) > 48:
            return T["name"][lang], None
        if not whole_number(length, 1, 100000):
            return range_message(lang, INPUT_COLUMNS[lang][1], 1, 100000), None
        if not whole_number(quantity, 1, 1000):
            return range_message(lang, INPUT_COLUMNS[lang][2], 1, 1000), None
        rows = [list(r) for r in m.rows]
        if index < 0:
            if len(rows) >= MAX_ROWS:
                return T["limit"][lang], None
            rows.append(cells)
            select = len(rows) - 1
        else:
            rows[index] = cells
            select = index
        error = engine_error(rows, int(m.stock))
        return (T[error][lang], None) if error else (None, (rows, m.stock, m.kerf, select))

    def editor_flow(self, index, stock_mode):
        m = self.model
        lang = m.lang
        if stock_mode:
            title = T["material"][lang]
            values = [m.stock, m.kerf]
        elif index < 0:
            title = T["add"][lang] + SEP + T["title"][lang]
            values = ["", "1", "1"]
        else:
            title = T["edit"][lang] + SEP + T["title"][lang]
            values = list(m.rows[index])
        dialog = self.wait_modal(title)
        if self.rng.random() < 0.1:
            self.key(dialog, self.rng.choice(["Escape", "alt+F4"]))
            self.wait_no_modal()
            return
        self.focus(dialog)
        typed = []
        for i in range(len(values)):
            if i > 0:
                self.xdo("key", "Tab")  # the dialog selects the next field's text
            if index >= 0 and not stock_mode and self.rng.random() < 0.4 or stock_mode and self.rng.random() < 0.3:
                typed.append("(kept)")
                continue
            value = self.field_value(i, stock_mode)
            if value:
                self.type_text(value)
            else:
                self.xdo("key", "BackSpace")
            limit = 48 if i == 0 else 12
            values[i] = value[:limit]
            typed.append(repr(value))
        finish = self.pick([("Return", 9), ("Escape", 1)])
        self.xdo("key", finish)
        self.note("%s editor [%s]: %s, %s" % ("stock" if stock_mode else "row %d" % index, title,
                                             " ".join(typed), finish))
        if finish == "Escape":
            self.wait_no_modal()
            return
        warning, result = self.predict(values, index, stock_mode)
        if warning is None:
            self.wait_no_modal()
            rows, stock, kerf, select = result
            m.commit(rows, stock, kerf, select)
            return
        self.expect_box(T["title"][lang], warning)
        self.answer(1)
        self.wait_modal(title)
        if self.rng.random() < 0.4:
            # The fields keep what was typed: the same apply gives the same warning.
            self.focus(self.wait_modal(title))
            self.xdo("key", "Return")
            self.note("apply again")
            self.expect_box(T["title"][lang], warning)
            self.answer(1)
        self.key(self.wait_modal(title), "Escape")
        self.wait_no_modal()

    def open_flow(self):
        m = self.model
        lang = m.lang
        title = T["open"][lang]
        dialog = self.wait_modal(title)
        options = [("cancel", 2), ("prepared", 3), ("missing", 1)]
        if self.written["tsv"]:
            options.append(("written", 4))
        if self.written["csv"]:
            options.append(("csv", 1))
        choice = self.pick(options)
        if choice == "cancel":
            self.key(dialog, "Escape")
            self.note("open dialog: cancel")
            self.wait_no_modal()
            return
        failure = None
        if choice == "prepared":
            name, _, failure = self.rng.choice(PREPARED)
            path = os.path.join(self.folder, name)
        elif choice == "written":
            path = self.rng.choice(self.written["tsv"])
        elif choice == "csv":
            path = self.rng.choice(self.written["csv"])
            failure = "invalid"
        else:
            self.file_serial += 1
            path = os.path.join(self.folder, "missing%d.tsv" % self.file_serial)
        self.focus(dialog)
        self.type_text(self.winpath(path))
        self.xdo("key", "Return")
        self.note("open dialog: %s %s" % (choice, os.path.basename(path)))
        if choice == "missing":
            self.expect_box(title, None)  # the dialog's own "file not found"
            self.answer(1)
            self.key(self.wait_modal(title), "Escape")
            self.wait_no_modal()
            return
        if failure:
            self.expect_box(T["title"][lang], T[failure][lang])
            self.answer(1)
            self.wait_no_modal()
            return
        with open(path, "rb") as f:
            rows, stock, kerf = parse_tsv(f.read())
        m.replace(rows, stock, kerf, path, False)

    # --- the whole session ---

    def run(self):
        args = self.args
        for tool in ("Xvfb", "xdotool", "xwininfo", "wine", "wineserver"):
            if shutil.which(tool) is None:
                self.check("setup", False, tool + " is not installed")
                return
        for src in (args.exe, args.driver):
            if not os.path.isfile(src):
                self.check("setup", False, "no file " + src)
                return
        # Private copies: a rebuild during the run cannot change them.
        self.exe = os.path.join(self.bin, "KelmoCut.exe")
        self.driver = os.path.join(self.bin, "gui_driver.exe")
        shutil.copy(args.exe, self.exe)
        shutil.copy(args.driver, self.driver)
        for name, data, _ in PREPARED:
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        if not self.check("virtual display starts", self.start_display()):
            return
        self.start_wine()
        self.model = Model(self.rng.choice((RU, KK)))
        print("seed %d, start language %s, files in %s" % (args.seed, LOCALES[self.model.lang], self.folder),
              flush=True)
        if not self.start_program():
            return
        began = time.time()
        try:
            self.settle()
            self.check_headers()
            while self.step < args.steps and time.time() - began < args.seconds:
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
            print("repeat with: --seed %d --steps %d" % (args.seed, self.step))
            self.failed += 1
            self.keep = True
        finally:
            self.elapsed = time.time() - began

    def report(self):
        for name in sorted(self.counts):
            good, bad = self.counts[name]
            if bad == 0:
                print("PASS %s (%d checks)" % (name, good))
        print("seed %d, %d steps in %.0f s" % (self.args.seed, self.step, getattr(self, "elapsed", 0)))


def flat(value):
    return str(value).replace("\t", "\\t").replace("\n", " | ")


def main():
    parser = argparse.ArgumentParser(description="Seeded soak test of KelmoCut.exe under Wine.")
    parser.add_argument("--exe", default=os.path.join(ROOT, "build/windows/KelmoCut.exe"))
    parser.add_argument("--driver", default=os.path.join(ROOT, "build/windows/gui_driver.exe"))
    parser.add_argument("--seed", type=int, default=20240611)
    parser.add_argument("--steps", type=int, default=200)
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--wait", type=float, default=10, help="deadline of every wait, seconds")
    parser.add_argument("--prefix", default=os.path.join(ROOT, "build/gui-soak-wine"))
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    args.exe = os.path.abspath(args.exe)
    args.driver = os.path.abspath(args.driver)
    args.prefix = os.path.abspath(args.prefix)

    def stop(signum, frame):
        raise SystemExit(128 + signum)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    soak = Soak(args)
    soak.keep = args.keep
    try:
        soak.run()
    finally:
        soak.stop_everything()
        soak.report()
        if soak.keep:
            print("kept " + soak.work)
        else:
            shutil.rmtree(soak.work, ignore_errors=True)
        print("%d passed, %d failed" % (soak.passed, soak.failed), flush=True)
    sys.exit(1 if soak.failed else 0)


if __name__ == "__main__":
    main()
