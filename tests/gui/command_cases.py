"""The commands and dialogs, driven as a user drives them: buttons, shortcuts
pressed on the keyboard, clicks and double clicks in the parts list, typing,
Enter, Esc and Tab in the row editor, the open and save dialogs with typed
paths, the questions and their answers, the language switch and saves that
cannot be written. What the user sees is checked against the rules: dialog
fields, message boxes and their owners, the title, the list cells, the
selected row, the status colour and the bytes of every file written."""

import shutil

from harness.case import case

GROUP = "commands"

# A file to open (stock 5000, kerf 4).
FRAME_TSV = "5000\t4\nFrame\t1500\t3\nCorner\t900\t2\n".encode()


def folder(t, name):
    path = t.s.files / name
    shutil.rmtree(path, ignore_errors=True)
    path.mkdir(parents=True)
    return path


# --- the row editor ------------------------------------------------------------


@case("add")
def add(t):
    """Add: a failing Apply keeps the dialog and the fields; a good one installs the row."""
    t.start("C.UTF-8")
    t.english()
    editor = t.open_editor("add", "Add opens the editor")
    t.expect_focus("focus in the name field", t.field_id(0), "editor")

    t.user.press("Return", t.in_field(0))  # Apply with no name
    t.expect_box("empty name", t.apply("add", *editor["values"]).error, owner="editor")
    t.answer("empty name answered", "ok")
    t.expect_editor("fields kept after the empty name", editor)
    t.expect_parts("document unchanged")

    t.expect_focus("focus back in the dialog", t.field_id(0), "editor")
    name = t.user.type("Post", t.in_field(0))
    t.user.press("Tab", t.in_field(0))
    length = t.user.type("900", t.in_field(1))  # Tab selected the length field's text
    typed = [name, length, editor["values"][2]]
    t.expect_fields("typed name and length", editor["title"], typed)
    t.user.press("Return", t.in_field(1))
    t.expect_box("name that exists", t.apply("add", *typed).error, owner="editor")
    t.answer("name that exists answered", "ok")
    t.expect_fields("fields kept after the repeated name", editor["title"], typed)
    t.expect_parts("document unchanged after the repeated name")

    # Tab goes round the fields top to bottom, then Apply and Cancel.
    order = editor["tabOrder"]
    current = t.user.keyboard_to(t.in_editor())
    seen = [current]
    at = [i for i, control in enumerate(order) if current.split()[1] == str(control)]
    if t.checks.check("Tab starts at a field or button", at, current):
        index = at[0]
        for _ in order:
            index = (index + 1) % len(order)
            t.user.press("Tab", t.in_editor())
            ok, reply = t.s.drv("wait-focus", order[index], "--in", "editor", timeout_ms=20000)
            seen.append(reply.split("\n")[0])
            if not ok:
                break
        t.checks.check("Tab order (%s)" % " | ".join(seen), ok, reply)

    fields = ["  Beam  ", "0900", "2"]
    for index, text in enumerate(fields):
        t.set_field(index, text)
    t.expect_fields("fields set", editor["title"], fields)
    t.click_editor_button("apply")
    t.apply("add", *fields)
    t.editor_closed("Apply")
    t.expect_title("changed title")
    t.expect_parts("row appended, trimmed, length as typed")
    t.expect_selected("new row selected")
    t.check_status("after add")
    t.no_dialogs("no dialog left")
    t.stop(answer="no")


