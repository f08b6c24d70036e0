#!/usr/bin/env python3
"""Runs GUI test cases against the real KelmoCut.exe under Wine, each in a
session of its own (display, Wine prefix, program).

    tests/gui/run_gui.py [--build build/windows] [--exe KelmoCut.exe] [--work DIR] CASE...
    tests/gui/run_gui.py --list

CASE is a full name such as window.example_96 or commands.questions, or a
group (window, commands) for all of its cases. Prints "PASS case: check" or
"FAIL case: check: reason" per check and "N passed, N failed" last; the
exit code is 1 when a check failed. CTest runs one case per test (label
gui). Screenshots and logs stay in WORK/runs/CASE (default
BUILD/gui/runs/CASE). --exe drives another KelmoCut.exe than BUILD's (the
tools, gui_driver and gui_facts, still come from BUILD).
"""

import argparse
import os
import signal
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import access_cases  # noqa: E402,F401  (registers its cases)
import best_cases  # noqa: E402,F401
import command_cases  # noqa: E402,F401
import contrast_cases  # noqa: E402,F401
import keyboard_cases  # noqa: E402,F401
import print_cases  # noqa: E402,F401
import window_cases  # noqa: E402,F401
from harness.case import CASES, Case  # noqa: E402
from harness.checks import Checks, StepFailure  # noqa: E402
from harness.session import Session, SetupError, Tools, install_deadline  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def run_case(name, tools, work, checks):
    function, dpi, screen = CASES[name]
    checks.case = name
    began = time.monotonic()
    try:
        with Session(tools, work, name, dpi=dpi, screen=screen) as session:
            test = Case(session, checks)
            try:
                function(test)
            except StepFailure as failure:
                checks.check("case goes on", False, "ended early: %s" % failure)
            finally:
                session.kill_app()
    except SetupError as error:
        checks.check("setup", False, str(error))
    except StepFailure as failure:
        checks.check("case goes on", False, "ended early: %s" % failure)
    checks.case = ""
    checks.note("%s took %.0f s" % (name, time.monotonic() - began))


def main():
    parser = argparse.ArgumentParser(description="GUI test cases of KelmoCut.exe under Wine.")
    parser.add_argument("cases", nargs="*")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "windows"))
    parser.add_argument("--exe", help="the KelmoCut.exe to drive (default: BUILD's)")
    parser.add_argument("--work")
    parser.add_argument("--list", action="store_true", help="print the names of all cases")
    parser.add_argument("--deadline", type=int, default=600, help="seconds for the whole run")
    args = parser.parse_args()
    if args.list:
        for name in sorted(CASES):
            print(name)
        return 0
    names = []
    for wanted in args.cases:
        matches = [name for name in sorted(CASES) if name == wanted or name.startswith(wanted + ".")]
        if not matches:
            parser.error("no case %s (see --list)" % wanted)
        names += matches
    if not names:
        parser.error("name a case or a group (see --list)")

    def stop(signum, frame):
        raise SystemExit(128 + signum)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    install_deadline(args.deadline)
    checks = Checks()
    try:
        tools = Tools.default(args.build, args.exe)
        work = args.work or os.path.join(args.build, "gui")
        for name in names:
            run_case(name, tools, work, checks)
    except SetupError as error:
        checks.check("setup", False, str(error))
    except StepFailure as failure:
        checks.check("run", False, str(failure))
    except Exception:
        checks.check("harness", False, traceback.format_exc())
    print(checks.summary(), flush=True)
    return 1 if checks.failed or not checks.passed else 0


if __name__ == "__main__":
    sys.exit(main())
