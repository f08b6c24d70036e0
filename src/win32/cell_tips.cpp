#include "cell_tips.hpp"

#include <windowsx.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cell_tip_rules.hpp"
#include "controls.hpp"
#include "list_paint.hpp"
#include "list_view.hpp"
#include "main_window.hpp"
#include "ui_scale.hpp"

namespace kelmocut::window {

namespace {

struct Tips {
    HWND hover = nullptr;  // under the pointer; both lists are its tools
    HWND key = nullptr;    // at the focused row's cut cell; one tracking tool
    std::u16string keyText;
};

Tips& tips() {
    static Tips state;
    return state;
}

// The cell under the pointer; -1 items for none.
struct HoveredCell {
    HWND list = nullptr;
    int item = -1;
    int subItem = -1;
    bool operator==(const HoveredCell&) const = default;
};

HoveredCell hoveredCell(HWND list, POINT client) {
    LVHITTESTINFO hit{};
    hit.pt = client;
    if (SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 || hit.iItem < 0) {
        return HoveredCell{list, -1, -1};
    }
    return HoveredCell{list, hit.iItem, hit.iSubItem};
}

HoveredCell& lastHovered() {
    static HoveredCell cell;
    return cell;
}

bool isMouseButtonOrMove(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return true;
        default:
            return false;
    }
}

std::u16string cellText(HWND list, int item, int subItem) {
    std::vector<wchar_t> buffer(1024, L'\0');
    LVITEMW request{};
    request.iSubItem = subItem;
    request.pszText = buffer.data();
    request.cchTextMax = static_cast<int>(buffer.size());
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&request));
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()));
}

// A cell's text and how it is shown, in device pixels. Sub-item 0's bounds
// are the whole row: its own width is the column's.
CellExtent cellExtent(HWND list, HDC dc, int item, int subItem, const std::u16string& text) {
    const RECT bounds = shell::list_view::cellBounds(list, static_cast<std::size_t>(item), subItem);
    const int width = subItem == 0 ? static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0))
                                   : static_cast<int>(bounds.right - bounds.left);
    SIZE extent{};
    if (!text.empty()) GetTextExtentPoint32W(dc, wide(text), static_cast<int>(text.size()), &extent);
    // The utilisation cell's text is for screen readers; the bar is drawn there.
    const bool painted = !(list == globals().resultList && subItem == utilisationColumn);
    return CellExtent{static_cast<std::int32_t>(extent.cx), width, painted};
}

int columnCount(HWND list) {
    return static_cast<int>(SendMessageW(shell::list_view::header(list), HDM_GETITEMCOUNT, 0, 0));
}

// The text of a cut cell, empty for a cell that shows its whole text (the
// hover tip then stays away).
std::u16string cutCellText(const HoveredCell& cell) {
    if (cell.list == nullptr || cell.item < 0) return {};
    const std::u16string text = cellText(cell.list, cell.item, cell.subItem);
    if (text.empty()) return {};
    const shell::WindowDC dc(cell.list);
    if (dc.get() == nullptr) return {};
    const shell::SelectedObject selected(dc.get(),
                                         reinterpret_cast<HGDIOBJ>(SendMessageW(cell.list, WM_GETFONT, 0, 0)));
    const CellExtent extent = cellExtent(cell.list, dc.get(), cell.item, cell.subItem, text);
    const std::array<CellExtent, 1> one{extent};
    return firstCutCell(one, globals().uiDpi) ? text : std::u16string{};
}

TTTOOLINFOW keyTool() {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = globals().mainWindow;
    tool.uId = 1;
    return tool;
}

}  // namespace

void createCellTips(HWND window) {
    WindowGlobals& g = globals();
    Tips& t = tips();
    // The hover tip asks for its text (TTN_GETDISPINFOW) when it is about
    // to show: the text of the cut cell under the pointer.
    t.hover = createTooltip(window);
    for (HWND list : {g.resultList, g.partsList}) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // No TTF_SUBCLASS: the lists' own subclass relays the pointer.
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(list);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(t.hover, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    t.key = createTooltip(window);
    TTTOOLINFOW tool = keyTool();
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(t.key, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void relayPointerToCellTip(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hover = tips().hover;
    if (!isMouseButtonOrMove(message) || hover == nullptr) return;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSEMOVE) {
        const HoveredCell now = hoveredCell(list, point);
        if (!(now == lastHovered())) {
            lastHovered() = now;
            SendMessageW(hover, TTM_POP, 0, 0);
        }
    }
    MSG event{list, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), point};
    SendMessageW(hover, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&event));
}

bool answerCellTip(NMHDR& header) {
    if (header.hwndFrom != tips().hover || header.code != static_cast<UINT>(TTN_GETDISPINFOW)) return false;
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    static std::u16string text;  // read by the tooltip after the notification
    // The cell the lists' last pointer move found, if it is in this list.
    const HoveredCell& cell = lastHovered();
    text = cell.list == reinterpret_cast<HWND>(info.hdr.idFrom) ? cutCellText(cell) : std::u16string{};
    info.lpszText = const_cast<wchar_t*>(wide(text));
    info.hinst = nullptr;
    return true;
}

void showKeyTip(HWND list) {
    Tips& t = tips();
    if (t.key == nullptr) return;
    const int item = shell::list_view::focusedIndex(list);
    if (GetFocus() != list || item < 0) {
        hideKeyTip();
        return;
    }
    std::vector<std::u16string> texts;
    std::vector<CellExtent> extents;
    {
        const shell::WindowDC dc(list);
        if (dc.get() == nullptr) return;
        const shell::SelectedObject selected(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
        for (int sub = 0; sub < columnCount(list); ++sub) {
            texts.push_back(cellText(list, item, sub));
            extents.push_back(cellExtent(list, dc.get(), item, sub, texts.back()));
        }
    }
    const std::optional<std::size_t> cut = firstCutCell(extents, globals().uiDpi);
    if (!cut) {
        hideKeyTip();
        return;
    }
    // At the cell's left edge, over the row, as the list's own label tip
    // would stand; sub-item 0 starts where the row does.
    const RECT bounds = shell::list_view::cellBounds(list, static_cast<std::size_t>(item), static_cast<int>(*cut));
    POINT corner{std::max<LONG>(bounds.left, 0), bounds.top};
    ClientToScreen(list, &corner);
    t.keyText = texts[*cut];
    TTTOOLINFOW tool = keyTool();
    tool.lpszText = const_cast<wchar_t*>(wide(t.keyText));
    SendMessageW(t.key, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(t.key, TTM_TRACKPOSITION, 0, MAKELPARAM(corner.x, corner.y));
    SendMessageW(t.key, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void hideKeyTip() {
    Tips& t = tips();
    if (t.key == nullptr) return;
    TTTOOLINFOW tool = keyTool();
    SendMessageW(t.key, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace kelmocut::window
