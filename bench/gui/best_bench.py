#!/usr/bin/env python3
"""Fewest-bars benchmark of KelmoCut.exe under Wine, in a GUI session of its
own (virtual display, private Wine prefix; see tests/gui/harness/session.py).

    bench/gui/best_bench.py [ROUNDS]      (default 9; or BENCH_ROUNDS)
    BENCH_DEADLINE_S bounds the run (900 s)

Runs the programs of the Windows build (build/windows) as they are, and opens
the document that build/linux/bench/best_bench wrote with --write-slowest:
run_best_bench.sh makes both first. One KelmoCut.exe runs for the whole run:
started with the English example, switched to the fewest-bars plan (its
command 115, Ctrl+B's), then, round after round, it opens four documents in
turn through its Open command, the dialog answered from outside:

  example   examples/example-en.tsv
  twelve    12 pieces on stock 6000 (first fit 5 bars, the best plan 4)
  rows300   the 300 rows and 1000 bars of the start-up benchmark
  slowest   the document of best_bench's longest cut_best call

best_timer.exe times each open from pressing OK in the dialog: until the
title names the file, until the window answers again (the open handled, the
first-fit plan shown), and until the cut list holds cut_best's plan (as many
rows as `kelmocut.exe --best --report` prints bars, the same parts in the
first and the last row). A document whose first-fit plan already is
cut_best's shows it at the first refresh; the output says so. Between the
first-fit plan and the best plan it sends WM_NULL to the window again as
soon as it is answered, and keeps the longest wait for an answer (goal:
under 50 ms).

Each round also runs the start-up benchmark's example and rows300 launches
(startup_bench.Bench, in this session) for its ratio rows300/example.
Prints the medians over the rounds. The session ends everything it started,
also on failure or interruption.
"""

import shutil
import statistics
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import startup_bench  # noqa: E402
from startup_bench import BUILD, WORK, BenchFailure, Overtime, ratio, verdict  # noqa: E402
from harness.expected import winpath  # noqa: E402

TIMER = BUILD / "bench" / "best_timer.exe"
PLANNER = BUILD / "kelmocut.exe"
SLOWEST = WORK / "slowest-best.tsv"         # written by best_bench --write-slowest
SLOWEST_NOTE = WORK / "slowest-best.txt"    # best_bench's table and its line naming the document

OPEN_TIMEOUT_MS = 60000   # best_timer's own wait for the dialog, and then for the best plan
OPEN_SECONDS = 120        # one call of best_timer, Wine's start of it included
PLANNER_SECONDS = 120     # one report of kelmocut.exe under Wine
UNANSWERED_GOAL_MS = 50   # the longest a message may wait while the search runs
DOCUMENTS = ("example", "twelve", "rows300", "slowest")
WARM_UP = ("twelve", "example", "rows300", "slowest")
LAUNCHES = ("example", "rows300")  # the start-up benchmark's kinds for its ratio

# 12 pieces on stock 6000: first fit cuts 5 bars, the best plan 4.
TWELVE_TEXT = "6000\t3\nA\t2490\t4\nB\t1990\t4\nC\t1490\t4\n"


def bar_lines(report):
    """The bar lines of a report text, without the TOTAL line."""
    lines = report.replace("\r", "").split("\n")
    bars = []
    for line in lines:
        if line.startswith("TOTAL\t"):
            return bars
        if line:
            bars.append(line)
    raise BenchFailure("a report without a TOTAL line: %r" % report[:200])


class Opener:
    """The running window and the documents it opens, with what each must show."""

    def __init__(self, session, deadline):
        self.session = session
        self.deadline = deadline
        self.result = session.dir / "open.txt"
        files = session.files
        twelve = files / "twelve-pieces.tsv"
        twelve.write_text(TWELVE_TEXT, encoding="utf-8")
        slowest = files / "slowest-best.tsv"
        shutil.copyfile(SLOWEST, slowest)
        # The start-up benchmark has put the example and the 300 rows there.
        self.paths = {"example": files / "example-en.tsv", "twelve": twelve, "rows300": files / "rows-300.tsv",
                      "slowest": slowest}
        self.reports = {}
        self.first_fit_is_best = {}
        for name in DOCUMENTS:
            path = self.paths[name]
            best = self.plan(path, "--best")
            self.first_fit_is_best[name] = bar_lines(self.plan(path)) == bar_lines(best)
            self.reports[name] = path.with_suffix(".best.txt")
            self.reports[name].write_text(best, encoding="utf-8")
        self.example = self.paths["example"]

    def plan(self, path, *options):
        """kelmocut.exe's report text of a document: first fit, or with --best cut_best's."""
        code, text = self.session.run_native(["wine", str(PLANNER), *options, "--report", winpath(path)],
                                             PLANNER_SECONDS)
        if code != 0:
            raise BenchFailure("kelmocut.exe %s --report %s ended with %s" % (" ".join(options), path.name, code))
        return text

    def timer(self, *args):
        """One call of best_timer: its answer as a dict of name -> text."""
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise Overtime()
        if self.result.exists():
            self.result.unlink()
        argv = ["wine", str(TIMER), *args, "--out", winpath(self.result), "--timeout", str(OPEN_TIMEOUT_MS)]
        code, _ = self.session.run_native(argv, min(OPEN_SECONDS, left))
        if code is None and time.monotonic() >= self.deadline:
            raise Overtime()
        try:
            lines = self.result.read_text(errors="replace").replace("\r", "").strip().split("\n")
        except FileNotFoundError:
            lines = []
        answer = dict(line.partition(" ")[::2] for line in lines if line)
        if code != 0:
            raise BenchFailure("best_timer %s: %s" % (args[0], answer.get("failed", "ended with %s and no answer"
                                                                            % ("a timeout" if code is None else code))))
        return answer

    def open(self, name):
        try:
            answer = self.timer("open", "--file", winpath(self.paths[name]), "--report", winpath(self.reports[name]))
        except Overtime:
            raise
        except BenchFailure as failure:
            raise BenchFailure("%s: %s" % (name, failure))
        return {key: float(answer[key]) for key in ("title", "shown", "best", "first", "unanswered", "answered")}


