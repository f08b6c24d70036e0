#include "main_window.hpp"

#include <exception>
#include <stdexcept>
#include <vector>

#include "command_dispatch.hpp"
#include "command_ids.hpp"
#include "current_document.hpp"
#include "flag_guard.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "startup_rules.hpp"
#include "table_views.hpp"
#include "title_status.hpp"
#include "ui_language.hpp"

namespace kelmocut::window {

namespace {

HWND control(int id) { return GetDlgItem(globals().mainWindow, id); }

HFONT font(std::size_t index) { return globals().fonts[index]; }

void createFonts() {
    const std::int32_t dpi = globals().uiDpi;
    for (std::size_t i = 0; i < fontSpecs.size(); ++i) {
        const FontSpec& spec = fontSpecs[i];
        globals().fonts[i] =
            CreateFontW(fontHeight(spec, dpi), 0, 0, 0, spec.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                        reinterpret_cast<const wchar_t*>(spec.face.data()));
    }
}

HWND createChild(const ChildControlSpec& spec) {
    const std::u16string className(spec.className);
    HWND child = CreateWindowExW(spec.exStyle, wide(className), L"", creationStyle(spec), 0, 0, 1, 1,
                                 globals().mainWindow,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), globals().instance, nullptr);
    if (child == nullptr) throw std::runtime_error("a child control could not be created");
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font(bodyFontIndex)), TRUE);
    return child;
}

void prepareListView(HWND list) {
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, listViewExtendedStyle);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(globals().rowHeightImages));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(font(strongFontIndex)), TRUE);
}

// The creation sequence: fonts, controls in Tab order, the row-height image
// list before the lists, then the example document of the current language.
void createWindowContents(HWND window) {
    WindowGlobals& g = globals();
    g.mainWindow = window;
    createFonts();
    for (const ChildControlSpec& spec : childControls) {
        if (spec.id == partsListId) {
            g.rowHeightImages = ImageList_Create(1, toDevice(listRowHeightLogical, g.uiDpi), ILC_COLOR32, 1, 1);
        }
        HWND child = createChild(spec);
        if (spec.id == languageBoxId) {
            g.languageBox = child;
            for (const std::u16string_view item : languageBoxItems) {
                const std::u16string text(item);
                SendMessageW(child, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(text)));
            }
            SendMessageW(child, CB_SETCURSEL, static_cast<WPARAM>(currentLanguage()), 0);
        } else if (spec.id == partsListId || spec.id == resultListId) {
            prepareListView(child);
            (spec.id == partsListId ? g.partsList : g.resultList) = child;
        }
    }
    setRefreshHook(refreshViews);
    replaceDocument(currentRecord().sampleDocument, u"", true);
}

