"""The cues a keyboard user looks for, read from the window's pixels: the
focus frame of a plain and an accent button, the frame of the selection in
the list without the focus and the utilisation bar on the selected row,
each standing out by 3:1 and as thick as the scale makes it, at 96 and 144
DPI; no stale strip of an old selection after a full repaint; and high
contrast, where the window takes the system's colours and gives them back.

The expected colours and rectangles come from the program's rules through
gui_facts; the contrast is measured between the pixels on the screen."""

from harness import screen
from harness.case import case
from harness.checks import StepFailure

GROUP = "contrast"

# DRAWITEMSTRUCT's ODS_FOCUS: the state a focused button is drawn in.
ODS_FOCUS = 0x10
CUE_CONTRAST = 3.0

# System colours for high contrast (window, window text, highlight,
# highlight text, button face, button text, gray text), all different, so
# that a part painted in the wrong one shows. The window text is the
# palette's white, which the status probe knows by name.
HIGH_CONTRAST = [(0, 0, 0), (255, 255, 255), (0, 120, 215), (255, 255, 0), (40, 40, 40), (0, 255, 0),
                 (160, 160, 160)]


def rect_of(t, control):
    return [int(v) for v in t.read("control-rect", control).split()]


def middle(a, b):
    return (a + b - 1) // 2


def frame_probes(t, label, fills, thickness, inside):
    """A frame of four bands (top, bottom, left, right, as the rules give
    them): each band's middle in its colour, the top and left bands exactly
    `thickness` pixels across, and the frame 3:1 from the point `inside`."""
    probes = []
    for name, fill in zip(("top", "bottom", "left", "right"), fills):
        left, top, right, bottom = fill["rect"]
        x, y = middle(left, right), middle(top, bottom)
        probes.append(screen.Pixel("%s: %s band in %s" % (label, name, fill["colour"]), x, y, fill["colour"]))
        probes.append(screen.Contrast("%s: %s band stands out from the face" % (label, name), (x, y), inside,
                                      CUE_CONTRAST))
    top, left = fills[0], fills[2]
    probes.append(screen.Band("%s: the top band is %d px thick" % (label, thickness), middle(top["rect"][0],
                              top["rect"][2]), top["rect"][1], 0, 1, top["colour"], thickness))
    probes.append(screen.Band("%s: the left band is %d px thick" % (label, thickness), left["rect"][0],
                              middle(left["rect"][1], left["rect"][3]), 1, 0, left["colour"], thickness))
    return probes


def button_cue(t, label, control):
    """The focused button's frame: where the rules put it, in their colour,
    3:1 from the face (read a pixel inside the border, outside the frame)."""
    dpi = t.ui_dpi()
    rect = rect_of(t, control)
    look = t.exp.ask("button", control, ODS_FOCUS, dpi, *rect).result
    inner = look["inner"]
    face = (inner[0] + 1, middle(inner[1], inner[3]))
    probes = [screen.Pixel("%s: the face is %s" % (label, look["fill"]), *face, look["fill"])]
    return probes + frame_probes(t, label, look["fills"], look["thickness"], face)


def shift_tab_to(t, presses, control):
    """Shift+Tab, `presses` times, from wherever the focus is, to `control`."""
    for _ in range(presses):
        t.user.press("shift+Tab", t.in_main())
    if not t.expect_focus("the focus on button %d" % control, control):
        raise StepFailure("the button did not get the focus")


def buttons(t, shot):
    t.start("C.UTF-8")
    t.english()
    t.expect_focus("the parts list has the focus", t.parts_list)
    delete, add = t.command("delete"), t.command("add")
    # Shift+Tab from the list: Delete, Edit, Add (the creation order backwards).
    shift_tab_to(t, 1, delete)
    t.look(shot + "-plain", button_cue(t, "Delete, a plain button", delete))
    shift_tab_to(t, 2, add)
    t.look(shot + "-accent", button_cue(t, "Add, an accent button", add))
    t.stop()


@case("buttons_96")
def buttons_96(t):
    """The focus frame of a plain and an accent button at 96 DPI."""
    buttons(t, "buttons-96")


@case("buttons_144", dpi=144)
def buttons_144(t):
    """The same at 144 DPI: the frame is thicker."""
    buttons(t, "buttons-144")


