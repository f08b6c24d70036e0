"""A private CUPS spooler for one session, and the PDF files it prints.

cupsd runs in the foreground under the session's folder, listening only on
a socket there, with two queues of the repository's own PPD (A4 and Letter,
300 dpi, the whole sheet printable) whose file: device writes each job as a
PDF to a fixed path (CUPS turns Wine's PostScript into PDF with gstopdf).
Wine finds the queues through CUPS_SERVER, which every Wine process of the
session gets (harness/session.py): each new Wine process lists the queues
again, and the CUPS default becomes Windows' default printer, so the spooler
must be up, with its default chosen, before the program starts. In a session
that never starts it nothing listens on the socket, and Wine has no printer.

The PPD gives Wine these device caps (read through gui_driver printer-caps):
A4 2479 x 3508 pixels and Letter 2550 x 3300, offsets 0, 300 dpi.

cupsd and its tools are native programs: their output is read through pipes.
"""

import grp
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from .checks import StepFailure
from .session import POLL_SECONDS, SetupError

PPD = Path(__file__).resolve().parent.parent / "print" / "kelmocut-pdf.ppd"
# Queue name -> the PPD's page size it prints on by default.
QUEUES = {"a4": "A4", "letter": "Letter"}
# Points of each page size, as pdfinfo reports the PDF's pages.
PAGE_POINTS = {"a4": (595, 842), "letter": (612, 792)}
START_SECONDS = 30
# A job of the largest document: Wine draws about four pages a second and
# gstopdf converts about as fast; slow machines take several times longer.
JOB_SECONDS = 240
# The longest socket path that fits a sockaddr_un, with room to spare.
SOCKET_PATH_MAX = 100


def socket_path(folder):
    """Where the spooler of a session folder listens: in the folder, or, when
    that path is too long for a Unix socket, in a folder of its own in /tmp
    (made here; the spooler removes it)."""
    path = Path(folder) / "cups.sock"
    if len(str(path)) <= SOCKET_PATH_MAX:
        return path
    return Path(tempfile.mkdtemp(prefix="kelmocut-cups-")) / "cups.sock"


