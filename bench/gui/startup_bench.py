#!/usr/bin/env python3
"""Start-up benchmark of KelmoCut.exe under Wine, in a GUI session of its own
(virtual display, private Wine prefix; see tests/gui/harness/session.py).

    bench/gui/startup_bench.py [ROUNDS]      (default 15; or BENCH_ROUNDS)
    BENCH_DEADLINE_S bounds the run (900 s)

Runs the programs of the Windows build (build/windows) as they are:
run_startup_bench.sh brings them up to date first. Measures, in alternating
rounds after one warm-up launch of each:

  minimal   a minimal Win32 program with one list view window, until its title shows
  start     KelmoCut.exe, until its title shows the full title of the main window
  example   KelmoCut.exe with the English example file, until the title shows its name
  rows300   KelmoCut.exe with a 300-row, 1000-bar file, until the title shows its name

Each time is taken by startup_timer.exe from just before CreateProcessW. Beside
the title time it records when the window answers a message again: the title
is set before the lists are filled, so the second figure includes filling
them. Prints the medians and the ratios start/minimal (goal <= 1.3) and
rows300/example (goal <= 1.5). The session ends everything it started, also
on failure or interruption.
"""

import os
import shutil
import signal
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "gui"))

from harness.checks import StepFailure  # noqa: E402
from harness.expected import winpath  # noqa: E402
from harness.session import Session, SetupError, Tools  # noqa: E402

BUILD = ROOT / "build" / "windows"
WORK = BUILD / "bench-gui"
TIMER = BUILD / "bench" / "startup_timer.exe"
MINIMAL = BUILD / "bench" / "minimal_window.exe"
EXAMPLE = ROOT / "examples" / "example-en.tsv"

LAUNCH_SECONDS = 60       # one measured launch, Wine's own start included
TITLE_TIMEOUT_MS = 30000  # the timer's own wait for the title, and for the answer
KINDS = ("minimal", "start", "example", "rows300")


class BenchFailure(Exception):
    """The run cannot go on; the message says why."""


class Overtime(BenchFailure):
    """The time limit of the whole run has passed."""


def rows300_text():
    """Stock 6000, kerf 3, lengths 3010..6000: no two pieces share a bar, so
    the 1000 pieces (100 rows of 4, 200 of 3) need 1000 bars."""
    lines = ["6000\t3"]
    for i in range(1, 301):
        lines.append("Part %d\t%d\t%d" % (i, 3000 + 10 * i, 4 if i <= 100 else 3))
    return "\n".join(lines) + "\n"


class Bench:
    def __init__(self, session, deadline):
        self.session = session
        self.deadline = deadline    # time.monotonic() at which the run is over
        self.result = session.dir / "launch.txt"
        example = session.files / "example-en.tsv"
        shutil.copyfile(EXAMPLE, example)
        rows300 = session.files / "rows-300.tsv"
        rows300.write_text(rows300_text(), encoding="utf-8")
        app = session.tools.exe
        # The end of the main window's full title, from the program's own constant.
        full_title_end = session.facts.constants.suffix.strip()
        self.launches = {
            "minimal": (MINIMAL, "KelmoMinimal", "Minimal list window", []),
            "start": (app, "KelmoCut", full_title_end, []),
            "example": (app, "KelmoCut", "example-en.tsv", ["--args", '"%s"' % winpath(example)]),
            "rows300": (app, "KelmoCut", "rows-300.tsv", ["--args", '"%s"' % winpath(rows300)]),
        }

    def launch(self, kind):
        """One measured start: (title ms, answering ms) as the timer wrote them."""
        program, window_class, title, args = self.launches[kind]
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise Overtime()
        if self.result.exists():
            self.result.unlink()
        argv = ["wine", str(TIMER), "--program", winpath(program), *args, "--class", window_class,
                "--title", title, "--out", winpath(self.result), "--timeout", str(TITLE_TIMEOUT_MS)]
        code, _ = self.session.run_native(argv, min(LAUNCH_SECONDS, left))
        if code is None and time.monotonic() >= self.deadline:
            raise Overtime()
        try:
            fields = self.result.read_text(errors="replace").replace("\r", "").split()
        except FileNotFoundError:
            fields = []
        if code != 0 or len(fields) != 2:
            raise BenchFailure("%s: the launcher ended with %s and no result"
                               % (kind, "a timeout" if code is None else code))
        return fields[0], fields[1]


def ratio(a, b):
    return "%.2f" % (a / b) if b != 0 else "n/a"


def verdict(value, goal):
    return "met" if value != "n/a" and float(value) <= goal else "missed"