@case("edit")
def edit(t):
    """Edit by double click, Enter in the list and the button; Esc, Cancel and the close box."""
    t.start("C.UTF-8")
    t.english()

    t.double_click_row(1)
    editor = t.exp.ask("editor", "edit").result
    t.expect_editor("double click edits the row", editor)
    t.set_field(1, "100001")
    fields = [editor["values"][0], "100001", editor["values"][2]]
    t.user.press("Return", t.in_editor())
    t.expect_box("length out of range", t.apply("edit", *fields).error, owner="editor")
    t.answer("range answered", "ok")
    t.expect_fields("fields kept after the range message", editor["title"], fields)
    t.user.press("Escape", t.in_editor())
    t.editor_closed("Esc")
    t.expect_parts("Esc changes nothing")
    t.check_title("title after Esc")
    t.expect_selected("row still selected")

    t.user.press("Return", t.in_list())  # Enter in the parts list: Edit
    t.expect_editor("Enter in the list edits the row", editor)
    t.set_field(2, "9")
    t.click_editor_button("cancel")
    t.editor_closed("Cancel")
    t.expect_parts("Cancel changes nothing")

    t.s.drv_ok("command", t.command("edit"))
    t.expect_editor("Edit button", editor)
    t.set_field(2, "9")
    t.s.drv_ok("close-editor")
    t.editor_closed("close box")
    t.expect_parts("close box changes nothing")
    t.check_title("title unchanged")
    t.check_status("unchanged")

    t.user.press("Insert", t.in_list())  # Insert in the parts list: Add
    t.expect_editor("Insert adds a row", t.exp.ask("editor", "add").result)
    t.user.press("Escape", t.in_editor())
    t.editor_closed("Esc on Add")

    t.double_click_row(2)
    editor = t.exp.ask("editor", "edit").result
    t.expect_editor("double click on the last row", editor)
    t.set_field(2, "7")
    t.user.press("Return", t.in_editor())
    t.apply("edit", editor["values"][0], editor["values"][1], "7")
    t.editor_closed("Enter applies")
    t.expect_title("changed title")
    t.expect_parts("row changed")
    t.expect_selected("edited row selected")
    t.check_status("after edit")
    t.stop(answer="no")


@case("stock")
def stock(t):
    """Stock and kerf: each refusal keeps the fields; the applied values are what a save writes."""
    t.start("C.UTF-8")
    t.english()
    editor = t.open_editor("stock", "Stock opens the editor")
    title = editor["title"]

    refusals = [
        ("empty kerf", [editor["values"][0], ""]),
        ("stock out of range", ["0", "3"]),
        ("stock shorter than a part", ["2000", "3"]),
    ]
    for name, fields in refusals:
        for index, text in enumerate(fields):
            t.set_field(index, text)
        t.click_editor_button("apply")
        t.expect_box(name, t.apply("stock", *fields).error, owner="editor")
        t.answer(name + " answered", "ok")
        t.expect_fields("fields kept after: " + name, title, fields)
    t.check_title("title unchanged while refused")

    fields = [" 5000 ", "0"]
    for index, text in enumerate(fields):
        t.set_field(index, text)
    t.user.press("Return", t.in_editor())
    t.apply("stock", *fields)
    t.editor_closed("Apply")
    t.expect_title("changed title")
    t.expect_selected("selected row kept")
    t.check_status("after stock")

    path = folder(t, "stock") / "plan.tsv"
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save after stock", "save", path=path)
    t.check_bytes("saved stock and kerf", path, t.saved("save", path))
    t.stop()


# --- open, save and export -------------------------------------------------------


