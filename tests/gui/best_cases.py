"""The plan with the fewest bars in the window: the note that says unasked
when fewer bars will do, the switch by Ctrl+B, by the system menu and by a
click on the note, the cut list, its bars, the cards and the CSV of the plan
shown (the planner's own --best gives the same), the hint that states what
is proven, the choice kept across a language switch and an edit, quick
edits while the search runs, closing while it runs, and every text of the
switch at the smallest window size at 96 and 144 DPI in each language.

The search runs on a thread of its own, so the window shows its answer a
moment after a change: every check here waits for what the window shows."""

import time

from harness import screen
from harness.case import background_of, case, list_text
from harness.checks import StepFailure
from harness.session import POLL_SECONDS, REACTION_MS

GROUP = "best"

# Twelve pieces of three lengths on 6000 mm with a kerf of 3: first fit
# cuts 5 bars, where 4 bars of one piece of each length will do.
TWELVE_TSV = "6000\t3\nСтойка\t2490\t4\nРигель\t1990\t4\nРаскос\t1490\t4\n".encode()


def slow_document(seed=27):
    """A document whose search takes the engine most of its step budget
    (about a second): up to 1000 pieces of 1000 to 60000 mm on stock of
    100000, drawn by a fixed generator. With seed 27 the search finds a
    plan one bar below first fit's that it cannot prove, the bound lying
    one bar below that."""
    state = seed

    def draw(low, high):
        nonlocal state
        state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return low + (state >> 33) % (high - low + 1)

    lengths, total = {}, 0
    while total < 1000 and len(lengths) < 300:
        length = draw(1000, 60000)
        if length in lengths:
            continue
        count = min(draw(1, 6), 1000 - total)
        lengths[length] = count
        total += count
    rows = "".join("Part %d\t%d\t%d\n" % (i + 1, length, count) for i, (length, count) in enumerate(lengths.items()))
    return ("100000\t0\n" + rows).encode()


# --- what the cut list and the painted texts show ---------------------------------


def file_of(t, name, data):
    path = t.s.files / name
    path.write_bytes(data)
    return path


def open_at_start(t, locale, name, data):
    """The program started with a file on its command line; the file's path."""
    path = file_of(t, name, data)
    t.start(locale, file=path)
    t.exp.open(path, data)
    t.checks.require("the file opens", t.expect_title("%s in the title" % name))
    return path


def expect_plan(t, name):
    """The cut list shows the plan the rules show once the search has
    answered; the answer comes a moment after the change, so this waits."""
    view = t.view()
    want = list_text(view["bars"], view["resultHeaders"])
    deadline = time.monotonic() + REACTION_MS / 1000
    while True:
        got = t.read("list-cells", t.result_list)
        if got == want or time.monotonic() > deadline:
            break
        time.sleep(POLL_SECONDS)
    return t.checks.equal(name + ": the cut list", want, got)


def text_width(t, item):
    """A painted text's width in device pixels, in the program's font, as
    this session's Wine draws it."""
    return int(t.s.drv_ok("text-width", t.c.font_index(item["font"]), t.ui_dpi(), item["text"]))


def painted_text(items, text):
    for item in items:
        if item["kind"] == "text" and item["text"] == text:
            return item
    raise StepFailure("the rules paint no text %r" % text)


def fits(t, name, item, width=None):
    """The text is not cut off in its box."""
    width = text_width(t, item) if width is None else width
    left, _, right, _ = item["rect"]
    return t.checks.check("%s fits its box (%d of %d px)" % (name, width, right - left), width <= right - left,
                          "[%s] needs %d px, its box has %d" % (item["text"], width, right - left))