def in_rounds(rounds, deadline_s, deadline, warm_up, heading, one_round):
    """Calls warm_up() once, prints the heading, then calls one_round()
    `rounds` times and prints the line each returns after "round N:". The
    time limit passing ends the run with a BenchFailure that says where."""
    print("warm-up", flush=True)
    try:
        warm_up()
    except Overtime:
        raise BenchFailure("over the time limit of %d s during the warm-up" % deadline_s)
    print(heading, flush=True)
    for r in range(1, rounds + 1):
        if time.monotonic() >= deadline:
            raise BenchFailure("over the time limit of %d s after %d rounds" % (deadline_s, r - 1))
        try:
            print("round %d:%s" % (r, one_round()), flush=True)
        except Overtime:
            raise BenchFailure("over the time limit of %d s in round %d" % (deadline_s, r))


def measure(session, rounds, deadline_s, deadline):
    bench = Bench(session, deadline)
    titles = {kind: [] for kind in KINDS}
    answers = {kind: [] for kind in KINDS}

    def warm_up():
        for kind in KINDS:
            bench.launch(kind)

    def one_round():
        line = ""
        for kind in KINDS:
            title, answer = bench.launch(kind)
            titles[kind].append(float(title))
            answers[kind].append(float(answer))
            line += " %s %s/%s" % (kind, title, answer)
        return line

    in_rounds(rounds, deadline_s, deadline, warm_up, "%d rounds: %s" % (rounds, " ".join(KINDS)), one_round)

    mt = {kind: statistics.median(titles[kind]) for kind in KINDS}
    ma = {kind: statistics.median(answers[kind]) for kind in KINDS}
    print()
    print("over %d rounds, ms from CreateProcessW: medians (title shown, window answering), fastest title"
          % rounds)
    for kind in KINDS:
        print("  %-8s %9.1f  %9.1f  %9.1f" % (kind, mt[kind], ma[kind], min(titles[kind])))
    r1 = ratio(mt["start"], mt["minimal"])
    r2 = ratio(mt["rows300"], mt["example"])
    print()
    print("KelmoCut start / minimal start:  %s (goal <= 1.3, %s)" % (r1, verdict(r1, 1.3)))
    print("300-row open / example open:     %s (goal <= 1.5, %s)" % (r2, verdict(r2, 1.5)))
    print("same ratios until the window answers: %s and %s"
          % (ratio(ma["start"], ma["minimal"]), ratio(ma["rows300"], ma["example"])), flush=True)


def whole_number(text, name):
    if not text.isdigit() or int(text) == 0:
        raise BenchFailure("%s must be a positive whole number" % name)
    return int(text)


def run(script, default_rounds, needed, session_name, measure):
    """The frame of a benchmark under Wine (this one, best_bench.py): the
    rounds (the first argument, else BENCH_ROUNDS, else `default_rounds`),
    the time limit, the files it needs (which bench/gui/`script`.sh makes),
    one locale, the session and the report of a failure. `measure(session,
    rounds, deadline_s, deadline)` does the work. Returns the exit code."""

    # A run cut off by a signal still leaves the `with` block, so the session
    # ends the display, the prefix's processes and the programs.
    def stop(signum, frame):
        raise SystemExit(128 + signum)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGHUP, stop)

    try:
        rounds = whole_number(sys.argv[1] if len(sys.argv) > 1 else os.environ.get("BENCH_ROUNDS",
                                                                                   str(default_rounds)), "rounds")
        deadline_s = whole_number(os.environ.get("BENCH_DEADLINE_S", "900"), "BENCH_DEADLINE_S")
        # The time limit counts from the start of the shell script, its build included.
        started = float(os.environ.get("BENCH_STARTED_AT", time.time()))
        deadline = time.monotonic() + deadline_s - max(0.0, time.time() - started)
        for path in needed:
            if not path.is_file():
                raise BenchFailure("no file %s (run bench/gui/%s.sh, which makes it)" % (path, script))
        # One locale for every launch and every run, whatever the caller's.
        os.environ["LC_ALL"] = "C.UTF-8"
        with Session(Tools.default(BUILD), WORK, session_name) as session:
            measure(session, rounds, deadline_s, deadline)
    except (BenchFailure, SetupError, StepFailure) as failure:
        print("%s: %s" % (script, failure), file=sys.stderr)
        print("%s: logs in %s" % (script, WORK / "runs" / session_name), file=sys.stderr)
        return 1
    return 0


def main():
    return run("run_startup_bench", 15, (TIMER, MINIMAL, EXAMPLE), "startup-bench", measure)


if __name__ == "__main__":
    sys.exit(main())
