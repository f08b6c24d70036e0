"""One run of the GUI tests: its own virtual display, its own Wine prefix,
the program, and the two tools that look at it from outside.

Everything the run starts is a process whose id it keeps (Xvfb, the
program, each call of a tool) and ends on every way out, and the Wine
processes of its prefix are ended with the prefix's server. Output of Wine
programs is always read through files: Wine's helper processes inherit a
pipe and keep it open long after the program has ended.

Every wait polls for a state the program shows, with a deadline; none waits
for a fixed time.
"""

import contextlib
import fcntl
import json
import os
import select
import shutil
import signal
import subprocess
import time
from pathlib import Path

from .checks import StepFailure
from .expected import Facts, winpath

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 900
START_SECONDS = 90     # Wine's and the program's start, the program's end
REACTION_MS = 20000    # one visible effect of a step: a window, a title, a focus
SCREEN_SECONDS = 10    # until a screenshot shows every painted check
POLL_SECONDS = 0.05
# Raised whenever the prepared prefix gets another setting, so that a
# template made before is made again.
TEMPLATE_REVISION = 2


class SetupError(Exception):
    """The run could not be set up: a tool is missing or did not start."""


class Tools:
    """The programs a run uses, as absolute paths."""

    def __init__(self, exe, driver, facts):
        self.exe, self.driver, self.facts = (Path(p).resolve() for p in (exe, driver, facts))
        for path in (self.exe, self.driver, self.facts):
            if not path.is_file():
                raise SetupError("no file %s" % path)

    @staticmethod
    def default(build, exe=None):
        """The build folder's programs; `exe` names another KelmoCut.exe to
        drive (one taken out of the release archive, say)."""
        build = Path(build)
        return Tools(exe or build / "KelmoCut.exe", build / "gui_driver.exe", build / "gui_facts.exe")


