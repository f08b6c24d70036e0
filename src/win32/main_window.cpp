#include "main_window.hpp"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "command_dispatch.hpp"
#include "access_keys.hpp"
#include "button_tips.hpp"
#include "cell_tips.hpp"
#include "command_ids.hpp"
#include "controls.hpp"
#include "current_document.hpp"
#include "flag_guard.hpp"
#include "focus_rules.hpp"
#include "list_paint.hpp"
#include "list_view.hpp"
#include "main_window_accessible.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "paint_plan.hpp"
#include "plan_choice.hpp"
#include "shortcuts.hpp"
#include "startup_rules.hpp"
#include "table_views.hpp"
#include "title_status.hpp"
#include "ui_language.hpp"
#include "window_colours.hpp"

namespace kelmocut::window {

namespace {

HWND control(int id) { return GetDlgItem(globals().mainWindow, id); }

void createFonts() {
    WindowGlobals& g = globals();
    for (std::size_t i = 0; i < fontSpecs.size(); ++i) {
        const FontSpec& spec = fontSpecs[i];
        g.fonts[i].reset(CreateFontW(fontHeight(spec, g.uiDpi), 0, 0, 0, spec.weight, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, wide(spec.face)));
        if (!g.fonts[i]) throw std::runtime_error("a font could not be created");
    }
}

void createRowHeightImages() {
    WindowGlobals& g = globals();
    g.rowHeightImages.reset(ImageList_Create(1, toDevice(listRowHeightLogical, g.uiDpi), ILC_COLOR32, 1, 1));
    if (!g.rowHeightImages) throw std::runtime_error("the row-height image list could not be created");
}

// The list view's own window procedure, which both lists' subclass hands
// every message on to (both are of the one class).
WNDPROC& listViewProcedure() {
    static WNDPROC procedure = nullptr;
    return procedure;
}

// A list refilled with fewer rows than it had: its next erase is done, once,
// so that the rows that are no longer there do not stay on the screen.
bool& eraseOnce(HWND list) {
    static bool parts = false, result = false;
    return list == globals().partsList ? parts : result;
}

// The lists paint their whole client area through a bitmap of their own
// (LVS_EX_DOUBLEBUFFER) once they have rows, so erasing it on the screen
// first would only show an empty list for a moment while the window is
// resized: the erase is called done without doing it. Only after a refill
// with fewer rows is it left to the list (0), which then fills its
// background, below the last row too.
//
// The pointer's moves and clicks go to the cells' tooltip, as a tooltip's
// own subclass would send them; a move onto another cell first takes the
// last cell's tip away, so that the tooltip asks for its text again.
//
// The subclass is the classic kind (the window procedure replaced), not
// SetWindowSubclass: that one looks its chain up in a window property on
// every message, which under Wine is a round trip to the server, and made
// filling a list of 1000 rows take a second.
LRESULT CALLBACK listSubclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0) {
        return std::exchange(eraseOnce(list), false) ? 0 : 1;
    }
    relayPointerToCellTip(list, message, wParam, lParam);
    return CallWindowProcW(listViewProcedure(), list, message, wParam, lParam);
}

void prepareListView(HWND list) {
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listSubclass)));
    if (previous == nullptr) throw std::runtime_error("a list could not be prepared");
    listViewProcedure() = previous;
    shell::list_view::setExtendedStyle(list, listViewExtendedStyle);
    shell::list_view::setSmallImages(list, globals().rowHeightImages.get());
    SendMessageW(shell::list_view::header(list), WM_SETFONT, reinterpret_cast<WPARAM>(font(FontRole::strong)), TRUE);
}