def row_rect(t, control, row):
    """The row's bounds on the screen, cut to the list's client area."""
    cells, client = t.cell_rects(control, [(row, 0)])
    left, top, right, bottom = cells[0]
    return [left, top, min(right, client[2]), bottom]


def lists(t, shot):
    """A click on the second bar: the cut list has the focus and its
    selected row, the parts list keeps its selection without the focus."""
    t.start("C.UTF-8")
    t.english()
    t.expect_focus("the parts list has the focus", t.parts_list)
    cells, _ = t.cell_rects(t.result_list, [(1, 0)])
    t.user.click_in(cells[0])
    t.expect_focus("a click puts the focus in the cut list", t.result_list)
    dpi = t.ui_dpi()

    # The parts list's selection: framed, the frame 3:1 from the pale fill
    # inside and from the zebra row below.
    row = row_rect(t, t.parts_list, 0)
    cue = t.exp.ask("row-cue", dpi, *row, "unfocused", 0).result["fills"]
    if len(cue) != 4:
        raise StepFailure("the rules give no frame for the selection: %s" % cue)
    bottom_band = cue[1]["rect"]
    x = middle(bottom_band[0], bottom_band[2])
    band = (x, middle(bottom_band[1], bottom_band[3]))
    thickness = bottom_band[3] - bottom_band[1]
    fill_point = (cue[3]["rect"][0] - 3, middle(row[1], row[3]))
    below = (x, row[3] + 2)
    probes = frame_probes(t, "parts row 0 without the focus", cue, thickness, fill_point)
    probes.append(screen.Pixel("parts row 0: the pale fill", *fill_point, t.c.data["selection"]["unfocused"]))
    probes.append(screen.Contrast("parts row 0: the frame stands out from the row below", band, below,
                                  CUE_CONTRAST))

    # The bar on the cut list's selected row: the used part 3:1 from its
    # track and from the row.
    cell, _ = t.cell_rects(t.result_list, [(1, 4)])
    fills = t.exp.ask("bar", 1, dpi, *cell[0], "focused").result["fills"]
    if len(fills) != 3:
        raise StepFailure("the rules give no bar: %s" % fills)
    background, track, used = fills
    y = middle(track["rect"][1], track["rect"][3])
    used_point = (middle(used["rect"][0], used["rect"][2]), y)
    track_point = (track["rect"][2] - 2, y)
    row_point = (background["rect"][0] + 2, y)
    for name, point, fill in (("used part", used_point, used), ("track", track_point, track),
                              ("row", row_point, background)):
        probes.append(screen.Pixel("bar 2 on the selection: the %s in %s" % (name, fill["colour"]), *point,
                                   fill["colour"]))
    probes.append(screen.Contrast("bar 2: the used part stands out from the track", used_point, track_point,
                                  CUE_CONTRAST))
    probes.append(screen.Contrast("bar 2: the used part stands out from the row", used_point, row_point,
                                  CUE_CONTRAST))
    t.look(shot, probes)
    t.stop()


@case("lists_96")
def lists_96(t):
    lists(t, "lists-96")


@case("lists_144", dpi=144)
def lists_144(t):
    lists(t, "lists-144")


@case("stale_strip")
def stale_strip(t):
    """Row 0 selected when the window is repainted whole, then the
    selection moves on with the Down key: no strip of the selection colour
    stays at the left edge of row 0."""
    t.start("C.UTF-8")
    t.english()
    t.expect_focus("the parts list has the focus", t.parts_list)
    t.s.drv_ok("repaint")
    row = row_rect(t, t.parts_list, 0)
    y = middle(row[1], row[3])
    selected = t.c.data["selection"]["focused"]
    t.look("stale-strip-before", [screen.Pixel("row 0 selected, left edge x+%d" % dx, row[0] + dx, y, selected)
                                  for dx in (0, 1, 2)])
    t.user.press("Down", t.in_list())
    t.exp.do("select", 1)
    t.expect_selected("Down selects row 1")
    white = t.c.palette["white"]
    following = row_rect(t, t.parts_list, 1)
    probes = [screen.Pixel("row 0 after the move, left edge x+%d" % dx, row[0] + dx, y, white) for dx in (0, 1, 2, 3)]
    probes += [screen.Pixel("row 1 selected, left edge x+%d" % dx, following[0] + dx, middle(following[1],
                            following[3]), selected) for dx in (0, 1, 2)]
    t.look("stale-strip-after", probes)
    t.stop()


