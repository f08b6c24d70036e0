#!/usr/bin/env python3
"""Reads the JUnit file CTest wrote (--output-junit) and tells how a run went.

    script/lib/junit.py JUNIT.xml [CTEST_OUTPUT.log]

Prints one line per failed test, followed by the checks it failed (the
lines of its output that begin with "FAIL ", as the GUI harness writes
them, and GoogleTest's "[  FAILED  ]" lines), one per test that failed first and passed
on its repeat (when CTest's console output is given: --repeat until-pass
shows the first attempt there only), one per Wine tool that a GUI test had
to start again, and last "N passed, N failed". Exit
code 0 when it could read the file, 2 when not.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree


# At most this many failed checks are shown per test: enough to see the
# cause, not a whole run of consequences.
MAX_FAILED_CHECKS = 10


def failed_checks(output):
    """The lines of a test's output that name a failed check."""
    lines = [line.strip() for line in output.splitlines()
             if line.startswith("FAIL ") or line.startswith("[  FAILED  ]")]
    shown = lines[:MAX_FAILED_CHECKS]
    if len(lines) > len(shown):
        shown.append("... and %d more" % (len(lines) - len(shown)))
    return shown


def main():
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    try:
        suite = ElementTree.parse(sys.argv[1]).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print("no test results: %s" % error)
        return 2
    passed, failed, outcome = 0, 0, {}
    for case in suite.iter("testcase"):
        name = case.get("name")
        status = case.get("status")
        if status in ("disabled", "notrun") and case.find("failure") is None:
            continue
        good = case.find("failure") is None and case.find("error") is None and status == "run"
        outcome[name] = good
        if good:
            passed += 1
        else:
            failed += 1
            print("FAILED %s" % name)
        output = case.findtext("system-out") or ""
        if not good:
            for line in failed_checks(output):
                print("  %s" % line)
        # The GUI harness notes every Wine tool it had to start again.
        for line in output.splitlines():
            if line.startswith("-- Wine did not start"):
                print("IN %s: %s" % (name, line[3:]))
    if len(sys.argv) == 3:
        first_failures = set()
        pattern = re.compile(r"Test +#\d+: (\S+) \.+\s*\*\*\*")
        with open(sys.argv[2], errors="replace") as log:
            for line in log:
                found = pattern.search(line)
                if found:
                    first_failures.add(found.group(1))
        for name in sorted(first_failures):
            if outcome.get(name):
                print("PASSED ON THE SECOND TRY %s" % name)
    print("%d passed, %d failed" % (passed, failed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
