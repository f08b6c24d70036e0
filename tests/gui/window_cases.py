"""The window as it starts and shows a document: its title and place in
Russian, Kazakh and English, both lists, the buttons, and its look in a
screenshot at 96 and 144 DPI, with the example, a changed document, a file
named on the command line and files that cannot be opened."""

from harness.case import case

GROUP = "window"

# A file that opens (stock 5000, kerf 4), and one that the program reads but
# the engine refuses: a part longer than the stock.
FRAME_TSV = "5000\t4\nРама\t1500\t3\nУгол\t900\t2\n".encode()
REFUSED_TSV = "6000\t3\nБалка\t7000\t1\n".encode()


@case("example_96")
def example_96(t):
    """LC_ALL unset: the example in Russian at 96 DPI; then English."""
    t.start(None)
    t.expect_view("")
    t.expect_placement("placement")
    t.check_window_look("example-96")

    if t.select_language("english", "switch to English"):
        t.expect_view("English")
    t.stop()


@case("changed_96")
def changed_96(t):
    """Deleting a row: the title gets "* " and the status turns amber."""
    t.start("ru_RU.UTF-8")
    t.expect_view("", parts=False, bars=False, headers=False, enabled=False)
    question = t.exp.ask("delete-question").result
    t.s.drv_ok("command", t.command("delete"))
    t.expect_box("delete question", question["text"])
    t.answer("answer yes", "yes")
    t.exp.do("delete")
    t.checks.require("changed title", t.expect_title("title after delete"))
    t.expect_view("after delete", headers=False)
    t.check_window_look("changed-96")
    t.stop(answer="no")


@case("kazakh_96")
def kazakh_96(t):
    """LC_ALL=kk_KZ.UTF-8: Kazakh; New gives an empty table."""
    t.start("kk_KZ.UTF-8")
    t.expect_view("", selected=False, enabled=False)
    t.s.drv_ok("command", t.command("new"))
    t.exp.do("new")
    if t.expect_title("New"):
        t.expect_view("new", headers=False, selected=False)
    t.stop()


@case("file_96")
def file_96(t):
    """A TSV file named on the command line opens at start."""
    path = t.s.files / "frame.tsv"
    path.write_bytes(FRAME_TSV)
    t.start("ru_RU.UTF-8", file=path)
    t.exp.open(path, FRAME_TSV)
    t.expect_title("file name in the title")
    t.expect_view("", headers=False, selected=False)
    t.check_window_look("file-96")
    t.stop()


def bad_file(t, name, data):
    """A file that cannot be opened: one "invalid" warning, the example stays."""
    path = t.s.files / (name + ".tsv")
    if data is not None:
        path.write_bytes(data)
    t.start("ru_RU.UTF-8", file=path)
    t.expect_box("warning", t.c.text("invalid", t.view()["language"]), owner=None)
    t.answer("one warning", "ok")
    t.expect_view("", headers=False, selected=False, enabled=False)
    t.stop()


@case("missing_file_96")
def missing_file_96(t):
    bad_file(t, "missing", None)


@case("refused_file_96")
def refused_file_96(t):
    bad_file(t, "refused", REFUSED_TSV)


@case("example_144", dpi=144)
def example_144(t):
    """144 DPI: the scale fitted to the screen, the same look."""
    t.start("ru_RU.UTF-8")
    t.expect_view("", parts=False, headers=False, selected=False, enabled=False)
    t.expect_placement("placement")
    t.check_window_look("example-144")
    t.stop()