void setColumns(HWND list, const std::vector<std::u16string>& headers) {
    while (SendMessageW(list, LVM_DELETECOLUMN, 0, 0) != FALSE) {
    }
    for (std::size_t i = 0; i < headers.size(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = toDevice(initialColumnWidthLogical, globals().uiDpi);
        column.pszText = const_cast<wchar_t*>(wide(headers[i]));
        column.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

void fillList(HWND list, const std::vector<std::vector<std::u16string>>& rows) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t j = 0; j < rows[r].size(); ++j) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = static_cast<int>(j);
            item.pszText = const_cast<wchar_t*>(wide(rows[r][j]));
            SendMessageW(list, j == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, j == 0 ? 0 : r,
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void setColumnWidths(HWND list, std::span<const std::int32_t> weights) {
    RECT client{};
    GetClientRect(list, &client);
    const std::vector<std::int32_t> widths = columnWidths(client.right, weights, globals().uiDpi);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        SendMessageW(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(widths[i], 0));
    }
}

int selectedPartsRow() {
    return static_cast<int>(SendMessageW(globals().partsList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                         LVNI_SELECTED));
}

LRESULT handleNotify(HWND window, UINT message, WPARAM wParam, NMHDR& header) {
    WindowGlobals& g = globals();
    const bool fromList = header.hwndFrom == g.partsList || header.hwndFrom == g.resultList;
    if (header.code == static_cast<UINT>(NM_CUSTOMDRAW) && fromList) {
        return customDrawList(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    }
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
            if (wParam != SIZE_MINIMIZED && g.resultList != nullptr) layoutControls();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            // A failure while painting is not shown: a message box would
            // repaint the window behind it, fail again and open another.
            try {
                if (g.resultList != nullptr) paintWindow(dc);
            } catch (...) {
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_CLOSE:
            if (commands::confirmDiscard()) DestroyWindow(window);
            return 0;
        case WM_QUERYENDSESSION:
            // A logoff or shutdown must not drop unsaved changes silently:
            // it asks as closing does, and declining keeps the session.
            return commands::confirmDiscard() ? TRUE : FALSE;
        case WM_ERASEBKGND:
            return 1;
        case WM_GETMINMAXINFO: {
            const DeviceSize minimum = minimumTrackSize(g.uiDpi);
            auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
            info.ptMinTrackSize.x = minimum.width;
            info.ptMinTrackSize.y = minimum.height;
            return 0;
        }
        case WM_DRAWITEM:
            try {
                drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            } catch (...) {
            }
            return TRUE;
        case WM_NOTIFY:
            return handleNotify(window, message, wParam, *reinterpret_cast<NMHDR*>(lParam));
        case WM_COMMAND:
            commands::dispatchCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

WindowGlobals& globals() {
    static WindowGlobals state;
    return state;
}

void showWarning(HWND owner, const std::u16string& text) {
    MessageBoxW(owner, wide(text), wide(currentRecord().windowTitle), MB_OK | MB_ICONWARNING);
}

// Every handler runs inside one guard: a MessageError shows its own text,
// any other failure the text of "invalid". A failed WM_CREATE makes the
// window's creation fail.
LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return handleMessage(window, message, wParam, lParam);
    } catch (const MessageError& error) {
        showWarning(window, error.text());
    } catch (...) {
        try {
            showWarning(window, localText("invalid"));
        } catch (...) {
        }
    }
    return message == WM_CREATE ? -1 : 0;
}

void updateCommandStates() {
    const DocumentState& state = documentState();
    for (const CommandState& command : commandStates(state.currentDocument.rows.size(), selectedPartsRow())) {
        EnableWindow(control(command.id), command.enabled ? TRUE : FALSE);
    }
}

void refreshViews(int rowToSelectRequested) {
    WindowGlobals& g = globals();
    const DocumentState& state = documentState();
    {
        const FlagGuard refreshing(g.refreshing);
        for (const ButtonCaption& button : buttonCaptions(state.currentDocument)) {
            SetWindowTextW(control(button.id), wide(button.caption));
        }
        SetWindowTextW(g.mainWindow, wide(composeTitle(state)));
        setColumns(g.partsList, partsColumns());
        setColumns(g.resultList, resultColumns());
        fillList(g.partsList, listCells(state.currentDocument.rows, false, currentLanguage()));
        fillList(g.resultList, listCells(state.currentReport.barRows, true, currentLanguage()));
        if (const auto row = rowToSelect(rowToSelectRequested, state.currentDocument.rows.size())) {
            LVITEMW item{};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(g.partsList, LVM_SETITEMSTATE, *row, reinterpret_cast<LPARAM>(&item));
            SendMessageW(g.partsList, LVM_ENSUREVISIBLE, *row, FALSE);
        }
    }
    updateCommandStates();
    layoutControls();
    RedrawWindow(g.mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void layoutControls() {
    WindowGlobals& g = globals();
    RECT client{};
    GetClientRect(g.mainWindow, &client);
    g.layout = layoutForClientArea(client.right, client.bottom, g.uiDpi);
    for (const ControlBox& placed : g.layout.controls) {
        const DeviceBox box = toDeviceBox(placed.box, g.uiDpi);
        MoveWindow(control(placed.id), box.x, box.y, box.width, box.height, TRUE);
    }
    setColumnWidths(g.partsList, partsColumnWeights);
    setColumnWidths(g.resultList, resultColumnWeights);
    InvalidateRect(g.mainWindow, nullptr, FALSE);
}

}  // namespace kelmocut::window
