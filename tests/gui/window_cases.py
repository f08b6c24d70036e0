"""The window as it starts and shows a document: its title and place in
Russian, Kazakh and English, both lists, the buttons, and its look in a
screenshot at 96 and 144 DPI, with the example, a changed document, a file
named on the command line and files that cannot be opened."""

from harness import screen
from harness.case import case
from harness.checks import StepFailure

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


def columns_fill(t, name):
    """Both lists' columns end where the list's client area does, less the
    4 logical pixels of the column rule (and a pixel per column that the
    shares' truncation may lose)."""
    dpi = t.ui_dpi()
    margin = (4 * dpi + 48) // 96
    for control, columns in ((t.parts_list, 3), (t.result_list, 5)):
        cells, client = t.cell_rects(control, [(0, columns - 1)])
        gap = client[2] - cells[0][2]
        t.checks.check("%s: list %d's columns fill its width (gap %d px)" % (name, control, gap),
                       0 <= gap <= margin + columns, "client %s, last cell %s" % (client, cells[0]))


# Eight parts of eight bars: the lists need a scroll bar when the window is
# small and none when it is large.
EIGHT_TSV = ("6000\t3\n" + "".join("Part %d\t%d\t1\n" % (n, 5000 + 10 * n) for n in range(1, 9))).encode()


def columns_after_resizes(t, sizes):
    """After every resize, shrinking and growing, the columns fill the lists,
    also when a list's scroll bar comes or goes with the new size."""
    path = t.s.files / "eight.tsv"
    path.write_bytes(EIGHT_TSV)
    t.start("C.UTF-8", file=path)
    t.exp.open(path, EIGHT_TSV)
    t.expect_title("eight parts open")
    columns_fill(t, "at start")
    for width, height in sizes:
        reply = t.s.drv_ok("resize", width, height)
        columns_fill(t, "%dx%d (%s)" % (width, height, reply))
    t.stop()


@case("columns_96")
def columns_96(t):
    # The smallest size leaves the cut list too short for its rows.
    columns_after_resizes(t, ((910, 624), (1280, 900), (950, 640), (1200, 860), (910, 624)))


@case("columns_144", dpi=144)
def columns_144(t):
    # At 144 DPI the scale is fitted to the screen: little room to resize.
    columns_after_resizes(t, ((1270, 871), (1280, 900), (1270, 880), (1280, 871)))


