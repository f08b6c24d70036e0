"""The user's hands: clicks, keys and typing through the X server, as a
user gives them, with the input rules that a quick harness trips over kept:

- Two clicks on one spot within the double-click time are a double click.
  A click that is meant as a single one is moved out of the last click's
  double-click rectangle, or, where there is no room for that, waits until
  the double-click time since the last click has passed.
- A key goes to whatever has the focus when Wine reads it. Every key is
  sent only once the control that is to get it has the focus (seen through
  the driver), and once the X window of that control's top-level window
  holds the X input focus.
- A letter typed is there only once the field shows it: typing waits, after
  each run of letters, until the field's text has grown by them.
- Without key repeat on the virtual display (Xvfb -r), a key that a slow
  machine holds down longer is still one press.
"""

import time

from .checks import StepFailure
from .session import POLL_SECONDS, REACTION_MS


class Target:
    """A control that is to get the keyboard: its id ("any" for whichever
    control has the focus) in the main window, the editor, a message box or
    a file dialog."""

    def __init__(self, control, where):
        self.control, self.where = control, where

    def __repr__(self):
        return "%s in %s" % (self.control, self.where)


class User:
    def __init__(self, session):
        self.session = session
        self.last_click = None   # (monotonic time after it, x, y)

    def xdo(self, *args):
        code, out = self.session.run_native(["xdotool", *[str(a) for a in args]])
        if code != 0:
            raise StepFailure("xdotool %s failed (%s)" % (" ".join(str(a) for a in args), code))
        return out

    # --- the pointer -----------------------------------------------------------

    def _double_click_window(self):
        m = self.session.metrics
        return m["doubleClickTime"] / 1000.0, m["doubleClickWidth"], m["doubleClickHeight"]

    def _would_pair(self, x, y):
        """True while a click at x, y would make a double click with the last one."""
        if self.last_click is None:
            return False
        seconds, width, height = self._double_click_window()
        at, lx, ly = self.last_click
        return time.monotonic() - at < seconds + 0.1 and abs(x - lx) <= width and abs(y - ly) <= height

    def _point_in(self, rect):
        """A point of the rectangle (left, top, right, bottom) that cannot pair
        with the last click: its centre, else a point far enough to the left
        or right of the last click, else the centre after the time is out."""
        left, top, right, bottom = rect
        x, y = (left + right) // 2, (top + bottom) // 2
        if not self._would_pair(x, y):
            return x, y
        _, width, _ = self._double_click_window()
        for candidate in (self.last_click[1] - width - 2, self.last_click[1] + width + 2):
            if left + 2 <= candidate <= right - 3:
                return candidate, y
        self._wait_out_double_click()
        return x, y

    def _wait_out_double_click(self):
        seconds, _, _ = self._double_click_window()
        while self.last_click is not None and time.monotonic() - self.last_click[0] < seconds + 0.1:
            time.sleep(POLL_SECONDS)

    def click_in(self, rect):
        """One single click inside a rectangle of the screen."""
        x, y = self._point_in(rect)
        # One xdotool call: the X server takes the move and the click in
        # order, so the click is at the new place. (--sync would wait for a
        # move, forever when the pointer is there already.)
        self.xdo("mousemove", x, y, "click", 1)
        self.last_click = (time.monotonic(), x, y)
        return x, y

    def double_click_in(self, rect):
        """A double click at the centre of a rectangle, whose first click cannot
        pair with an earlier one."""
        left, top, right, bottom = rect
        x, y = (left + right) // 2, (top + bottom) // 2
        if self._would_pair(x, y):
            self._wait_out_double_click()
        self.xdo("mousemove", x, y, "click", "--repeat", 2, "--delay", 80, 1)
        self.last_click = (time.monotonic(), x, y)
        return x, y

    def move_away(self):
        """The pointer to the screen's corner, off every window (for screenshots)."""
        width, height = self.session.screen
        self.xdo("mousemove", width - 1, height - 1)

    # --- the keyboard ----------------------------------------------------------

    def keyboard_to(self, target):
        """Waits until the target has the focus and its window the X input focus."""
        where = ["--in", target.where] if target.where else []
        ok, reply = self.session.drv("wait-focus", target.control, *where, timeout_ms=REACTION_MS)
        if not ok:
            raise StepFailure("the focus does not come to %r: %s" % (target, reply))
        if self.give_x_focus(xwindow_in(reply)):
            ok, reply = self.session.drv("wait-focus", target.control, *where, timeout_ms=REACTION_MS)
            if not ok:
                raise StepFailure("the focus left %r when its window got the keyboard: %s" % (target, reply))
        return reply.split("\n")[0]

    def give_x_focus(self, xwindow):
        """Gives an X window the X input focus, as a window manager would,
        unless it has it; True when it had to be given."""
        if not xwindow or self._x_focus() == xwindow:
            return False
        self.xdo("windowfocus", "--sync", xwindow)
        return True

    def _x_focus(self):
        text = self.xdo("getwindowfocus", "-f").strip()
        return int(text) if text.isdigit() else 0

    def press(self, key, target):
        """One key (or chord, "ctrl+s") for the target."""
        self.keyboard_to(target)
        self.xdo("key", key)

    def type(self, text, target):
        """Types the text into the edit control that is the target, waiting
        after each run of letters until the field shows them. Returns the
        field's text afterwards."""
        self.keyboard_to(target)
        start, end, limit, current = self.focus_text()
        units = lambda s: len(s.encode("utf-16-le")) // 2
        room = limit - (units(current) - (end - start)) if limit > 0 else None
        typed = ""
        for run in _runs(text):
            # Letters beyond the field's limit are refused by the field.
            fitting = run
            if room is not None:
                fitting = ""
                for letter in run:
                    if units(typed + fitting + letter) > room:
                        break
                    fitting += letter
            self.xdo("type", "--delay", 20, "--", run)
            typed += fitting
            want = current[:start] + typed + current[end:]
            deadline = time.monotonic() + REACTION_MS / 1000
            while True:
                shown = self.focus_text()[3]
                if shown == want:
                    break
                if time.monotonic() > deadline:
                    raise StepFailure("typed %r, the field shows %r, not %r" % (run, shown, want))
                time.sleep(POLL_SECONDS)
        return current[:start] + typed + current[end:]

    def focus_text(self):
        """(selection start, end, text limit, text) of the focused edit control."""
        ok, reply = self.session.drv("focus-text")
        if not ok:
            raise StepFailure("focus-text: " + reply)
        lines = reply.split("\n")
        start, end = (int(v) for v in lines[0].split()[1:3])
        limit = int(lines[1].split()[1])
        text = lines[2][len("text "):]
        return start, end, limit, text


def xwindow_in(reply):
    """The X window that a driver's answer names on its second line,
    "xwindow N" (wait-focus, switch-away)."""
    return int(reply.split("\n")[1].split()[1])


def _runs(text):
    """Pieces to type at once: runs of ASCII, and every other letter on its own
    (xdotool maps such a letter to a spare key for the moment of the press)."""
    runs, ascii_run = [], ""
    for letter in text:
        if ord(letter) < 128:
            ascii_run += letter
            continue
        if ascii_run:
            runs.append(ascii_run)
            ascii_run = ""
        runs.append(letter)
    if ascii_run:
        runs.append(ascii_run)
    return runs
