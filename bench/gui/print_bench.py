#!/usr/bin/env python3
"""Print benchmark of KelmoCut's printing under Wine, in a GUI session of its
own (virtual display, private Wine prefix, private CUPS spooler; see
tests/gui/harness/session.py and spooler.py).

    bench/gui/print_bench.py [ROUNDS]      (default 5; or BENCH_ROUNDS)
    BENCH_DEADLINE_S bounds the run (900 s)

Runs print_timer.exe of the Windows build (build/windows/bench) as it is:
run_print_bench.sh brings it up to date first. Each round prints, on the
default printer (the spooler's A4 queue, 300 dpi, PDF out), in turn:

  example   examples/example-ru.tsv
  rows300   the 300 rows and 1000 bars of the start-up benchmark

print_timer.exe times making the page plan and printing its pages with the
program's own drawing, from StartDocW to the end of EndDoc, inside which
Wine hands the job to the spooler (goal for rows300: under 10 s from the
dialog's OK, which this is but for the dialog closing). This script then
times, from print_timer's end, until CUPS has turned the job into the PDF
(not part of the goal: the spooler's work, not the program's). Prints the
medians over the rounds.
"""

import statistics
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import startup_bench  # noqa: E402
from startup_bench import BUILD, ROOT, BenchFailure, Overtime, in_rounds, rows300_text  # noqa: E402
from harness import pdf  # noqa: E402
from harness.expected import winpath  # noqa: E402

TIMER = BUILD / "bench" / "print_timer.exe"
EXAMPLE = ROOT / "examples" / "example-ru.tsv"
PRINT_SECONDS = 240      # one call of print_timer, Wine's start of it included
GOAL_MS = 10000          # rows300, from OK to the job handed to the spooler
DOCUMENTS = ("example", "rows300")
QUEUE = "a4"


class Bench:
    def __init__(self, session, deadline):
        self.session = session
        self.deadline = deadline
        self.result = session.dir / "print.txt"
        rows300 = session.files / "rows-300.tsv"
        rows300.write_text(rows300_text(), encoding="utf-8")
        self.files = {"example": EXAMPLE, "rows300": rows300}
        self.spooler = session.start_spooler(QUEUE)

    def print_one(self, kind):
        """One measured printout: {pages, plan, print} from print_timer and
        "pdf", the ms from its end until the spooler has written the PDF."""
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise Overtime()
        if self.result.exists():
            self.result.unlink()
        finished = len(self.spooler.completed(QUEUE))
        argv = ["wine", str(TIMER), "--file", winpath(self.files[kind]), "--out", winpath(self.result)]
        code, _ = self.session.run_native(argv, min(PRINT_SECONDS, left))
        ended = time.monotonic()
        if code is None and time.monotonic() >= self.deadline:
            raise Overtime()
        try:
            lines = self.result.read_text(errors="replace").replace("\r", "").split("\n")
        except FileNotFoundError:
            lines = []
        figures = dict(line.split(" ", 1) for line in lines if " " in line)
        if code != 0 or not {"pages", "plan", "print"} <= figures.keys():
            raise BenchFailure("%s: print_timer ended with %s: %s" % (kind, "a timeout" if code is None else code,
                                                                      " ".join(lines)))
        self.spooler.wait_job(QUEUE, finished, seconds=max(1, min(PRINT_SECONDS, self.deadline - ended)))
        figures = {name: float(value) for name, value in figures.items()}
        figures["pdf"] = (time.monotonic() - ended) * 1000
        pages, _, _ = pdf.info(self.session, self.spooler.pdf(QUEUE))
        if pages != figures["pages"]:
            raise BenchFailure("%s: %d pages planned, %d in the PDF" % (kind, figures["pages"], pages))
        return figures


def measure(session, rounds, deadline_s, deadline):
    bench = Bench(session, deadline)
    figures = {kind: [] for kind in DOCUMENTS}

    def warm_up():
        for kind in DOCUMENTS:
            bench.print_one(kind)

    def one_round():
        line = ""
        for kind in DOCUMENTS:
            got = bench.print_one(kind)
            figures[kind].append(got)
            line += " %s %d pages, plan %.0f, print %.0f, pdf %.0f" % (kind, got["pages"], got["plan"],
                                                                       got["print"], got["pdf"])
        return line

    in_rounds(rounds, deadline_s, deadline, warm_up, "%d rounds: %s" % (rounds, " ".join(DOCUMENTS)), one_round)

    print()
    print("over %d rounds, medians in ms: the page plan, StartDocW to the end of EndDoc (the job handed to the "
          "spooler), then until CUPS has written the PDF" % rounds)
    for kind in DOCUMENTS:
        median = {name: statistics.median(f[name] for f in figures[kind]) for name in ("plan", "print", "pdf")}
        print("  %-8s %3d pages  plan %7.1f  print %8.1f  pdf %8.1f" % (kind, figures[kind][0]["pages"],
                                                                       median["plan"], median["print"],
                                                                       median["pdf"]))
    rows = [f["plan"] + f["print"] for f in figures["rows300"]]
    worst = max(rows)
    print()
    print("rows300, plan and print: median %.0f ms, slowest %.0f ms (goal under %d ms, %s)"
          % (statistics.median(rows), worst, GOAL_MS, "met" if worst < GOAL_MS else "missed"), flush=True)


def main():
    return startup_bench.run("run_print_bench", 5, (TIMER, EXAMPLE), "print-bench", measure)


if __name__ == "__main__":
    sys.exit(main())