class Spooler:
    def __init__(self, session, folder, socket):
        self.session = session
        self.folder = Path(folder)
        self.socket = Path(socket)
        self.out = self.folder / "out"
        self.process = None

    # --- start and end ---------------------------------------------------------

    def start(self, default):
        """Starts cupsd with both queues; `default` (a4 or letter) is the
        default printer of the Wine processes started afterwards."""
        if default not in QUEUES:
            raise SetupError("no queue %s" % default)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.out.mkdir(parents=True)
        self._write_configuration()
        argv = ["cupsd", "-f", "-c", str(self.folder / "cupsd.conf"), "-s", str(self.folder / "cups-files.conf")]
        log = open(self.folder / "cupsd.out", "ab")
        try:
            self.process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        except OSError as error:
            raise SetupError("cupsd does not start: %s" % error)
        finally:
            log.close()
        self.session._trace("start %s (process %d)" % (" ".join(argv), self.process.pid))
        deadline = time.monotonic() + START_SECONDS
        while self._lpstat("-r").strip() != "scheduler is running":
            if self.process.poll() is not None:
                raise SetupError("cupsd ended with %s: %s" % (self.process.returncode, self.log_tail()))
            if time.monotonic() > deadline:
                raise SetupError("cupsd is not running after %d s: %s" % (START_SECONDS, self.log_tail()))
            time.sleep(POLL_SECONDS)
        for queue, size in QUEUES.items():
            self._admin("-p", queue, "-E", "-v", "file://%s" % self.pdf(queue), "-P", str(PPD),
                        "-o", "printer-error-policy=abort-job", "-o", "PageSize=%s" % size)
        self._admin("-d", default)
        return self

    def stop(self):
        """Ends cupsd (by its process id) and the socket's own folder, if any."""
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None
        if self.socket.parent != self.folder:
            shutil.rmtree(self.socket.parent, ignore_errors=True)

    def _write_configuration(self):
        # cupsd makes none of its folders and ends at once, saying nothing,
        # when one is missing; the filters run as lp and write to TempDir.
        try:
            lp = grp.getgrnam("lp").gr_gid
        except KeyError:
            raise SetupError("no group lp, which the cups package makes")
        folders = {"root": 0o755, "spool": 0o710, "tmp": 0o1770, "cache": 0o770, "state": 0o755}
        for name, mode in folders.items():
            path = self.folder / name
            path.mkdir()
            try:
                os.chown(path, 0, lp)
            except PermissionError:
                raise SetupError("the spooler needs root: cupsd runs its filters as lp in folders of root and lp")
            os.chmod(path, mode)
        f = self.folder
        (f / "cups-files.conf").write_text(
            "ServerRoot %s/root\nRequestRoot %s/spool\nTempDir %s/tmp\nCacheDir %s/cache\nStateDir %s/state\n"
            "AccessLog %s/access.log\nErrorLog %s/error.log\nPageLog %s/page.log\nPrintcap %s/printcap\n"
            "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\nSystemGroup root lpadmin\n"
            "FileDevice Yes\n" % ((f,) * 9))
        (f / "cupsd.conf").write_text(
            "Listen %s\nBrowsing Off\nWebInterface No\nDefaultAuthType None\nLogLevel info\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n" % self.socket)

    # --- the tools ---------------------------------------------------------------

    def _tool(self, argv):
        try:
            done = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        except (OSError, subprocess.TimeoutExpired) as error:
            return 1, "%s: %s" % (argv[0], error)
        return done.returncode, (done.stdout + done.stderr).decode(errors="replace")

    def _lpstat(self, *args):
        return self._tool(["lpstat", "-h", str(self.socket), *args])[1]

    def _admin(self, *args):
        code, text = self._tool(["lpadmin", "-h", str(self.socket), *args])
        self.session._trace("lpadmin %s -> %s" % (" ".join(args), code))
        if code != 0:
            raise SetupError("lpadmin %s: %s" % (" ".join(args), text.strip()))

    def log_tail(self, lines=6):
        try:
            text = (self.folder / "error.log").read_text(errors="replace")
        except OSError:
            return "(no error.log)"
        return " | ".join([line for line in text.strip().split("\n") if not line.startswith("D ")][-lines:])

    # --- jobs ----------------------------------------------------------------------

    def pdf(self, queue):
        """The file each job of a queue is written to (replacing the last one)."""
        return self.out / ("%s.pdf" % queue)

    def completed(self, queue):
        """The queue's finished jobs, one line each."""
        return [line for line in self._lpstat("-W", "completed", "-o", queue).split("\n") if line.strip()]

    def pending(self, queue):
        """The queue's jobs not finished yet."""
        return [line for line in self._lpstat("-o", queue).split("\n") if line.strip()]

    def jobs(self):
        """Every job the spooler was ever given, finished or not, on any queue."""
        return [line for line in self._lpstat("-W", "all", "-o").split("\n") if line.strip()]

    def wait_job(self, queue, finished_before, seconds=JOB_SECONDS):
        """Waits until the queue has finished one more job than it had and
        none is left (the PDF is complete only then, some 250 to 450 ms after
        it first appears); raises a StepFailure when that takes too long."""
        deadline = time.monotonic() + seconds
        began = time.monotonic()
        while True:
            finished = self.completed(queue)
            if len(finished) > finished_before and not self.pending(queue):
                self.session._trace("job done on %s after %.3f s: %s" % (queue, time.monotonic() - began,
                                                                        finished[-1]))
                return finished[-1]
            if time.monotonic() > deadline:
                raise StepFailure("no job finished on %s within %d s (pending: %s; log: %s)"
                                  % (queue, seconds, self.pending(queue), self.log_tail()))
            time.sleep(POLL_SECONDS)

    def job_failed(self):
        """The error.log's line of a job that was stopped, if any."""
        try:
            text = (self.folder / "error.log").read_text(errors="replace")
        except OSError:
            return None
        for line in text.split("\n"):
            if line.startswith("E ") and "[Job " in line:
                return line
        return None
