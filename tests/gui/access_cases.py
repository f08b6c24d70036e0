"""What a screen reader gets from the window: the painted texts as the
children of the client area's accessible object (role, name, value and
place on the screen, among the child controls), in each language, after an
edit and a save, after a language switch; the names of the two lists; and
the name and value changes a screen reader's hook is sent."""

from harness.case import case

GROUP = "access"

# Active Accessibility's roles (oleacc.h) and the names the driver gives
# the events.
ROLES = {"staticText": 0x29, "statusBar": 0x17}
CLIENT_ROLE = 0x0A


def expected_children(t):
    """The children as the rules give them for the window's client area now:
    a painted text with its child id, role, name, value and screen box, or
    a control by its id; and the names of the unnamed controls."""
    dpi, client_w, client_h, ox, oy, _ = t.painted()
    facts = t.exp.ask("accessible", client_w, client_h, dpi).result
    children = []
    for index, child in enumerate(facts["children"]):
        if "control" in child:
            children.append({"control": child["control"]})
            continue
        left, top, right, bottom = child["rect"]
        children.append({"id": index + 1, "role": ROLES[child["role"]], "name": child["name"],
                         "value": child["value"] or None, "location": [ox + left, oy + top, right - left,
                                                                        bottom - top]})
    return children, facts["controlNames"]


def read_children(t):
    """The client area's object as the driver reads it through Active
    Accessibility from another process: (the object, its children)."""
    import json
    ok, reply = t.s.drv("accessible")
    if not ok:
        return None, reply
    got = json.loads(reply)
    return got, got["children"]


def check_texts(t, name):
    """The client area's children are the painted texts and the controls,
    as the rules place and word them; the lists' client objects carry the
    names of the captions beside them."""
    want, names = expected_children(t)
    got, children = read_children(t)
    if got is None:
        return t.checks.check(name + ": the client area's object", False, children)
    t.checks.equal(name + ": the object is a client area with %d children" % len(want),
                   [CLIENT_ROLE, len(want)], [got["role"], got["childCount"]])
    seen = []
    for child in children:
        if "control" in child:
            seen.append({"control": child["control"]})
        else:
            seen.append({key: child.get(key) for key in ("id", "role", "name", "value", "location")})
    t.checks.equal(name + ": texts and controls in reading order", want, seen)
    # The lists are named by their window text, which Wine's client object
    # reads; the language box only by the annotation, which Wine does not
    # keep (its client object reads the box's selected item).
    for child in children:
        control = child.get("control")
        if control in (t.parts_list, t.result_list):
            t.checks.equal("%s: list %d is named" % (name, control), names[str(control)],
                           child.get("client", {}).get("name"))


def watch(t, name, action, argument, operation):
    """Runs a driver action (a posted command or the language box) under a
    screen reader's hook and checks the events against the rules: a name
    change for each text whose name changed, a value change for each whose
    value did, and nothing for the others."""
    import json
    before, _ = expected_children(t)
    t.exp.do(*operation)
    after, _ = expected_children(t)
    wanted = set()
    for old, new in zip(before, after):
        if "id" not in new:
            continue
        if old.get("name") != new["name"]:
            wanted.add(("name", new["id"]))
        if old.get("value") != new["value"]:
            wanted.add(("value", new["id"]))
    ids = sorted({child for _, child in wanted})
    ok, reply = t.s.drv("watch-events", action, argument, "--children", ",".join(str(i) for i in ids),
                        timeout_ms=20000)
    if not t.checks.check(name + ": the hook ran", ok, reply):
        return
    got = json.loads(reply)
    seen = {(event["event"], event["child"]) for event in got["events"]}
    t.checks.check(name + ": an event came for every changed text", got["complete"],
                   "missing %s" % sorted(wanted - seen))
    t.checks.equal(name + ": the events name exactly the changes", sorted(wanted), sorted(seen))
    status = [child["id"] for child in after if child.get("role") == ROLES["statusBar"]]
    t.checks.check(name + ": the status line's change is among them", status and ("name", status[0]) in seen,
                   "status child %s, events %s" % (status, sorted(seen)))


def texts_in_every_language(t, locale):
    t.start(locale)
    check_texts(t, "at start")
    for language in ("kazakh", "english", "russian"):
        if t.select_language(language, "switch to %s" % language):
            check_texts(t, language)
    t.stop()


@case("texts_96")
def texts_96(t):
    """The example in Russian, then Kazakh, English and Russian again."""
    texts_in_every_language(t, "ru_RU.UTF-8")


@case("texts_144", dpi=144)
def texts_144(t):
    """At 144 DPI the boxes scale with the window's scale."""
    texts_in_every_language(t, "kk_KZ.UTF-8")


@case("changes")
def changes(t):
    """An edit and a save change the status and the totals that are read; a
    language switch and New are announced to a screen reader's hook."""
    t.start("C.UTF-8")
    t.english()
    check_texts(t, "English")
    t.change_example("edit")
    check_texts(t, "after the edit")

    path = t.s.files / "plan.tsv"
    t.user.press("ctrl+s", t.in_main())
    t.file_dialog("save", "save", path=path)
    t.saved("save", path)
    t.expect_title("saved")
    check_texts(t, "after the save")

    watch(t, "to Russian", "language", t.c.language["russian"], ("language", t.c.language["russian"]))
    t.expect_title("Russian")
    check_texts(t, "Russian")

    watch(t, "New", "command", t.command("new"), ("new",))
    t.expect_title("New")
    check_texts(t, "New")
    t.stop()