@case("save_export")
def save_export(t):
    """Ctrl+S and Ctrl+E through the real dialogs, in English."""
    here = folder(t, "en")
    t.start("C.UTF-8")
    t.english()

    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("Ctrl+S", "save", cancel=True)
    t.no_dialogs("cancelled save")
    t.check_title("title after the cancelled save")

    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save as .txt", "save", path=here / "plan.txt")
    t.expect_box("a .txt name is refused", t.exp.ask("save", t.winpath(here / "plan.txt")).error)
    t.answer("refusal answered", "ok")
    t.check_absent("nothing written for .txt", here / "plan.txt")
    t.check_absent("no .txt.tsv either", here / "plan.txt.tsv")
    t.check_title("title after the refusal")

    # A name without an extension gets the dialog's default one.
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save without extension", "save", path=here / "plan")
    t.no_dialogs("saved without a question")
    data = t.saved("save", here / "plan.tsv")
    t.expect_title("title names the file")
    t.check_bytes("saved TSV is the English example", here / "plan.tsv", data)
    t.check_absent("no file without extension", here / "plan")
    t.check_no_tmp("no temporary file", here)
    t.check_status("after save")

    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("second save proposes the path", "save", cancel=True)

    t.user.press("ctrl+e", t.in_main())
    t.file_dialog("Ctrl+E", "export", path=here / "report.tsv")
    t.expect_box("export to .tsv is refused", t.exp.ask("export", t.winpath(here / "report.tsv")).error)
    t.answer("export refusal answered", "ok")
    t.check_absent("nothing exported to .tsv", here / "report.tsv")

    t.user.press("ctrl+e", t.in_main())
    t.file_dialog("export", "export", path=here / "report")
    t.no_dialogs("exported without a question")
    t.check_bytes("exported CSV", here / "report.csv", t.saved("export", here / "report.csv"))
    t.check_title("title after export")

    # A change, then Export: the change mark stays; the next Save proposes the TSV path.
    editor = t.open_editor("stock", "stock editor")
    t.set_field(1, "3")
    t.click_editor_button("apply")
    t.apply("stock", editor["values"][0], "3")
    t.editor_closed("stock applied")
    t.expect_title("changed title")
    t.s.drv_ok("command", t.command("export"))
    t.file_dialog("export proposes cut-report.csv again", "export", path=here / "Second.CSV")
    t.check_bytes("CSV in capitals", here / "Second.CSV", t.saved("export", here / "Second.CSV"))
    t.check_title("change mark kept after export")
    t.check_status("after export")  # names the exported file, in amber: still changed
    t.s.drv_ok("command", t.command("save"))
    t.file_dialog("save proposes the TSV path", "save", path=here / "PLAN2.TSV")
    data = t.saved("save", here / "PLAN2.TSV")
    t.expect_title("capital .TSV accepted")
    t.check_bytes("PLAN2.TSV", here / "PLAN2.TSV", data)
    t.check_no_tmp("no temporary files", here)
    t.stop()


def language_files(t, locale, name):
    """Save and export in Russian or Kazakh; in Russian, an export in English after a switch."""
    here = folder(t, name)
    t.start(locale)
    t.user.press("ctrl+e", t.in_main())
    t.file_dialog("export", "export", path=here / "report.csv")
    t.check_bytes("exported CSV with %s captions" % name, here / "report.csv",
                  t.saved("export", here / "report.csv"))
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save", "save", path=here / "plan.tsv")
    data = t.saved("save", here / "plan.tsv")
    t.expect_title("title names the file")
    t.check_bytes("saved TSV", here / "plan.tsv", data)
    if name == "ru":
        # The saved document is no longer the example: it keeps its names.
        t.select_language("english", "English keeps the saved document")
        t.expect_parts("Russian names kept")
        t.user.press("ctrl+e", t.in_main())
        t.file_dialog("export in English", "export", path=here / "report-en.csv")
        t.check_bytes("English captions, Russian rows", here / "report-en.csv",
                      t.saved("export", here / "report-en.csv"))
    t.stop()


@case("language_files_ru")
def language_files_ru(t):
    language_files(t, "ru_RU.UTF-8", "ru")


@case("language_files_kk")
def language_files_kk(t):
    language_files(t, "kk_KZ.UTF-8", "kk")


@case("open")
def open_file(t):
    """Ctrl+O cancelled, then a file; the language switch keeps the loaded document."""
    here = folder(t, "open")
    path = here / "frame.tsv"
    path.write_bytes(FRAME_TSV)
    t.start("C.UTF-8")
    t.english()
    t.user.press("ctrl+o", t.in_main())
    t.file_dialog("Ctrl+O cancelled", "open", cancel=True)
    t.no_dialogs("nothing open after cancel")
    t.expect_parts("example kept")
    t.user.press("ctrl+o", t.in_main())
    t.file_dialog("Ctrl+O", "open", path=path)
    t.exp.open(path, FRAME_TSV)
    t.expect_title("title names the file")
    t.expect_parts("file's rows")
    t.expect_selected("first row selected")
    t.check_status("loaded")
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save proposes the opened file", "save", cancel=True)

    t.select_language("russian", "Russian title, same file")
    t.expect_parts("document kept")
    t.expect_headers("Russian headers", t.parts_list, t.view()["partsHeaders"])
    t.check_status("loaded then Russian")
    # A change, then Kazakh: the document and the change mark stay, the status stays amber.
    question = t.exp.ask("delete-question").result
    t.s.drv_ok("command", t.command("delete"))
    t.expect_box("delete question in Russian", question["text"])
    t.answer("delete answered", "yes")
    t.exp.do("delete")
    t.expect_title("changed")
    t.select_language("kazakh", "Kazakh title keeps the change mark")
    t.expect_parts("changed document kept")
    t.expect_headers("Kazakh headers", t.parts_list, t.view()["partsHeaders"])
    t.check_status("changed then Kazakh")
    t.stop(answer="no")


