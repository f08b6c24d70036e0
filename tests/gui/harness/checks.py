"""Checks and their report: one line "PASS case: name" or "FAIL case: name:
reason" per check, and the counts for the last line "N passed, N failed"."""

import sys


class StepFailure(Exception):
    """A step that the rest of a case depends on did not happen; the case ends."""


def flat(value):
    """A value on one line: tabs as \\t, line ends as " | "."""
    return str(value).replace("\t", "\\t").replace("\n", " | ")


class Checks:
    def __init__(self, out=None):
        self.out = out or sys.stdout
        self.case = ""
        self.passed = 0
        self.failed = 0

    def _line(self, text):
        self.out.write(text + "\n")
        self.out.flush()

    def check(self, name, ok, detail=""):
        label = "%s: %s" % (self.case, name) if self.case else name
        if ok:
            self.passed += 1
            self._line("PASS " + label)
        else:
            self.failed += 1
            self._line("FAIL %s: %s" % (label, flat(detail)))
        return ok

    def equal(self, name, expected, actual):
        return self.check(name, expected == actual, "expected [%s], got [%s]" % (flat(expected), flat(actual)))

    def require(self, name, ok, detail=""):
        """A check whose failure ends the case."""
        if not self.check(name, ok, detail):
            raise StepFailure(name)

    def require_equal(self, name, expected, actual):
        if not self.equal(name, expected, actual):
            raise StepFailure(name)

    def note(self, text):
        self._line("-- " + text)

    def summary(self):
        return "%d passed, %d failed" % (self.passed, self.failed)