def print_results(opener, rounds, opens, launches):
    print()
    print("over %d rounds, ms from OK in the open dialog, medians; the fewest-bars plan chosen" % rounds)
    print("  title: the title names the file; first fit: the window answers again, the open handled and the")
    print("  first-fit plan in the cut list; best: cut_best's plan in the cut list")
    print("  %-8s %8s %9s %8s  %s" % ("document", "title", "first fit", "best",
                                     "longest unanswered between first fit and best"))
    for name in DOCUMENTS:
        measured = opens[name]
        title, shown, best, longest = (statistics.median([m[key] for m in measured])
                                       for key in ("title", "shown", "best", "unanswered"))
        # Rounds whose first look at the cut list already found cut_best's plan.
        at_first = sum(1 for m in measured if m["first"] == 1.0)
        line = "  %-8s %8.1f %9.1f %8.1f  " % (name, title, shown, best)
        if opener.first_fit_is_best[name]:
            line += "-  first fit is cut_best's plan: shown at the first refresh (the first look waited %.1f)" % longest
            if at_first < len(measured):
                line += ", but not found at the first look in %d rounds" % (len(measured) - at_first)
        else:
            line += "%.1f (goal < %d ms, %s; worst round %.1f, %.0f answers a round)" % (
                longest, UNANSWERED_GOAL_MS, "met" if longest < UNANSWERED_GOAL_MS else "missed",
                max(m["unanswered"] for m in measured), statistics.median([m["answered"] for m in measured]))
            if at_first > 0:
                line += "; the answer came before the first look in %d rounds" % at_first
        print(line)
    titles = {kind: statistics.median([t for t, _ in launches[kind]]) for kind in LAUNCHES}
    answers = {kind: statistics.median([a for _, a in launches[kind]]) for kind in LAUNCHES}
    print()
    print("start-up benchmark in this session, ms from CreateProcessW: medians (title shown, window answering)")
    for kind in LAUNCHES:
        print("  %-8s %9.1f  %9.1f" % (kind, titles[kind], answers[kind]))
    title_ratio = ratio(titles["rows300"], titles["example"])
    print("300-row open / example open:     %s (goal <= 1.5, %s); until the window answers: %s"
          % (title_ratio, verdict(title_ratio, 1.5), ratio(answers["rows300"], answers["example"])), flush=True)


def measure(session, rounds, deadline_s, deadline):
    startup = startup_bench.Bench(session, deadline)
    opener = Opener(session, deadline)
    # best_bench's last line: "slowest: CLASS, document N, T ms, written to FILE".
    chosen = SLOWEST_NOTE.read_text(errors="replace").strip().split("\n")[-1].partition(": ")[2].split(", ")
    print("slowest: best_bench's %s, %s (%s natively when it was chosen)" % tuple(chosen[:3]), flush=True)
    session.start_app("C.UTF-8", [winpath(opener.example)])
    opener.timer("switch")
    opens = {name: [] for name in DOCUMENTS}
    launches = {kind: [] for kind in LAUNCHES}

    def warm_up():
        # Every document once, the example (shown since the start) not first
        # and not last: an open must change the title, and round 1 opens it first.
        for name in WARM_UP:
            opener.open(name)
        for kind in LAUNCHES:
            startup.launch(kind)

    def one_round():
        line = ""
        for name in DOCUMENTS:
            m = opener.open(name)
            opens[name].append(m)
            line += " %s %.0f/%.0f/%.0f %.1f" % (name, m["title"], m["shown"], m["best"], m["unanswered"])
        for kind in LAUNCHES:
            title, answer = startup.launch(kind)
            launches[kind].append((float(title), float(answer)))
            line += " %s %s/%s" % (kind, title, answer)
        return line

    startup_bench.in_rounds(rounds, deadline_s, deadline, warm_up,
                            "%d rounds: the opens of %s (ms title/first fit/best, then the longest unanswered), "
                            "the launches of %s" % (rounds, " ".join(DOCUMENTS), " ".join(LAUNCHES)), one_round)
    print_results(opener, rounds, opens, launches)


def main():
    return startup_bench.run("run_best_bench", 9, (TIMER, PLANNER, startup_bench.TIMER, SLOWEST, SLOWEST_NOTE),
                             "best-bench", measure)


if __name__ == "__main__":
    sys.exit(main())
