"""The window as a keyboard user and a watching eye meet it: where the focus
is at start and after every command, question and dialog; Enter on a
focused button; the selected row seen in both lists, focused or not; an
edit that changes nothing; a command posted while the editor is open; and
a file opened under another extension, saved as TSV."""

from harness.case import case
from harness.checks import StepFailure
from harness.user import Target
from harness import screen
from harness.session import REACTION_MS as REACTION

GROUP = "keyboard"

DATA_TXT = "5000\t4\nFrame\t1500\t3\nCorner\t900\t2\n".encode()


def click_button(t, name):
    rect = [int(v) for v in t.read("control-rect", t.command(name)).split()]
    t.user.click_in(rect)


@case("focus")
def focus(t):
    """Keyboard only: the parts list has the focus at start and after each
    command; Enter presses the focused button; a question or a cancelled
    close gives the focus back to the list."""
    t.start("C.UTF-8")
    t.expect_focus("the parts list has the focus at start", t.parts_list)
    t.english()
    t.expect_focus("the language switch keeps the focus in the list", t.parts_list)

    t.user.press("Insert", t.in_list())
    t.expect_editor("Insert at start opens the editor", t.exp.ask("editor", "add").result)
    t.user.press("Escape", t.in_editor())
    t.editor_closed("Esc")

    # Shift+Tab from the list is the Delete button; Enter presses it.
    delete = t.command("delete")
    t.user.press("shift+Tab", t.in_list())
    t.expect_focus("Shift+Tab from the list reaches Delete", delete)
    question = t.exp.ask("delete-question")["text"]
    t.user.press("Return", Target(delete, "main"))
    t.expect_box("Enter on the focused Delete button asks", question)
    t.answer("No", "no")
    t.expect_focus("after No the parts list has the focus", t.parts_list)
    t.expect_parts("nothing deleted")

    # A change, then closing with Cancel: the focus is back in the list.
    t.change_example("a change")
    t.s.drv_ok("close")
    t.expect_box("question on closing", t.exp.ask("discard-question").result["text"])
    t.answer("Cancel", "cancel")
    t.expect_focus("after Cancel on closing the parts list has the focus", t.parts_list)

    # A button clicked with the mouse gives the focus back when its command ends.
    click_button(t, "example")
    t.expect_box("Example asks about the change", t.exp.ask("discard-question").result["text"])
    t.answer("No", "no")
    t.exp.do("example")
    t.expect_title("the example again")
    t.expect_focus("after a clicked button the parts list has the focus", t.parts_list)

    # The export dialog cancelled: the focus is back in the list.
    t.user.press("ctrl+e", t.in_main())
    t.file_dialog("export dialog", "export", cancel=True)
    t.expect_focus("after the export dialog the parts list has the focus", t.parts_list)

    # Enter on the New button, reached by Shift+Tab through every button.
    here = t.parts_list
    for name in ("delete", "edit", "add", "stock", "export", "example", "save", "open", "new"):
        t.user.press("shift+Tab", Target(here, "main"))
        here = t.command(name)
        if not t.expect_focus("Shift+Tab reaches %s" % name, here):
            raise StepFailure("the Tab order is not the creation order")
    t.user.press("Return", Target(t.command("new"), "main"))
    t.exp.do("new")
    t.expect_title("Enter on New")
    t.expect_focus("after New the parts list has the focus", t.parts_list)
    t.stop()


# Every stop of Tab, in order: the language box, the nine buttons in their
# creation order, the two lists.
RING = ("language", "new", "open", "save", "example", "export", "stock", "add", "edit", "delete")


def ring(t):
    return [t.c.control["languageBox"]] + [t.command(name) for name in RING[1:]] + [t.parts_list, t.result_list]