@case("language_example")
def language_example(t):
    """The example follows the language; New after that asks nothing."""
    t.start("ru_RU.UTF-8")
    t.select_language("english", "English example")
    t.expect_view("English", title=False, selected=False, enabled=False)
    t.select_language("kazakh", "Kazakh example")
    t.expect_view("Kazakh", title=False, selected=False, enabled=False)
    t.check_status("sample")
    t.checks.check("never changed: no question", not t.exp.ask("discard-question")["asks"])
    t.user.press("ctrl+n", t.in_main())
    t.exp.do("new")
    t.expect_title("New without a question")
    t.no_dialogs("no question")
    t.stop()


# --- the questions ------------------------------------------------------------------


@case("questions")
def questions(t):
    """The delete question and the question about unsaved changes, with every answer."""
    here = folder(t, "q")
    t.start("C.UTF-8")
    t.english()
    unsaved = lambda: t.exp.ask("discard-question")["text"]

    # Delete: Enter answers No, and so does No.
    t.click_row(0)
    t.expect_focus("a click puts the focus in the list", t.parts_list)
    question = t.exp.ask("delete-question")["text"]
    t.user.press("Delete", t.in_list())
    t.expect_box("delete question", question)
    t.press_to_box("Enter closes the delete question", "Return")
    t.expect_parts("nothing deleted")
    t.check_title("title unchanged")
    t.s.drv_ok("command", t.command("delete"))
    t.expect_box("delete button", question)
    t.answer("No", "no")
    t.expect_parts("No deletes nothing")
    t.change_example("delete")
    t.expect_parts("row gone, next row selected")
    t.expect_selected("selection on the next row")

    # Unsaved changes: Cancel, then Yes with the save dialog cancelled, then No.
    t.user.press("ctrl+n", t.in_main())
    t.expect_box("unsaved question", unsaved())
    t.answer("Cancel", "cancel")
    t.check_title("Cancel keeps the document")
    t.user.press("ctrl+n", t.in_main())
    t.expect_box("unsaved question again", unsaved())
    t.answer("Yes", "yes")
    t.file_dialog("Yes opens the save dialog", "save", cancel=True)
    t.no_dialogs("save cancelled: nothing else asked")
    t.expect_parts("cancelled save cancels New")
    t.check_title("still changed")
    t.s.drv_ok("command", t.command("example"))
    t.expect_box("unsaved question before Example", unsaved())
    t.answer("No", "no")
    t.exp.do("example")
    t.expect_title("No: the example again")
    t.expect_parts("example rows")

    # Yes and a save: the file is written, then New runs.
    t.change_example("second change")
    t.user.press("ctrl+n", t.in_main())
    t.expect_box("unsaved question before New", unsaved())
    t.answer("Yes", "yes")
    path = here / "before-new.tsv"
    t.file_dialog("Yes then save", "save", path=path)
    data = t.saved("save", path)
    t.exp.do("new")
    t.expect_title("saved, then New")
    t.check_bytes("file saved before New", path, data)
    t.expect_parts("empty table")
    t.expect_enabled("buttons of the empty table")

    # Open with No, then the open dialog cancelled: the change stays.
    editor = t.open_editor("add", "Add on the empty table")
    name = t.user.type("Rail", t.in_field(0))
    t.user.press("Return", t.in_field(0))
    t.apply("add", name, *editor["values"][1:])
    t.editor_closed("Add")
    t.expect_title("changed again")
    t.user.press("ctrl+o", t.in_main())
    t.expect_box("unsaved question before Open", unsaved())
    t.answer("No", "no")
    t.file_dialog("open dialog", "open", cancel=True)
    t.check_title("open cancelled: change kept")
    t.expect_parts("row kept")

    # The empty table: Enter is Cancel, OK goes on.
    t.delete_with_key("delete Rail")
    t.expect_parts("table empty")
    t.expect_selected("no row selected")
    t.user.press("ctrl+n", t.in_main())
    t.expect_box("empty table question", unsaved())
    t.press_to_box("Enter closes the empty-table question", "Return")
    t.check_title("Enter is Cancel")
    t.user.press("ctrl+s", t.in_main())  # Save is disabled: nothing happens
    t.user.press("ctrl+n", t.in_main())
    t.expect_box("empty table question again", unsaved())
    t.checks.equal("Ctrl+S on the empty table opened nothing", "box " + t.c.window_title(t.view()["language"]),
                   t.read("dialogs"))
    t.answer("OK", "ok")
    t.exp.do("new")
    t.expect_title("OK: new document")
    t.stop()