def colour_text(colour):
    return "%d,%d,%d" % tuple(colour)


@case("high_contrast")
def high_contrast(t):
    """System colours of a high-contrast scheme, the mode off: the window's
    own look. The mode turned on (WM_SETTINGCHANGE): every painted part,
    the buttons, the rows, the bars and the cues in the system's colours.
    Off again (WM_SYSCOLORCHANGE): the window's own look again. Wine never
    reports high contrast itself: the platform's switch file turns it on."""
    switch = t.s.files / "high-contrast-on"
    t.s.env["KELMOCUT_HIGH_CONTRAST_SWITCH"] = t.winpath(switch)
    t.s.drv_ok("set-sys-colours", *[colour_text(c) for c in HIGH_CONTRAST])
    t.start("C.UTF-8")
    t.english()
    t.expect_focus("the parts list has the focus", t.parts_list)
    t.check_window_look("high-contrast-off")

    switch.write_bytes(b"")
    t.s.drv_ok("tell-main", "settings")
    t.exp.do("high-contrast", *[colour_text(c) for c in HIGH_CONTRAST])
    window, text, highlight, highlight_text, face, face_text, gray = HIGH_CONTRAST
    t.check_window_look("high-contrast-on")
    # The parts list's selected row, a plain and a disabled button, the
    # focused button's frame.
    row = row_rect(t, t.parts_list, 0)
    probes = [screen.Pixel("the selected row in the highlight colour", row[2] - 8, middle(row[1], row[3]),
                           highlight)]
    for name in ("new", "add"):
        left, top, right, bottom = rect_of(t, t.command(name))
        probes.append(screen.Pixel("%s: the border in the button text colour" % name, left, middle(top, bottom),
                                   face_text))
        probes.append(screen.Pixel("%s: the face in the button colour" % name, left + 2, middle(top, bottom), face))
    t.look("high-contrast-rows-buttons", probes)
    delete = t.command("delete")
    shift_tab_to(t, 1, delete)
    t.look("high-contrast-focus", button_cue(t, "Delete in high contrast", delete))

    switch.unlink()
    t.s.drv_ok("tell-main", "colours")
    t.exp.do("normal-contrast")
    t.check_window_look("high-contrast-off-again")
    t.stop()


def empty_list_cue(t, label, control):
    """The frame of an empty list that has the focus, where the rules put
    it, 3:1 from the list's background inside it."""
    dpi = t.ui_dpi()
    area = [int(v) for v in t.read("list-area", control).split()]
    fills = t.exp.ask("list-cue", dpi, *area, 1, 0).result["fills"]
    if len(fills) != 4:
        raise StepFailure("the rules give no frame for the empty list: %s" % fills)
    inside = (middle(area[0], area[2]), middle(area[1], area[3]))
    return frame_probes(t, label, fills, fills[0]["rect"][3] - fills[0]["rect"][1], inside), fills


@case("empty_list")
def empty_list(t):
    """After New both lists are empty: the one that has the focus is framed
    so that a keyboard user sees where the keys go, and only that one."""
    t.start("C.UTF-8")
    t.english()
    t.user.press("ctrl+n", t.in_main())
    t.exp.do("new")
    t.expect_title("New")
    t.expect_focus("the empty parts list has the focus", t.parts_list)
    probes, parts_frame = empty_list_cue(t, "the empty parts list", t.parts_list)
    t.look("empty-parts", probes)

    t.user.press("Tab", t.in_list())
    t.expect_focus("Tab reaches the empty cut list", t.result_list)
    probes, _ = empty_list_cue(t, "the empty cut list", t.result_list)
    # The parts list's frame has gone with the focus.
    left_band = parts_frame[2]["rect"]
    probes.append(screen.Pixel("the parts list without the focus has no frame", left_band[0],
                               middle(left_band[1], left_band[3]), t.c.palette["white"]))
    t.look("empty-result", probes)
    t.stop()