// The window's items of the system menu (Alt+Space), below the system's
// own items after a separator: Print, then the fewest-bars item last, both
// in the current language, the latter checked while the fewest bars are
// chosen. They are made and set as the menu opens: the window's own copy
// of the system menu is not made at start-up, where it would cost time for
// a menu that may never open.
void prepareSystemMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) return;
    if (GetMenuState(menu, fewestBarsMenuItem, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, printMenuItem, L"");
        AppendMenuW(menu, MF_STRING, fewestBarsMenuItem, L"");
    }
    const std::u16string print = printMenuText();
    ModifyMenuW(menu, printMenuItem, MF_BYCOMMAND | MF_STRING, printMenuItem, wide(print));
    const std::u16string fewest = fewestBarsMenuText();
    const UINT check = planChoice().fewestBars ? MF_CHECKED : MF_UNCHECKED;
    ModifyMenuW(menu, fewestBarsMenuItem, MF_BYCOMMAND | MF_STRING | check, fewestBarsMenuItem, wide(fewest));
}

void fillLanguageBox(HWND box) {
    for (const std::u16string_view item : languageBoxItems) {
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item)));
    }
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(currentLanguage()), 0);
}

// The creation sequence: fonts, controls in Tab order, the row-height image
// list before the lists, then the example document of the current language.
// Any failure makes WM_CREATE, and so the window's creation, fail.
void createWindowContents(HWND window) {
    WindowGlobals& g = globals();
    g.mainWindow = window;
    createFonts();
    for (const ControlSpec& spec : childControls) {
        if (spec.id == partsListId) createRowHeightImages();
        HWND child = createControl(window, spec, DeviceBox{0, 0, 1, 1});
        if (spec.id == languageBoxId) {
            g.languageBox = child;
            fillLanguageBox(child);
        } else if (spec.id == partsListId || spec.id == resultListId) {
            prepareListView(child);
            (spec.id == partsListId ? g.partsList : g.resultList) = child;
        }
    }
    createCellTips(window);
    createButtonTips(window);
    setRefreshHook(refreshViews);
    replaceDocument(currentRecord().sampleDocument, u"", true);
}

// With the list's redraw off, as for the widths: the columns are made again
// while the list still holds the last document's rows (it is refilled
// afterwards), and a column taken away or added while it draws has it
// invalidate every row.
void setColumns(HWND list, const std::vector<std::u16string>& headers) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    shell::list_view::removeAllColumns(list);
    const int width = toDevice(initialColumnWidthLogical, globals().uiDpi);
    for (std::size_t i = 0; i < headers.size(); ++i) shell::list_view::insertColumn(list, i, headers[i], width);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// The cells the cut list was last filled with.
std::vector<std::vector<std::u16string>>& resultCells() {
    static std::vector<std::vector<std::u16string>> cells;
    return cells;
}

