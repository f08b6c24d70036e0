"""What the window should show, from the program's own portable rules.

gui_facts runs a list of operations against a headless copy of the
program's state and answers in JSON (see tests/gui/gui_facts.cpp). Expected
keeps the operations of one case or soak session, in order: every question
replays them all (they take microseconds) and adds its own, so the tests
never keep a second model of the program's behaviour.
"""

import os


class FactsFault(Exception):
    """gui_facts could not carry out a request: a fault of the harness."""


def hex_text(data):
    return data.hex()


class Facts:
    """Runs gui_facts under Wine through the session (request and answer in files)."""

    def __init__(self, session):
        self.session = session
        self._constants = None

    def run(self, operations):
        """The results of the operations: a list of {"op", "ok", "result" | "error"}."""
        answer = self.session.run_facts(["\t".join(str(field) for field in op) for op in operations])
        results = answer["results"]
        for entry in results:
            if "fault" in entry:
                raise FactsFault("%s: %s" % (entry["op"], entry["fault"]))
        if len(results) != len(operations):
            raise FactsFault("%d answers to %d operations" % (len(results), len(operations)))
        return results

    def one(self, *operation):
        entry = self.run([operation])[0]
        if not entry["ok"]:
            raise FactsFault("%s: %s" % (operation[0], entry["error"]))
        return entry["result"]

    @property
    def constants(self):
        if self._constants is None:
            self._constants = Constants(self.one("constants"))
        return self._constants


class Constants:
    """Ids, catalog texts, language records, palette and limits of the program."""

    def __init__(self, data):
        self.data = data
        self.command = data["commands"]        # name -> id
        self.control = data["controls"]        # name -> id
        self.answer = data["answers"]          # ok, cancel, yes, no -> id
        self.language = data["languageIds"]    # russian, kazakh, english -> UiLanguage
        self.catalog = data["catalog"]         # key -> [ru, kk, en]
        self.languages = data["languages"]
        self.palette = {name: tuple(value) for name, value in data["palette"].items()}
        self.suffix = data["titleSuffix"]
        self.separator = data["separator"]
        self.limits = data["limits"]
        self.buttons = [c["id"] for c in data["children"] if c["class"] == "BUTTON"]
        self.fonts = data["fonts"]             # font role names by index

    def text(self, key, language):
        return self.catalog[key][language]

    def window_title(self, language):
        return self.languages[language]["windowTitle"]

    def font_index(self, name):
        return self.fonts.index(name)

    def colour_name(self, colour):
        for name, value in self.palette.items():
            if value == tuple(colour):
                return name
        return "%d,%d,%d" % tuple(colour)


class Outcome:
    """What one operation did: ok with its result, or the message the program shows."""

    def __init__(self, entry):
        self.ok = entry["ok"]
        self.result = entry.get("result", {})
        self.error = entry.get("error")

    def __getitem__(self, key):
        return self.result[key]


class Expected:
    """The program's state as its rules make it, after the operations so far."""

    def __init__(self, facts, start):
        """start: the first operation, ("start", LANG) or ("start-system", LANGID)."""
        self.facts = facts
        self.operations = [tuple(start)]
        self._view = None  # the view of the state so far, once asked for

    def ask(self, *operation):
        """The outcome of an operation on the state so far, without keeping it."""
        return Outcome(self.facts.run(self.operations + [operation])[-1])

    def do(self, *operation):
        """Carries out an operation, as the program would, and keeps it when it
        succeeds (a failed one changes nothing, as in the program)."""
        outcome = self.ask(*operation)
        if outcome.ok:
            self.operations.append(operation)
            self._view = None
        return outcome

    def view(self):
        """What the window shows now; asked for once per state."""
        if self._view is None:
            self._view = self.ask("view").result
        return self._view

    def open(self, path, data):
        """Open (or the command line) on a file of these bytes at this path."""
        return self.do("open", hex_text(data), winpath(path))

    def paint(self, client_right, client_bottom, dpi):
        return self.ask("paint", client_right, client_bottom, dpi).result

    def bar(self, row, dpi, rect):
        return self.ask("bar", row, dpi, *rect).result["fills"]


def winpath(path):
    """A Linux path as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(str(path)).replace("/", "\\")