def text_probes(t, name, items, item, origin, others):
    """Probes that a screenshot shows the text where the rules paint it:
    ink of its colour over its extent, ink still at its far end, and
    nothing beyond that end in its box, so that a shorter or a longer text
    in its place is told apart. others: colours the ink is told apart
    from."""
    ox, oy = origin
    left, top, right, bottom = item["rect"]
    width = min(text_width(t, item), right - left)
    ink = t.c.colour_name(item["colour"])
    candidates = {name_: t.c.palette[name_] for name_ in others}
    candidates[ink] = tuple(item["colour"])
    background = background_of(items, item)
    strip = max(4, 8 * t.ui_dpi() // 96)
    if item["align"] == "right":
        x0, x1 = right - width, right
        end, rest = (x0, x0 + strip), (left + 2, x0 - 3)
    else:
        x0, x1 = left, left + width
        end, rest = (x1 - strip, x1), (x1 + 3, right - 2)
    at = lambda a, b: (ox + a, oy + top, ox + b, oy + bottom)
    probes = [screen.TextInk("%s: [%s] in %s" % (name, item["text"], ink), at(x0, x1), background, ink, candidates),
              screen.TextInk("%s: it reaches its end" % name, at(*end), background, ink, candidates)]
    if rest[1] > rest[0]:
        probes.append(screen.Blank("%s: nothing beyond its end" % name, (ox + rest[0], oy + top + 2, ox + rest[1],
                                                                        oy + bottom - 2), background))
    return probes


def expect_plan_texts(t, name):
    """The header's hint and the cut list's caption (the note, or the usage
    hint when there is none) on screen as the rules paint them; the texts
    of the plan switch also fit their boxes."""
    _, _, _, ox, oy, paint = t.painted()
    view = t.view()
    items = paint["items"]
    hint = painted_text(items, view["hint"])
    caption = painted_text(items, view["note"] or t.c.text("usage", view["language"]))
    if view["showsBest"]:
        fits(t, name + ": the hint", hint)
    if view["note"]:
        fits(t, name + ": the note", caption)
    probes = text_probes(t, name + ": hint", items, hint, (ox, oy), ("white",))
    probes += text_probes(t, name + ": caption", items, caption, (ox, oy), ("accentGreen", "mutedInk"))
    t.look("texts-" + name.replace(" ", "-").replace(":", ""), probes)


def nothing_below_the_plan(t, name):
    """The row below the cut list's last bar is empty: a plan of fewer bars
    leaves nothing of the longer one behind."""
    rows = len(t.view()["bars"])
    cells, client = t.cell_rects(t.result_list, [(rows - 1, 1)])
    left, top, right, bottom = cells[0]
    box = (left + 2, bottom + 2, right - 2, min(bottom + (bottom - top), client[3]) - 2)
    if box[3] <= box[1]:
        raise StepFailure("%s: no room below the last bar" % name)
    t.look("below-" + name.replace(" ", "-"), [screen.Blank(name + ": nothing below the last bar", box,
                                                            t.c.palette["white"])])


# --- the three ways to switch -------------------------------------------------------


def switch_by_key(t):
    t.user.press("ctrl+b", t.in_main())
    t.exp.do("fewest")


def switch_by_menu(t, name):
    """Alt+Space opens the system menu; its last item is the plan switch."""
    t.user.press("alt+space", t.in_main())
    t.checks.require(name + ": the system menu opens", t.s.drv("wait-menu", timeout_ms=REACTION_MS)[0])
    # The first item is highlighted as the menu opens; Up wraps to the last.
    t.user.xdo("key", "Up")
    t.user.xdo("key", "Return")
    t.checks.require(name + ": the menu closes", t.s.drv("wait-no-menu", timeout_ms=REACTION_MS)[0])
    t.exp.do("fewest")


def switch_by_click(t, name):
    """A click on the note's text (right-aligned in its box)."""
    _, _, _, ox, oy, paint = t.painted()
    view = t.view()
    if not view["note"]:
        raise StepFailure("%s: no note to click" % name)
    item = painted_text(paint["items"], view["note"])
    left, top, right, bottom = item["rect"]
    width = min(text_width(t, item), right - left)
    t.user.click_in((ox + right - width + 2, oy + top + 4, ox + right - 2, oy + bottom - 4))
    t.exp.do("fewest")


# --- the planner's own answer -------------------------------------------------------


def planner_csv(t, name, path, language, best):
    """The CSV that kelmocut.exe of the same build writes for the file, with
    --best or without, captions in a language (ru, kk, en)."""
    out = t.s.files / ("%s.csv" % name)
    exe = t.s.tools.driver.parent / "kelmocut.exe"
    args = ["wine", str(exe), "--lang", language, "--csv", t.winpath(out)] + (["--best"] if best else [])
    code, _ = t.s.run_native(args + [t.winpath(path)], 120)
    t.checks.require("kelmocut.exe %s ends with 0" % " ".join(args[2:]), code == 0, "exit code %s" % code)
    return out.read_bytes()


def export_shown(t, name, path):
    """Ctrl+E through the dialog; the bytes written, checked against the rules'."""
    t.user.press("ctrl+e", t.in_main())
    t.file_dialog(name, "export", path=path)
    data = t.saved("export", path)
    t.check_bytes(name + ": the exported CSV", path, data)
    return data


def card_values(t):
    """The four values the cards show, as the rules paint them: the texts
    of the value font (or the strong one, for long values) highest up."""
    _, _, _, _, _, paint = t.painted()
    texts = [item for item in paint["items"] if item["kind"] == "text" and item["font"] in ("value", "strong")]
    return [item["text"] for item in sorted(texts, key=lambda item: item["rect"][1])[:4]]


# --- the cases ---------------------------------------------------------------------------


@case("twelve")
def twelve(t):
    """First fit cuts 5 bars where 4 will do: the note says so unasked, and
    each way to switch shows the fewest-bars plan and goes back. What the
    window shows and exports is what kelmocut.exe --best gives; the document
    stays as it was, title and all."""
    path = open_at_start(t, "ru_RU.UTF-8", "twelve.tsv", TWELVE_TSV)
    view = t.view()
    t.checks.equal("first fit 5 bars, the best plan 4", [5, 4], [view["firstFitBars"], view["bestBars"]])
    title = view["title"]
    expect_plan(t, "at start, first fit")
    expect_plan_texts(t, "the notice")

    switch_by_key(t)
    expect_plan(t, "Ctrl+B")
    expect_plan_texts(t, "Ctrl+B")
    nothing_below_the_plan(t, "Ctrl+B")
    t.check_window_look("fewest-96")
    t.checks.equal("Ctrl+B leaves the title as it was", title, t.read("title"))

    best_csv = planner_csv(t, "planner-best", path, "ru", best=True)
    exported = export_shown(t, "Ctrl+B", t.s.files / "best.csv")
    t.checks.equal("the exported CSV is kelmocut.exe --best's", best_csv, exported)
    totals = best_csv.decode("utf-8-sig").rstrip("\r\n").split("\r\n")[-1]
    t.checks.equal("the cards show --best's totals", totals.replace('"', "").split(";"),
                   [v.replace("\u00a0", "").replace(" ", "") for v in card_values(t)])

    switch_by_key(t)
    expect_plan(t, "Ctrl+B again")
    expect_plan_texts(t, "Ctrl+B again")
    first_fit_csv = planner_csv(t, "planner-first-fit", path, "ru", best=False)
    t.checks.equal("back on first fit, Export writes kelmocut.exe's first-fit CSV", first_fit_csv,
                   export_shown(t, "first fit again", t.s.files / "first-fit.csv"))

    switch_by_menu(t, "the system menu")
    expect_plan(t, "the system menu")
    expect_plan_texts(t, "the system menu")
    switch_by_menu(t, "the system menu again")
    expect_plan(t, "the system menu again")

    switch_by_click(t, "a click on the notice")
    expect_plan(t, "a click on the notice")
    expect_plan_texts(t, "a click on the notice")
    switch_by_click(t, "a click on the note")
    expect_plan(t, "a click on the note")
    expect_plan_texts(t, "a click on the note")

    t.checks.equal("the title is unchanged after six switches", title, t.read("title"))
    t.stop()  # no question: the document was never changed


@case("example")
def example(t):
    """The example's first-fit plan is already best: the window shows it
    as it always has, also once the search has answered (the fewest-bars
    hint, which says so, is shown first to know that it has)."""
    t.start("ru_RU.UTF-8")
    t.expect_view("")
    switch_by_key(t)
    expect_plan(t, "Ctrl+B")
    expect_plan_texts(t, "the example's fewest bars")
    t.checks.check("no plan has fewer bars than the example's", t.view()["bestBars"] == t.view()["firstFitBars"])
    switch_by_key(t)
    expect_plan_texts(t, "no notice for the example")
    t.check_window_look("example-after-search-96")
    if t.select_language("english", "English"):
        expect_plan_texts(t, "no notice in English")
        t.expect_view("English")
    t.stop()


@case("language_and_edit")
def language_and_edit(t):
    """The choice holds through a language switch and an edit: the new
    document's fewest-bars plan is shown once its search has answered."""
    open_at_start(t, "kk_KZ.UTF-8", "twelve.tsv", TWELVE_TSV)
    switch_by_key(t)
    expect_plan(t, "Ctrl+B")
    expect_plan_texts(t, "Ctrl+B in Kazakh")
    if t.english():
        expect_plan(t, "in English")
        expect_plan_texts(t, "in English")
    t.delete_with_key("delete the third part", row=2)
    t.expect_title("the change shows in the title")
    expect_plan(t, "after the edit")
    expect_plan_texts(t, "after the edit")
    t.checks.check("the edited document's plan is the fewest-bars one", t.view()["showsBest"])
    t.stop(answer="no")


@case("quick_edits")
def quick_edits(t):
    """Ten stock lengths applied quickly one after another, while the
    searches of the earlier ones still run: the cut list ends with the
    fewest-bars plan of the last document, never a stale one."""
    open_at_start(t, "C.UTF-8", "slow.tsv", slow_document())
    t.english()
    switch_by_key(t)
    expect_plan(t, "Ctrl+B")
    kerf = t.view()["kerf"]
    for n in range(10):
        stock = str(100000 - 37 * (n + 1))
        t.open_editor("stock", "edit %d" % (n + 1))
        t.set_field(0, stock)
        t.click_editor_button("apply")
        t.apply("stock", stock, kerf)
        t.editor_closed("edit %d applied" % (n + 1))
    t.expect_title("the changes show in the title")
    expect_plan(t, "after ten quick edits")
    expect_plan_texts(t, "after ten quick edits")
    t.stop(answer="no")


@case("close_searching")
def close_searching(t):
    """Closing while a search runs ends the program at once and cleanly:
    the search of the file opened at start is still running when the window
    is closed."""
    open_at_start(t, "C.UTF-8", "slow.tsv", slow_document())
    began = time.monotonic()
    t.stop()
    t.checks.note("the program ended %.2f s after it was asked to close" % (time.monotonic() - began))


def smallest_window(t, name):
    """The window at its minimum tracking size; every text of the plan
    switch fits its box there, in each language, in either mode."""
    open_at_start(t, "ru_RU.UTF-8", "twelve.tsv", TWELVE_TSV)
    width, height = t.screen_facts()["minimumTrackSize"]
    t.s.drv_ok("resize", width, height)
    for language in ("russian", "kazakh", "english"):
        if language != "russian":
            t.select_language(language, "%s: %s" % (name, language))
        label = "%s, %s" % (name, language)
        expect_plan_texts(t, label + ", first fit")
        switch_by_key(t)
        expect_plan(t, label + ", fewest bars")
        expect_plan_texts(t, label + ", fewest bars")
        # The texts not shown for this document: a plan and a bound of
        # four digits, and the search under way.
        _, _, _, _, _, paint = t.painted()
        view = t.view()
        texts = t.exp.ask("plan-texts", 1000).result
        note_box = painted_text(paint["items"], view["note"])
        hint_box = painted_text(paint["items"], view["hint"])
        for key, box in (("notice", note_box), ("fewest", note_box), ("searching", note_box),
                         ("proven", hint_box), ("bound", hint_box)):
            fits(t, "%s: %s [%s]" % (label, key, texts[key]), dict(box, text=texts[key]))
        switch_by_key(t)
        expect_plan(t, label + ", first fit again")
    t.stop()


@case("smallest_96")
def smallest_96(t):
    smallest_window(t, "96 DPI")


@case("smallest_144", dpi=144)
def smallest_144(t):
    smallest_window(t, "144 DPI")