void fillList(HWND list, const std::vector<std::vector<std::u16string>>& rows) {
    if (list == globals().resultList) resultCells() = rows;
    const auto before = static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    if (rows.size() < before) eraseOnce(list) = true;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    shell::list_view::removeAllItems(list);
    shell::list_view::reserveItems(list, rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t j = 0; j < rows[r].size(); ++j) {
            if (j == 0) {
                shell::list_view::insertItem(list, r, rows[r][j]);
            } else {
                shell::list_view::setItemText(list, r, j, rows[r][j]);
            }
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The list's client width, which its scroll bars take from.
int clientRight(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    return client.right;
}

// How the column widths are set: while the list draws, or, after a refill,
// with its redraw off and one repaint afterwards. A width set while the list
// draws has it invalidate its rows one by one, which under Wine cost 60 ms
// for a list of 1000 rows; a refill is followed by a repaint of the whole
// window anyway. While the window is resized the lists keep drawing, so
// that they never miss a paint of the area a drag uncovers.
enum class WidthChange { drawing, afterRefill };

void setColumnWidths(HWND list, std::span<const std::int32_t> weights, int right, WidthChange change) {
    const std::vector<std::int32_t> widths = columnWidths(right, weights, globals().uiDpi);
    const bool quiet = change == WidthChange::afterRefill;
    if (quiet) SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (std::size_t i = 0; i < widths.size(); ++i) shell::list_view::setColumnWidth(list, i, widths[i]);
    if (quiet) {
        // Turning the redraw on again brings the scroll bars up to date.
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, FALSE);
    }
}

// The columns fill the list's width. New widths can make a scroll bar come
// or go, and so change the width they were made for: they are made again
// until the width holds (twice is enough for one bar to settle each way).
void fitColumns(HWND list, std::span<const std::int32_t> weights, WidthChange change) {
    int right = clientRight(list);
    for (int pass = 0; pass < 3; ++pass) {
        setColumnWidths(list, weights, right, change);
        const int now = clientRight(list);
        if (now == right) return;
        right = now;
    }
}

// The cut list's cells for the plan shown.
std::vector<std::vector<std::u16string>> shownCells() {
    return resultListCells(shownReport().barRows, documentState().currentDocument.stockText, currentLanguage());
}

// The list that has the keyboard shows a focused row, and the key tip of
// that row's cut cell; the tip goes when the focus leaves the lists.
void showKeyboardRow() {
    const WindowGlobals& g = globals();
    HWND focus = GetFocus();
    if (focus != g.partsList && focus != g.resultList) {
        hideKeyTip();
        return;
    }
    const auto rows = static_cast<std::size_t>(SendMessageW(focus, LVM_GETITEMCOUNT, 0, 0));
    if (const std::optional<std::size_t> row =
            rowToFocus(rows, shell::list_view::focusedIndex(focus), shell::list_view::selectedIndex(focus))) {
        shell::list_view::focusItem(focus, *row);
    }
    showKeyTip(focus);
}

void followKeyboard(const NMHDR& header) {
    switch (header.code) {
        case static_cast<UINT>(NM_SETFOCUS):
        case static_cast<UINT>(LVN_ENDSCROLL):
            showKeyboardRow();
            break;
        case static_cast<UINT>(NM_KILLFOCUS):
            hideKeyTip();
            break;
        case static_cast<UINT>(LVN_ITEMCHANGED): {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uChanged & LVIF_STATE) != 0 && ((change.uNewState ^ change.uOldState) & LVIS_FOCUSED) != 0) {
                showKeyTip(header.hwndFrom);
            }
            break;
        }
        default:
            break;
    }
}

LRESULT handleNotify(HWND window, UINT message, WPARAM wParam, NMHDR& header) {
    WindowGlobals& g = globals();
    if (answerCellTip(header) || answerButtonTip(header)) return 0;
    const bool fromList = header.hwndFrom == g.partsList || header.hwndFrom == g.resultList;
    if (fromList) repaintRowCues(header);
    if (header.code == static_cast<UINT>(NM_CUSTOMDRAW) && fromList) {
        return customDrawList(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    }
    if (!g.refreshing && fromList) followKeyboard(header);
    if (!g.refreshing && header.hwndFrom == g.partsList) {
        if (header.code == static_cast<UINT>(LVN_ITEMCHANGED)) {
            updateCommandStates();
        } else if (header.code == static_cast<UINT>(NM_DBLCLK) &&
                   reinterpret_cast<NMITEMACTIVATE&>(header).iItem >= 0) {
            // Posted, so that the list view finishes its own handling of the
            // double click before the row editor opens.
            PostMessageW(g.mainWindow, WM_COMMAND, MAKEWPARAM(editRowCommand, 0), 0);
        }
    }
    return DefWindowProcW(window, message, wParam, reinterpret_cast<LPARAM>(&header));
}

// Whether a point of the client area (device pixels) lies on the text of the
// cut list's note: the text is right-aligned in its box, so the part of the
// box left of it is not the note.
bool onNote(POINT point) {
    const WindowGlobals& g = globals();
    const std::optional<std::u16string> note = planNote(planChoice(), documentState());
    if (!note) return false;
    const DeviceRect box = toDeviceRect(captionNoteBox(g.layout.clientWidth, g.layout.resultTop), g.uiDpi);
    const shell::WindowDC dc(g.mainWindow);
    if (dc.get() == nullptr) return false;
    const shell::SelectedObject selected(dc.get(), font(FontRole::small));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), wide(*note), static_cast<int>(note->size()), &extent);
    const LONG left = std::max<LONG>(box.left, box.right - extent.cx);
    return point.x >= left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

