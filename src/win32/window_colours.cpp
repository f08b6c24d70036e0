/*
 * Holds one palette, built from the system colours and the high-contrast setting, and invalidates
 * what was painted with an older one. windowPalette gives out a reference to it, and
 * followSystemColours assigns over it in place, so a reference taken earlier shows the new
 * colours. repaintRowCues stands apart from the palette: it turns a list's notifications into
 * invalidated areas.
 */
#include "window_colours.hpp"

#include "list_view.hpp"
#include "main_window.hpp"
#include "platform.hpp"
#include "system_palette.hpp"

namespace kelmocut::window {

namespace {

Colour systemColour(int index) {
    const COLORREF value = GetSysColor(index);
    return Colour{GetRValue(value), GetGValue(value), GetBValue(value)};
}

Palette currentPalette() {
    const SystemColours system{systemColour(COLOR_WINDOW),    systemColour(COLOR_WINDOWTEXT),
                               systemColour(COLOR_HIGHLIGHT), systemColour(COLOR_HIGHLIGHTTEXT),
                               systemColour(COLOR_BTNFACE),   systemColour(COLOR_BTNTEXT),
                               systemColour(COLOR_GRAYTEXT)};
    return paletteFor(platform::platform().highContrast(), system);
}

Palette& heldPalette() {
    static Palette colours = currentPalette();
    return colours;
}

}  // namespace

const Palette& windowPalette() { return heldPalette(); }

void followSystemColours() {
    const WindowGlobals& g = globals();
    // The palette is replaced before the lists and the window are told, because the painting that
    // follows reads it through windowPalette.
    heldPalette() = currentPalette();
    for (HWND list : {g.partsList, g.resultList}) {
        if (list != nullptr) SendMessageW(list, WM_SYSCOLORCHANGE, 0, 0);
    }
    if (g.mainWindow != nullptr)
        RedrawWindow(g.mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void repaintRowCues(const NMHDR& header) {
    HWND list = header.hwndFrom;
    if (header.code == static_cast<UINT>(NM_SETFOCUS) || header.code == static_cast<UINT>(NM_KILLFOCUS)) {
        // An empty list paints no rows over its background: it is erased,
        // so that the frame it had with the focus goes.
        const bool empty = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0;
        InvalidateRect(list, nullptr, empty ? TRUE : FALSE);
        return;
    }
    if (header.code != static_cast<UINT>(LVN_ITEMCHANGED)) return;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // The exclusive or keeps the state bits that differ: from selected and focused to focused
    // alone leaves LVIS_SELECTED, so the row is repainted.
    if ((change.uChanged & LVIF_STATE) == 0 ||
        ((change.uOldState ^ change.uNewState) & (LVIS_SELECTED | LVIS_FOCUSED)) == 0)
        return;
    // An index of -1 means the change applies to all items, so there is no single row to measure.
    if (change.iItem < 0) {
        InvalidateRect(list, nullptr, FALSE);
        return;
    }
    const RECT row = shell::list_view::cellBounds(list, static_cast<std::size_t>(change.iItem), 0);
    InvalidateRect(list, &row, FALSE);
}

}  // namespace kelmocut::window