@contextlib.contextmanager
def locked(path):
    """An exclusive lock on a file, held for the block (between parallel runs)."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "a") as handle:
        fcntl.flock(handle, fcntl.LOCK_EX)
        try:
            yield
        finally:
            fcntl.flock(handle, fcntl.LOCK_UN)


def wine_version():
    try:
        out = subprocess.run(["wine", "--version"], stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=60).stdout
    except (OSError, subprocess.TimeoutExpired):
        return ""
    return out.decode(errors="replace").strip()


def copy_prefix(source, target):
    """A copy of a Wine prefix; the large folders of system DLLs, which Wine
    never writes, are shared through hard links."""

    def copy(source_file, target_file):
        if "/drive_c/windows/system32/" in source_file or "/drive_c/windows/syswow64/" in source_file:
            os.link(source_file, target_file)
        else:
            shutil.copy2(source_file, target_file)

    shutil.copytree(source, target, symlinks=True, copy_function=copy,
                    ignore=shutil.ignore_patterns(".kelmocut-ready"))


class Session:
    """A display, a prefix and the program; `with Session(...) as s:` ends them all."""

    def __init__(self, tools, work, name, dpi=96, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
        self.tools = tools
        self.work = Path(work).resolve()
        self.dir = self.work / "runs" / name
        self.files = self.dir / "files"       # the program's folder for the files it reads and writes
        self.prefix = self.dir / "prefix"
        self.dpi = dpi
        self.screen = screen  # width and height of the virtual display
        self.children = []                    # every process started here, ended in close()
        self.xvfb = None
        self.app = None
        self.wine_started = False
        self.serial = 0
        self.env = dict(os.environ)
        self.env.pop("DISPLAY", None)
        self.env.update(WINEPREFIX=str(self.prefix), WINEDEBUG="-all")
        # Every Wine process asks CUPS for its printers: here, only the
        # session's own spooler, which a print case starts (start_spooler);
        # without it nothing listens there and Wine has no printer.
        from . import spooler
        self.spooler = spooler.Spooler(self, self.dir / "spooler", spooler.socket_path(self.dir / "spooler"))
        self.env["CUPS_SERVER"] = str(self.spooler.socket)
        self.facts = Facts(self)
        self.metrics = {}
        self.tool_restarts = 0    # Wine tools that did not start and were started again

    # --- start and end ---------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def start(self):
        shutil.rmtree(self.dir, ignore_errors=True)
        self.files.mkdir(parents=True)
        self.log = open(self.dir / "tools.log", "ab")
        self._start_display()
        self._prepare_prefix()
        # A persistent server and Wine's helper services before the first
        # program, so that no step pays for starting them; the server ends by
        # itself a minute after its last program, should this run be killed.
        self._run(["wineserver", "-p60"], 60)
        self.wine_started = True
        self._run(["wine", "cmd", "/c", "exit"], 120)
        ok, reply = self.drv("metrics")
        if not ok:
            raise SetupError("gui_driver does not run: " + reply)
        for line in reply.split("\n"):
            name, _, value = line.partition(" ")
            self.metrics[name] = int(value)

    def close(self):
        """Ends everything this run started: the program, the tools' calls,
        Wine's processes of the prefix, the display. Keeps the logs."""
        for child in [self.app] + self.children:
            if child is not None and child.poll() is None:
                child.kill()
                try:
                    child.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    pass
        self.children = []
        if self.wine_started:
            self._run(["wineserver", "-k"], 60, check=False)
            self.wine_started = False
        self.spooler.stop()
        if self.xvfb is not None:
            if self.xvfb.poll() is None:
                self.xvfb.terminate()
                try:
                    self.xvfb.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.xvfb.kill()
                    self.xvfb.wait()
            self.xvfb = None
        shutil.rmtree(self.prefix, ignore_errors=True)
        for handle in (getattr(self, "log", None), getattr(self, "trace", None)):
            if handle is not None and not handle.closed:
                handle.close()

    def start_spooler(self, default):
        """The session's printers, with `default` (a4 or letter) as the
        default one; before the program starts, since a Wine process looks
        for printers as it starts."""
        self.spooler.start(default)
        return self.spooler

    def _start_display(self):
        # Xvfb picks a free display itself and writes its number to the pipe
        # once it accepts connections: parallel runs cannot take the same one.
        # -r: no key repeat, so a key held down by a slow harness is one press.
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % self.screen, "-nolisten", "tcp", "-r"],
                stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, pass_fds=(write_end,))
        except OSError as error:
            raise SetupError("Xvfb does not start: %s" % error)
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + START_SECONDS
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise SetupError("the virtual display did not start")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise SetupError("Xvfb ended before it was ready")
                number += chunk
        finally:
            os.close(read_end)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _prepare_prefix(self):
        """The run's own prefix: a copy of a prepared one, made once, under a
        lock, for this Wine and DPI."""
        copy_prefix(self._template(self.dpi), self.prefix)

    def _template(self, dpi):
        if dpi != 96:
            self._template(96)
        path = self.work / ("wine-template-%d" % dpi)
        ready = path / ".kelmocut-ready"
        version = "%s, prefix %d" % (wine_version(), TEMPLATE_REVISION)
        with locked(self.work / "wine-template.lock"):
            if ready.exists() and ready.read_text() == version:
                return path
            shutil.rmtree(path, ignore_errors=True)
            env = dict(self.env, WINEPREFIX=str(path))
            if dpi == 96:
                self._run(["wineboot", "-i"], 600, env=env)
                # Without a window manager Wine waits up to 2 s for one
                # whenever a managed window (a dialog, a box) is hidden;
                # unmanaged windows close at once. Keys and focus work the same.
                self._run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed",
                           "/t", "REG_SZ", "/d", "N", "/f"], 120, env=env)
                # A crash ends the program (exit code 5) instead of waiting
                # behind Wine's crash dialog, which nobody answers here.
                self._run(["wine", "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog",
                           "/t", "REG_DWORD", "/d", "0", "/f"], 120, env=env)
            else:
                copy_prefix(self.work / "wine-template-96", path)
                self._run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                           "/t", "REG_DWORD", "/d", str(dpi), "/f"], 120, env=env)
            self._run(["wineserver", "-w"], 300, env=env)
            if not (path / "system.reg").exists():
                raise SetupError("wineboot did not make a prefix at %s" % path)
            ready.write_text(version)
        return path

    # --- processes -------------------------------------------------------------

    def _run(self, argv, seconds, env=None, check=True, stdout=None):
        """Runs a program to its end (killed after `seconds`); its exit code, or None on a timeout."""
        try:
            child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=stdout or self.log,
                                     stderr=self.log, env=env or self.env, cwd=self.dir)
        except OSError as error:
            if check:
                raise SetupError("%s: %s" % (argv[0], error))
            return None
        self.children.append(child)
        began = time.monotonic()
        try:
            return child.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
            return None
        except BaseException:
            # Interrupted (a signal, the run's deadline): the child ends here,
            # since it leaves the list that close() ends.
            child.kill()
            child.wait()
            raise
        finally:
            self.children.remove(child)
            self._trace("%.3f s %s -> %s" % (time.monotonic() - began, " ".join(argv)[:300], child.returncode))

    def _trace(self, line):
        """One line of the run's trace of tool calls (steps.log), for a failure's story."""
        if getattr(self, "trace", None) is None:
            self.trace = open(self.dir / "steps.log", "a", encoding="utf-8")
        self.trace.write("%.3f %s\n" % (time.monotonic(), line))
        self.trace.flush()

    def _scratch(self, kind):
        """A file name for one tool call's answer; names are reused after a while."""
        self.serial += 1
        path = self.dir / ("%s-%d.txt" % (kind, self.serial % 64))
        with contextlib.suppress(FileNotFoundError):
            path.unlink()
        return path

    def run_native(self, argv, seconds=30):
        """A native tool (xdotool, import); (exit code, standard output as text)."""
        out = self._scratch("out")
        with open(out, "wb") as sink:
            code = self._run(argv, seconds, check=False, stdout=sink)
        return code, out.read_text(errors="replace")

    def drv(self, *args, timeout_ms=None):
        """gui_driver with these arguments: (success, its answer)."""
        return self.drv_many([args], timeout_ms)[0]

    def drv_many(self, calls, timeout_ms=None):
        """gui_driver calls started at once, each a tuple of arguments; their
        (success, answer) in the same order. Every call of the driver comes
        through here."""
        option = ["--timeout-ms", str(timeout_ms)] if timeout_ms is not None else []
        seconds = (timeout_ms or 10000) / 1000 + 60
        argvs = [[str(self.tools.driver), *[str(a) for a in args], *option] for args in calls]
        return [(code == 0, text) for code, text in self._run_tools(argvs, seconds)]

    def _run_tools(self, argvs, seconds):
        """Runs Wine tools side by side, each with "--out FILE" added (after
        the program), and returns (exit code, answer) for each. The tools make
        their answer file before anything else; a tool that leaves none did
        not start at all (Wine failed to start the process, which has been
        seen, rarely, while many Wine processes start at once), so it had no
        effect and is started again, at most twice, with a note in the run's
        output: such a start never passes unseen."""
        env = dict(self.env, LC_ALL="C.UTF-8")
        results = [None] * len(argvs)
        pending = list(range(len(argvs)))
        for attempt in range(3):
            started = []
            for index in pending:
                program, *args = argvs[index]
                out = self._scratch("answer")
                argv = ["wine", program, "--out", winpath(out), *args] if "--out" not in args else \
                    ["wine", program, *args]
                child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, env=env,
                                         cwd=self.dir)
                self.children.append(child)
                started.append((index, child, out, argv, time.monotonic()))
            pending = []
            for index, child, out, argv, began in started:
                try:
                    code = child.wait(timeout=max(1, began + seconds - time.monotonic()))
                except subprocess.TimeoutExpired:
                    child.kill()
                    code = child.wait()
                # A child still running after an interruption stays in the
                # list, so close() ends it.
                self.children.remove(child)
                self._trace("%.3f s %s -> %s" % (time.monotonic() - began, " ".join(argv)[:300], code))
                if not out.exists() and code is not None and code > 0 and attempt < 2:
                    self.tool_restarts += 1
                    print("-- Wine did not start %s (exit code %s, no answer file); started again"
                          % (" ".join(argv[1:3]), code), flush=True)
                    pending.append(index)
                    continue
                try:
                    text = out.read_bytes().decode("utf-8", "replace")
                except FileNotFoundError:
                    text = "no answer (exit code %s); the end of tools.log: %s" % (code, self.log_tail())
                results[index] = (code, text[:-1] if text.endswith("\n") else text)
            if not pending:
                break
        return results

    def drv_ok(self, *args, timeout_ms=None):
        """gui_driver's answer; a failure ends the case."""
        ok, reply = self.drv(*args, timeout_ms=timeout_ms)
        if not ok:
            raise StepFailure("gui_driver %s: %s" % (" ".join(str(a) for a in args), reply))
        return reply

    def run_facts(self, lines):
        request = self._scratch("facts-request")
        request.write_text("\n".join(lines) + "\n", encoding="utf-8")
        code, text = self._run_tools([[str(self.tools.facts), winpath(request)]], 120)[0]
        try:
            return json.loads(text)
        except ValueError:
            raise SetupError("gui_facts gave no answer (exit code %s): %s" % (code, text[:300]))

    def log_tail(self, lines=8):
        """The last lines the tools wrote to standard error, for a failure's report."""
        self.log.flush()
        try:
            text = (self.dir / "tools.log").read_text(errors="replace")
        except OSError:
            return ""
        return " | ".join(text.strip().split("\n")[-lines:])

    # --- the program -----------------------------------------------------------

    def start_app(self, locale, args=()):
        """Starts KelmoCut.exe with LC_ALL=locale (None: unset) and waits until
        its window shows its full title; the window's answer, or a StepFailure."""
        env = dict(self.env)
        if locale is None:
            env.pop("LC_ALL", None)
        else:
            env["LC_ALL"] = locale
        for attempt in range(3):
            log = open(self.dir / "app.log", "ab")
            self._trace("start %s" % " ".join(["wine", str(self.tools.exe), *[str(a) for a in args]])[:300])
            try:
                self.app = subprocess.Popen(["wine", str(self.tools.exe), *args], stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=log, env=env, cwd=self.files)
            finally:
                log.close()
            deadline = time.monotonic() + START_SECONDS
            while True:
                ok, reply = self.drv("wait-window", timeout_ms=2000)
                if ok:
                    return reply
                if self.app.poll() is not None:
                    break
                if time.monotonic() > deadline:
                    raise StepFailure("no window within %d s: %s" % (START_SECONDS, reply))
            # The program itself ends only with 0, 2 or 3; a 1 before any
            # window is Wine failing to start it (seen, rarely, while many
            # Wine processes start at once): it had no effect, so it is
            # started again, at most twice, with a note in the run's output.
            if self.app.returncode != 1 or attempt == 2:
                raise StepFailure("the program ended with exit code %s" % self.app.returncode)
            self.tool_restarts += 1
            print("-- Wine did not start KelmoCut.exe (exit code 1, no window); started again", flush=True)

    def app_running(self):
        return self.app is not None and self.app.poll() is None

    def wait_app_end(self):
        """The program's exit code once it has ended; None if it did not end in time."""
        try:
            return self.app.wait(timeout=START_SECONDS)
        except subprocess.TimeoutExpired:
            return None

    def kill_app(self):
        if self.app_running():
            self.app.kill()
            self.app.wait()

    # --- the screen ------------------------------------------------------------

    def screenshot(self, name, crop=None):
        """A PNG of the screen (or of a part, x y width height) in the run's folder; its path or None."""
        path = self.dir / ("%s.png" % name)
        argv = ["import", "-window", "root"]
        if crop is not None:
            x, y, width, height = crop
            argv += ["-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage"]
        code, _ = self.run_native(argv + ["PNG24:%s" % path], 60)
        return path if code == 0 else None


def install_deadline(seconds):
    """Raises a StepFailure in the main thread after `seconds`, so that a run
    that hangs ends itself, and cleans up, before CTest would kill it."""

    def expired(signum, frame):
        raise StepFailure("the run took longer than %d s" % seconds)

    signal.signal(signal.SIGALRM, expired)
    signal.alarm(seconds)