POINT clientPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

bool pointerOnNote() {
    POINT point{};
    return GetCursorPos(&point) != FALSE && ScreenToClient(globals().mainWindow, &point) != FALSE && onNote(point);
}

// The worker's answer, when it is for the document shown. It changes the
// cut list only while the fewest bars are chosen; with first fit it can
// only bring the note.
void takeBestPlanAnswer() {
    WindowGlobals& g = globals();
    if (g.searchWorker == nullptr) return;
    const std::optional<BestSearchAnswer> answer = g.searchWorker->take();
    if (!answer || !acceptAnswer(planChoice(), *answer)) return;
    if (planChoice().fewestBars) {
        showPlan();
    } else {
        InvalidateRect(g.mainWindow, nullptr, FALSE);
    }
}

bool isMainWindowOrChild(HWND focus) {
    return focus != nullptr && (focus == globals().mainWindow || GetParent(focus) == globals().mainWindow);
}

// Deactivation remembers the focused control; activation gives it back, or
// the focus goes to the parts list. A minimised window takes no focus.
void handleActivation(WPARAM wParam) {
    WindowGlobals& g = globals();
    if (LOWORD(wParam) == WA_INACTIVE) {
        g.focusBeforeDeactivation = GetFocus();
        return;
    }
    if (HIWORD(wParam) != 0 || g.partsList == nullptr) return;
    HWND remembered = g.focusBeforeDeactivation;
    const int id = mainControlId(remembered);
    const bool canFocus = id != 0 && IsWindowEnabled(remembered) != FALSE && IsWindowVisible(remembered) != FALSE;
    SetFocus(control(focusOnActivation(id, canFocus)));
}

// The window's picture is drawn into a bitmap and copied to the screen in
// one go, so that a resize never shows a half-painted or erased client
// area. Without the memory to do so it is drawn straight on the screen.
void paintBuffered(HWND window, HDC screen, const RECT& dirty, const std::vector<PaintItem>& plan) {
    RECT client{};
    GetClientRect(window, &client);
    shell::ScopedMemoryDC memory(CreateCompatibleDC(screen));
    shell::ScopedBitmap bitmap(memory ? CreateCompatibleBitmap(screen, client.right, client.bottom) : nullptr);
    if (!bitmap) {
        paintWindow(screen, plan);
        return;
    }
    const shell::SelectedObject selected(memory.get(), bitmap.get());
    paintWindow(memory.get(), plan);
    BitBlt(screen, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, memory.get(), dirty.left,
           dirty.top, SRCCOPY);
}

// Runs at the end of a command's handling, also when it failed; not for a
// control's notification that is no command.
struct SettleFocusAtEnd {
    explicit SettleFocusAtEnd(bool settles = true) : active(settles) {}
    SettleFocusAtEnd(const SettleFocusAtEnd&) = delete;
    SettleFocusAtEnd& operator=(const SettleFocusAtEnd&) = delete;
    ~SettleFocusAtEnd() {
        if (active) settleFocus();
    }
    bool active;
};

LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowGlobals& g = globals();
    switch (message) {
        case WM_CREATE:
            createWindowContents(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED && g.resultList != nullptr) placeControls(false);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            // A failure while painting is not shown: a message box would
            // repaint the window behind it, fail again and open another.
            // The plan drawn is also the one screen readers are told of.
            std::vector<PaintItem> plan;
            try {
                if (g.resultList != nullptr) {
                    plan = windowPaintPlan(paintInputs());
                    paintBuffered(window, dc, paint.rcPaint, plan);
                }
            } catch (...) {}
            EndPaint(window, &paint);
            if (!plan.empty()) announceAccessibleChanges(plan);
            return 0;
        }
        case WM_GETOBJECT:
            return answerAccessibleObject(window, wParam, lParam);
        case WM_CTLCOLORBTN:
            // The owner-drawn buttons paint their whole face themselves: no
            // brush, so that they are never erased to a blank face first.
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        case WM_CLOSE: {
            const SettleFocusAtEnd settle;
            if (commands::confirmDiscard()) DestroyWindow(window);
            return 0;
        }
        case WM_ACTIVATE:
            handleActivation(wParam);
            return 0;
        case WM_QUERYENDSESSION:
            // A logoff or shutdown must not drop unsaved changes silently:
            // it asks as closing does, and declining keeps the session.
            return commands::confirmDiscard() ? TRUE : FALSE;
        case WM_ERASEBKGND:
            return 1;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            followSystemColours();
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_GETMINMAXINFO: {
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            const DeviceSize minimum =
                minimumTrackSize(g.uiDpi, DeviceRect{work.left, work.top, work.right, work.bottom});
            auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
            info.ptMinTrackSize.x = minimum.width;
            info.ptMinTrackSize.y = minimum.height;
            return 0;
        }
        case WM_DRAWITEM:
            try {
                drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            } catch (...) {}
            return TRUE;
        case WM_NOTIFY:
            return handleNotify(window, message, wParam, *reinterpret_cast<NMHDR*>(lParam));
        case WM_COMMAND: {
            const SettleFocusAtEnd settle(isCommand(lParam != 0, LOWORD(wParam), HIWORD(wParam)));
            commands::dispatchCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        case WM_INITMENUPOPUP:
            if (HIWORD(lParam) != 0) prepareSystemMenu(window);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SYSCOMMAND:
            if (const std::optional<int> command = systemMenuCommand(wParam)) {
                const SettleFocusAtEnd settle;
                commands::dispatchCommand(*command, 0);
                return 0;
            }
            return DefWindowProcW(window, message, wParam, lParam);
        case bestPlanReadyMessage:
            takeBestPlanAnswer();
            return 0;
        // A click on the note switches the plan, as a link does: the button
        // goes down and comes up on it.
        case WM_LBUTTONDOWN:
            g.notePressed = g.resultList != nullptr && onNote(clientPoint(lParam));
            return 0;
        case WM_LBUTTONUP:
            if (std::exchange(g.notePressed, false) && onNote(clientPoint(lParam))) {
                const SettleFocusAtEnd settle;
                commands::dispatchCommand(fewestBarsCommand, 0);
            }
            return 0;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT && g.resultList != nullptr &&
                pointerOnNote()) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

WindowGlobals& globals() {
    static WindowGlobals state;
    return state;
}

HFONT font(FontRole role) { return globals().fonts[static_cast<std::size_t>(role)].get(); }

void releaseResources() {
    WindowGlobals& g = globals();
    g.rowHeightImages.reset();
    for (shell::ScopedFont& created : g.fonts) created.reset();
    g.smallIcon.reset();
    g.largeIcon.reset();
}

void showWarning(HWND owner, const std::u16string& text) {
    MessageBoxW(owner, wide(text), wide(currentRecord().windowTitle), MB_OK | MB_ICONWARNING);
}

// Every handler runs inside the one guard; a failed WM_CREATE makes the
// window's creation fail.
LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = message == WM_CREATE ? -1 : 0;
    runShowingFailure([&] { result = handleMessage(window, message, wParam, lParam); },
                      [&](const std::u16string& text) { showWarning(window, text); });
    return result;
}

int mainControlId(HWND window) {
    return window != nullptr && GetParent(window) == globals().mainWindow ? GetDlgCtrlID(window) : 0;
}

void settleFocus() {
    WindowGlobals& g = globals();
    // Only while the main window has the keyboard: a command posted while a
    // dialog is open must not pull the focus out of the dialog.
    HWND focus = GetFocus();
    if (g.partsList == nullptr || IsWindow(g.mainWindow) == FALSE || !isMainWindowOrChild(focus)) return;
    const int id = mainControlId(focus);
    const int target = focusAfterCommand(id);
    if (target != id) SetFocus(control(target));
}