@case("tab_ring")
def tab_ring(t):
    """Tab and Shift+Tab walk the whole ring, from every stop, both ways:
    the language box, the nine buttons and the two lists, and round again.
    Losing the focus is no command, so nothing sends it on to the list."""
    t.start("C.UTF-8")
    t.english()
    stops = ring(t)
    here = t.parts_list
    start = stops.index(here)
    for step in range(1, len(stops) + 1):
        there = stops[(start + step) % len(stops)]
        t.user.press("Tab", Target(here, "main"))
        if not t.expect_focus("Tab from %d reaches %d" % (here, there), there):
            raise StepFailure("the Tab ring is broken")
        here = there
    for step in range(1, len(stops) + 1):
        there = stops[(start - step) % len(stops)]
        t.user.press("shift+Tab", Target(here, "main"))
        if not t.expect_focus("Shift+Tab from %d reaches %d" % (here, there), there):
            raise StepFailure("the Shift+Tab ring is broken")
        here = there
    t.stop()


def selected_probe(t, control, row, sub, colour, name):
    cells, client = t.cell_rects(control, [(row, sub)])
    left, top, right, bottom = cells[0]
    return screen.Pixel(name, min(right, client[2]) - 5, (top + bottom) // 2, tuple(colour))


@case("selection")
def selection(t):
    """The selected row is painted in the selection colour of a focused list
    and in the other one when the list has lost the focus; in the cut list
    the whole row, the utilisation cell's background included."""
    t.start("C.UTF-8")
    t.english()
    t.expect_focus("the parts list has the focus", t.parts_list)
    colours = t.c.data["selection"]
    t.look("selection-focused", [selected_probe(t, t.parts_list, 0, 2, colours["focused"], "row 0, focused list")])

    # A click on the second bar: the cut list has the focus and its row, the
    # parts list keeps its row without the focus.
    cells, _ = t.cell_rects(t.result_list, [(1, 0)])
    t.user.click_in(cells[0])
    t.expect_focus("a click puts the focus in the cut list", t.result_list)
    cell, _ = t.cell_rects(t.result_list, [(1, 4)])
    left, top, right, bottom = cell[0]
    t.look("selection-moved", [
        selected_probe(t, t.parts_list, 0, 2, colours["unfocused"], "parts row 0, list without the focus"),
        selected_probe(t, t.result_list, 1, 3, colours["focused"], "bar 2, focused list"),
        screen.Pixel("bar 2: the utilisation cell's background", left + 2, (top + bottom) // 2,
                     tuple(colours["focused"])),
    ])
    t.stop()


@case("unchanged_edit")
def unchanged_edit(t):
    """Enter on a row and Enter in the editor change nothing: the example
    stays the example; so does stock and kerf applied as they open."""
    t.start("C.UTF-8")
    t.english()
    title = t.view()["title"]
    t.user.press("Return", t.in_list())
    editor = t.exp.ask("editor", "edit").result
    t.expect_editor("Enter edits the row", editor)
    t.user.press("Return", t.in_editor())
    t.apply("edit", *editor["values"])
    t.editor_closed("Enter applies")
    t.checks.equal("the example is not marked changed", title, t.view()["title"])
    t.check_title("title unchanged after Apply")
    t.check_status("example status kept")

    editor = t.open_editor("stock", "the stock button")
    t.click_editor_button("apply")
    t.apply("stock", *editor["values"])
    t.editor_closed("Apply on stock and kerf")
    t.check_title("title unchanged after stock Apply")
    # New does not ask: nothing is unsaved.
    t.user.press("ctrl+n", t.in_main())
    t.exp.do("new")
    t.expect_title("New without a question")
    t.no_dialogs("no question about unsaved changes")
    t.stop()


@case("posted_command")
def posted_command(t):
    """A command posted while the editor is open opens nothing over it: Esc
    then closes the only editor."""
    t.start("C.UTF-8")
    t.english()
    t.user.press("Insert", t.in_list())
    t.expect_editor("Insert opens the editor", t.exp.ask("editor", "add").result)
    t.s.drv_ok("command", t.command("edit"))
    t.s.drv_ok("command", t.command("delete"))
    # Posted messages are taken before the key below: had either command
    # run, a second dialog would be open over the first when Esc arrives.
    t.user.press("Escape", t.in_editor())
    t.editor_closed("Esc closes the only editor")
    t.no_dialogs("no other dialog")
    t.expect_parts("nothing changed")
    t.check_title("title unchanged")
    t.stop()


@case("save_as_tsv")
def save_as_tsv(t):
    """A file opened as data.txt, changed, is proposed as data.tsv by Save."""
    here = t.s.files / "txt"
    here.mkdir(parents=True, exist_ok=True)
    path = here / "data.txt"
    path.write_bytes(DATA_TXT)
    t.start("C.UTF-8")
    t.english()
    t.user.press("ctrl+o", t.in_main())
    t.file_dialog("open data.txt", "open", path=path)
    t.exp.open(path, DATA_TXT)
    t.expect_title("data.txt open")
    t.change_example("a change")
    setup = t.exp.ask("file-dialog", "save").result
    t.checks.equal("Save proposes the name as TSV", "data.tsv", setup["initialFileName"].rpartition("\\")[2])
    t.user.press("ctrl+s", t.in_main())
    target = here / "data.tsv"
    t.file_dialog("the save dialog proposes data.tsv", "save", path=target)
    data = t.saved("save", target)
    t.wait_file(target, data)
    t.check_bytes("data.tsv written", target, data)
    t.checks.equal("data.txt untouched", DATA_TXT, path.read_bytes())
    t.stop()


@case("switch_back")
def switch_back(t):
    """Switching to another program and back gives the focus back to the
    control that had it; the parts list when that was the frame."""
    t.start("C.UTF-8")
    t.english()
    t.expect_focus("the parts list has the focus at start", t.parts_list)
    t.switch_away()
    t.expect_focus("back from another program: the parts list", t.parts_list)

    cells, _ = t.cell_rects(t.result_list, [(0, 0)])
    t.user.click_in(cells[0])
    t.expect_focus("a click puts the focus in the cut list", t.result_list)
    t.switch_away()
    t.expect_focus("back from another program: the cut list again", t.result_list)
    t.user.press("Tab", Target(t.result_list, "main"))
    t.expect_focus("Tab from the cut list goes round to the language box", t.command("language"))
    t.switch_away()
    t.expect_focus("back from another program: the language box again", t.command("language"))
    t.stop()


# A part whose name of 48 wide letters does not fit its column, and one
# that does.
LONG_NAME = "\u0428" * 48
LONG_TSV = ("6000\t3\nPost\t900\t1\n%s\t1200\t2\n" % LONG_NAME).encode()


def open_long(t):
    """Starts with the document of the long name open; its view."""
    path = t.s.files / "long.tsv"
    path.write_bytes(LONG_TSV)
    t.start("C.UTF-8", file=path)
    t.exp.open(path, LONG_TSV)
    t.expect_title("the long name open")
    return t.view()


def expect_tooltip(t, name, text):
    ok, reply = t.s.drv("wait-tooltip", timeout_ms=REACTION)
    return t.checks.equal(name, text, reply if ok else "error: " + reply)


@case("tooltip")
def tooltip(t):
    """Hovering over a cell whose text is cut shows its whole text in a
    tooltip, in the parts list and in the cut list."""
    view = open_long(t)
    for control, row, sub, text in ((t.parts_list, 1, 0, view["parts"][1][0]),
                                    (t.result_list, 0, 1, view["bars"][0][1])):
        cells, _ = t.cell_rects(control, [(row, sub)])
        left, top, right, bottom = cells[0]
        # Sub-item 0's rectangle is the whole row: its text starts at the left.
        x = left + 60 if sub == 0 else (left + right) // 2
        # Onto the cell from outside it, so that the list sees the pointer arrive.
        t.user.xdo("mousemove", x, bottom + 40)
        t.user.xdo("mousemove", x, (top + bottom) // 2)
        expect_tooltip(t, "list %d, cell %d,%d: the tooltip holds the whole text" % (control, row, sub), text)
        t.user.move_away()
    t.stop()


@case("key_tooltip")
def key_tooltip(t):
    """A list that gets the keyboard shows a focused row; a row reached by
    keys whose cell is cut shows the cell's whole text in a tooltip, which
    goes when the focus moves to a row that shows its texts whole or leaves
    the lists."""
    view = open_long(t)
    t.expect_focus("the parts list has the focus", t.parts_list)
    t.user.move_away()
    t.user.press("Down", t.in_list())
    expect_tooltip(t, "Down to the long name: its whole text in a tooltip", view["parts"][1][0])
    t.user.press("Up", t.in_list())
    t.checks.check("Up to a row that fits: the tooltip goes", *t.s.drv("wait-no-tooltip", timeout_ms=REACTION))

    # Tab into the cut list: its first row gets the focus, and its parts are cut.
    t.user.press("Tab", t.in_list())
    t.expect_focus("Tab reaches the cut list", t.result_list)
    t.checks.equal("the cut list's first row has the focus", "0", t.read("focused", t.result_list))
    expect_tooltip(t, "the first bar's cut parts in a tooltip", view["bars"][0][1])
    t.user.press("Tab", Target(t.result_list, "main"))
    t.expect_focus("Tab goes round to the language box", t.c.control["languageBox"])
    t.checks.check("the focus left the lists: the tooltip goes", *t.s.drv("wait-no-tooltip", timeout_ms=REACTION))
    t.stop()


def press_alt(t, letter):
    """Alt and a letter in the parts list: typed as keys for Latin letters;
    for the others, which the virtual keyboard has no layout for (and Wine
    gives no character for a key xdotool maps to them while Alt is down),
    the character Alt and the key would give is posted to the list."""
    if letter.isascii():
        t.user.press("alt+" + letter.lower(), t.in_list())
    else:
        t.user.keyboard_to(t.in_list())
        t.s.drv_ok("alt-letter", t.parts_list, letter)


@case("access_keys")
def access_keys(t):
    """Alt and the underlined letter press each of the nine buttons, in each
    language; the focus is back in the parts list after each."""
    t.start("C.UTF-8")
    for language in ("english", "russian", "kazakh"):
        t.select_language(language, language)
        keys = t.c.languages[t.c.language[language]]["accessKeys"]

        def press(name):
            press_alt(t, keys[str(t.command(name))])

        for mode in ("open", "save", "export"):
            press(mode)
            t.file_dialog("%s: Alt+letter of %s" % (language, mode), mode, cancel=True)
            t.expect_focus("%s: after %s the parts list has the focus" % (language, mode), t.parts_list)
        for name in ("stock", "add", "edit"):
            press(name)
            t.expect_editor("%s: Alt+letter of %s" % (language, name),
                            t.exp.ask("editor", name).result)
            if language == "english" and name == "add":
                # A label's letter goes to its field: Quantity, then Length.
                for chord, field in (("alt+q", 2), ("alt+l", 1)):
                    t.user.press(chord, t.in_editor())
                    t.expect_focus("the editor's %s goes to field %d" % (chord, field), t.field_id(field), "editor")
            t.user.press("Escape", t.in_editor())
            t.editor_closed("%s: Esc after %s" % (language, name))
        press("delete")
        t.expect_box("%s: Alt+letter of delete" % language, t.exp.ask("delete-question")["text"])
        t.answer("No", "no")
        press("new")
        t.exp.do("new")
        t.expect_title("%s: Alt+letter of new" % language)
        press("example")
        t.exp.do("example")
        t.expect_title("%s: Alt+letter of example" % language)
        t.expect_focus("%s: the parts list has the focus" % language, t.parts_list)
    t.stop()


@case("button_tips")
def button_tips(t):
    """Each of the nine buttons has a tooltip with its caption and the
    shortcut that does the same, in the language shown."""
    t.start("C.UTF-8")
    for language in ("english", "kazakh"):
        t.select_language(language, language)
        tips = t.view()["buttonTips"]
        for name in RING[1:]:
            left, top, right, bottom = [int(v) for v in t.read("control-rect", t.command(name)).split()]
            # Onto the button from below the band, so that the tooltip sees
            # the pointer arrive.
            t.user.move_away()
            t.s.drv_ok("wait-no-tooltip", timeout_ms=REACTION)
            t.user.xdo("mousemove", (left + right) // 2, (top + bottom) // 2)
            expect_tooltip(t, "%s: the tooltip of %s" % (language, name), tips[str(t.command(name))])
    t.user.move_away()
    t.stop()