@case("status_band_144", dpi=144)
def status_band_144(t):
    """At 144 DPI the fitted scale is 134: the status band still reaches the
    client's last row, with no light line under it."""
    t.start("C.UTF-8")
    green = t.c.palette["deepGreen"]
    # Outer heights whose client height, in logical pixels and back, ends a
    # device pixel short at 134 DPI (client bottoms 834, 845, 852 and 859).
    for height in (None, 872, 883, 890, 897):
        if height is not None:
            t.s.drv_ok("resize", 1280, height)
        dpi, client_w, client_h, ox, oy, paint = t.painted()
        probes = [screen.Pixel("client %dx%d at %d DPI: the status band in the last row at x %d"
                               % (client_w, client_h, dpi, x), ox + x, oy + client_h - 1, green)
                  for x in (2, client_w // 2, client_w - 3)]
        t.look("status-band-%s" % height, probes)
    t.stop()


@case("small_screen", screen=(640, 480))
def small_screen(t):
    """On a 640 x 480 screen the window fits it, at the placement the rules
    give: the smallest size the user may drag it to never exceeds the work
    area, so the language box, Export and Delete stay on the screen."""
    t.start("C.UTF-8")
    t.expect_placement("placement on 640 x 480")
    width, height = t.s.screen
    for name in ("language", "export", "delete"):
        left, top, right, bottom = [int(v) for v in t.read("control-rect", t.command(name)).split()]
        t.checks.check("%s is on the screen" % name, 0 <= left and right <= width and bottom <= height,
                       "at %d,%d-%d,%d" % (left, top, right, bottom))
    t.stop()


def read_ppm(path):
    """A binary PPM (P6) file: (width, height, the RGB bytes)."""
    data = path.read_bytes()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise StepFailure("not an 8-bit binary PPM: %s" % path)
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def frame_faults(frame, regions):
    """What a frame of a drag shows wrongly: a black client area, a blank
    button, an empty list. regions: (kind, name, x, y, width, height) in the
    frame's pixels."""
    width, height, rgb = frame

    def pixels(x, y, w, h, step):
        for yy in range(y, min(y + h, height), step):
            row = yy * width * 3
            for xx in range(x, min(x + w, width), step):
                i = row + xx * 3
                yield rgb[i], rgb[i + 1], rgb[i + 2]

    faults = []
    for kind, name, x, y, w, h in regions:
        if kind == "area":
            # A block of 12 x 12 black pixels, checked every 4 pixels: more
            # than any text stroke (the lists' headers are drawn in black).
            black = set()
            for yy in range(y, min(y + h, height), 4):
                for xx in range(x, min(x + w, width), 4):
                    i = (yy * width + xx) * 3
                    if rgb[i] == 0 and rgb[i + 1] == 0 and rgb[i + 2] == 0:
                        black.add((xx, yy))
            blocks = [(bx, by) for bx, by in black
                      if all((bx + dx, by + dy) in black for dx in (0, 4, 8) for dy in (0, 4, 8))]
            if blocks:
                faults.append("%s: black from %d,%d (%d blocks)" % (name, *min(blocks), len(blocks)))
        else:
            # A caption or a row's text: some pixels much darker than the rest.
            dark = sum(1 for r, g, b in pixels(x, y, w, h, 1) if r + g + b < 330)
            if dark == 0:
                faults.append("%s: no text" % name)
    return faults


@case("resize_drag")
def resize_drag(t):
    """The window's corner dragged back and forth: screenshots taken all the
    while never show a black client area, a blank button or an empty list."""
    import threading

    t.start("C.UTF-8")
    t.english()
    t.expect_view("before the drag", headers=False, enabled=False)
    x, y, outer_w, outer_h, client_w, client_h, ox, oy = t.geometry()
    # What stays in place while the corner moves: the top left of the client
    # area, the left buttons and the first rows of the parts list.
    regions = [("area", "client below the header", 0, 90, 880, 480)]
    for name in ("new", "open", "save", "example"):
        left, top, right, bottom = [int(v) for v in t.read("control-rect", t.command(name)).split()]
        regions.append(("text", "button %s" % name, left - ox + 4, top - oy + 4, right - left - 8, bottom - top - 8))
    # Row 1 stays in view at the smallest size (row 0 is selected: white text).
    cells, _ = t.cell_rects(t.parts_list, [(1, 0)])
    left, top, right, bottom = cells[0]
    regions.append(("text", "parts row 1", left - ox, top - oy, min(right - left, 200), bottom - top))

    done = threading.Event()
    answer = {}

    def drag():
        try:
            answer["reply"] = t.s.drv("resize-run", 60, outer_w, outer_h, 910, 624, 30, timeout_ms=60000)
        finally:
            done.set()

    runner = threading.Thread(target=drag)
    runner.start()
    frames, bad = 0, []
    kinds = {"black": 0, "blank button": 0, "empty list": 0}
    while not done.is_set() or frames < 10:
        path = t.s.dir / ("drag-%02d.ppm" % frames)
        code, _ = t.s.run_native(["import", "-window", "root", "-crop", "880x570+%d+%d" % (ox, oy), "+repage",
                                  "-depth", "8", "PPM:%s" % path], 60)
        if code != 0:
            break
        faults = frame_faults(read_ppm(path), regions)
        kinds["black"] += any("black" in fault for fault in faults)
        kinds["blank button"] += any(fault.startswith("button") for fault in faults)
        kinds["empty list"] += any(fault.startswith("parts row") for fault in faults)
        if faults:
            bad.append("frame %d: %s" % (frames, "; ".join(faults)))
        frames += 1
        if done.is_set() and frames >= 10:
            break
    runner.join()
    ok, reply = answer.get("reply", (False, "the drag did not run"))
    t.checks.check("the drag ran", ok, reply)
    print("-- drag: %d frames, %d with a fault (%s)"
          % (frames, len(bad), ", ".join("%s %d" % item for item in kinds.items())), flush=True)
    t.checks.check("no frame of %d shows a black area, a blank button or an empty list" % frames, not bad,
                   " | ".join(bad[:5]))
    t.stop()