@case("close")
def close(t):
    """Closing with unsaved changes: Cancel, and Yes with the save cancelled, keep the window."""
    t.start("C.UTF-8")
    t.english()
    t.change_example("change")
    unsaved = t.exp.ask("discard-question")["text"]
    t.s.drv_ok("close")
    t.expect_box("question on closing", unsaved)
    t.answer("Cancel", "cancel")
    ok, reply = t.s.drv("wait-window", timeout_ms=1000)
    t.checks.check("Cancel keeps the window", ok and t.s.app_running(), reply)
    t.check_title("still changed")
    t.s.drv_ok("close")
    t.expect_box("asked again", unsaved)
    t.answer("Yes, then cancel the save", "yes")
    t.file_dialog("save dialog on closing", "save", cancel=True)
    ok, reply = t.s.drv("wait-window", timeout_ms=1000)
    t.checks.check("cancelled save keeps the window", ok and t.s.app_running(), reply)
    t.stop(answer="no")


# --- saves that cannot be written -------------------------------------------------------


@case("write_failure")
def write_failure(t):
    """A folder standing at the target, and a folder that has gone: the old file stays."""
    a = folder(t, "fail-a")
    b = folder(t, "fail-b")
    away = t.s.files / "fail-b-away"
    write = lambda: t.c.text("write", t.view()["language"])
    t.start("C.UTF-8")
    t.english()

    # The dialog asks about replacing the file that is there; while it asks,
    # the file gives way to a folder.
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("first save", "save", path=a / "plan.tsv")
    t.saved("save", a / "plan.tsv")
    t.expect_title("saved")
    t.change_example("change")
    t.user.press("ctrl+s", t.in_main())
    title = t.exp.ask("file-dialog", "save")["title"]
    t.file_dialog("save again", "save", path=a / "plan.tsv")
    t.expect_box("replace question", None, owner=None, caption=title)
    (a / "plan.tsv").unlink()
    (a / "plan.tsv").mkdir()
    t.answer("replace answered Yes", "yes", remaining=None)
    t.expect_box("folder at the target: the failure follows", write())
    t.answer("write failure answered", "ok")
    t.checks.check("the folder stays", (a / "plan.tsv").is_dir(), "gone")
    t.check_no_tmp("no temporary file beside the folder", a, a / "plan.tsv")
    t.check_title("still changed")
    t.check_status("after failure")

    # A missing folder: the old file stays as it was.
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save elsewhere", "save", path=b / "plan.tsv")
    t.saved("save", b / "plan.tsv")
    t.expect_title("saved in b")
    old = (b / "plan.tsv").read_bytes()
    editor = t.open_editor("stock", "stock editor")
    t.set_field(1, "5")
    t.click_editor_button("apply")
    t.apply("stock", editor["values"][0], "5")
    t.editor_closed("kerf changed")
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save over b", "save", path=b / "plan.tsv")
    t.expect_box("replace question in b", None, owner=None, caption=title)
    b.rename(away)
    t.answer("replace answered Yes", "yes", remaining=None)
    t.expect_box("missing folder: the failure follows", write())
    t.answer("write failure answered", "ok")
    t.check_bytes("old file untouched", away / "plan.tsv", old)
    t.check_no_tmp("no temporary file", away, t.s.files)
    t.check_absent("no folder made", b)
    t.check_title("still changed")
    t.stop(answer="no")