int selectedPartsRow() { return shell::list_view::selectedIndex(globals().partsList); }

void updateCommandStates() {
    const DocumentState& state = documentState();
    for (const CommandState& command : commandStates(state.currentDocument.rows.size(), selectedPartsRow())) {
        EnableWindow(control(command.id), command.enabled ? TRUE : FALSE);
    }
}

void refreshViews(int rowToSelectRequested) {
    WindowGlobals& g = globals();
    const DocumentState& state = documentState();
    // A new document's search starts now; until it answers, its first-fit
    // plan is shown.
    if (std::optional<BestSearchRequest> request = documentShown(planChoice(), state)) {
        if (g.searchWorker != nullptr) g.searchWorker->submit(std::move(*request));
    }
    {
        const FlagGuard refreshing(g.refreshing);
        for (const ButtonCaption& button : buttonCaptions(state.currentDocument)) {
            const std::u16string text = withAccessKey(button.caption, buttonAccessKey(button.id, currentLanguage()));
            SetWindowTextW(control(button.id), wide(text));
        }
        SetWindowTextW(g.mainWindow, wide(composeTitle(state)));
        setColumns(g.partsList, partsColumns());
        setColumns(g.resultList, resultColumns());
        fillList(g.partsList, listCells(state.currentDocument.rows, false, currentLanguage()));
        fillList(g.resultList, shownCells());
        if (const std::optional<std::size_t> row =
                rowToSelect(rowToSelectRequested, state.currentDocument.rows.size())) {
            shell::list_view::selectItem(g.partsList, *row);
        }
    }
    updateCommandStates();
    placeControls(true);
    RedrawWindow(g.mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

const CutReport& shownReport() { return window::shownReport(planChoice(), documentState()); }

void showPlan() {
    WindowGlobals& g = globals();
    // A plan with the same cells as the one in the list (first fit is often
    // the best plan too) is not filled in again: the list stays as it is,
    // and so do its scroll position and the window's time to answer.
    std::vector<std::vector<std::u16string>> cells = shownCells();
    if (cells == resultCells()) {
        InvalidateRect(g.mainWindow, nullptr, FALSE);
        return;
    }
    {
        const FlagGuard refreshing(g.refreshing);
        fillList(g.resultList, cells);
    }
    // Other rows can bring or take away the list's scroll bar.
    fitColumns(g.resultList, resultColumnWeights, WidthChange::afterRefill);
    showKeyboardRow();
    InvalidateRect(g.mainWindow, nullptr, FALSE);
}

void placeControls(bool afterRefill) {
    WindowGlobals& g = globals();
    RECT client{};
    GetClientRect(g.mainWindow, &client);
    g.layout = layoutForClientArea(client.right, client.bottom, g.uiDpi);
    // One batch for the twelve moves: the window is repainted once, not
    // once per control with the others still in their old places.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(g.layout.controls.size()));
    for (const ControlBox& placed : g.layout.controls) {
        const DeviceBox box = toDeviceBox(placed.box, g.uiDpi);
        if (batch != nullptr) {
            batch = DeferWindowPos(batch, control(placed.id), nullptr, box.x, box.y, box.width, box.height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (batch == nullptr) MoveWindow(control(placed.id), box.x, box.y, box.width, box.height, TRUE);
    }
    if (batch != nullptr) EndDeferWindowPos(batch);
    const WidthChange change = afterRefill ? WidthChange::afterRefill : WidthChange::drawing;
    fitColumns(g.partsList, partsColumnWeights, change);
    fitColumns(g.resultList, resultColumnWeights, change);
    // New rows or widths: the focused row and its key tip follow.
    showKeyboardRow();
    InvalidateRect(g.mainWindow, nullptr, FALSE);
}

}  // namespace kelmocut::window
