// GDI drawing of what the paint rules decide: the window's paint plan, the
// owner-drawn buttons and the custom-drawn list rows and utilisation bars.
#include <variant>

#include "button_paint.hpp"
#include "current_document.hpp"
#include "draw_codes.hpp"
#include "list_paint.hpp"
#include "list_view.hpp"
#include "main_window.hpp"
#include "paint_plan.hpp"
#include "palette.hpp"
#include "plan_choice.hpp"
#include "scoped_handles.hpp"
#include "window_colours.hpp"

namespace kelmocut::window {

namespace {

RECT toRect(const DeviceRect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

// Recolours the stock DC brush for each call, so no brush is created or has to be deleted.
// FillRect leaves out the right and bottom edges, so boxes that share an edge do not overlap.
void fill(HDC dc, const DeviceRect& rect, Colour colour) {
    SetDCBrushColor(dc, colorRef(colour));
    const RECT r = toRect(rect);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A selected row counts as focused only while the list itself has the keyboard; when the focus
// moves to a button, the same row becomes unfocused.
RowSelection rowSelection(HWND list, std::size_t item) {
    if (!shell::list_view::isSelected(list, item)) return RowSelection::none;
    return GetFocus() == list ? RowSelection::focused : RowSelection::unfocused;
}

// The row the keyboard is on, in the list that has the keyboard.
bool isFocusRow(HWND list, std::size_t item) {
    return GetFocus() == list && shell::list_view::hasFocusState(list, item);
}

void fillAll(HDC dc, const std::vector<DeviceFill>& fills) {
    for (const DeviceFill& part : fills) fill(dc, part.rect, part.colour);
}

UINT alignmentFlag(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::right:
            return DT_RIGHT;
        case TextAlignment::centre:
            return DT_CENTER;
        case TextAlignment::left:
            break;
    }
    return DT_LEFT;
}

// The length is passed explicitly, so DrawTextW does not look for a terminator. The selected
// object has a name so that it lasts until the text is drawn; an unnamed temporary would end
// before that line.
void drawText(HDC dc, const std::u16string& text, RECT rect, FontRole role, Colour colour, UINT flags) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(colour));
    const shell::SelectedObject selected(dc, font(role));
    DrawTextW(dc, wide(text), static_cast<int>(text.size()), &rect, flags);
}

}  // namespace

// Gathers what the paint plan depends on from the window's present state. The plan choice is
// passed by address, not copied here. accessibleTexts accepts the same inputs, so the spoken texts
// can come from the plan that is painted.
PaintInputs paintInputs() {
    const WindowGlobals& g = globals();
    return PaintInputs{g.layout.clientWidth, g.layout.clientHeight, g.layout.resultTop, documentState(), g.uiDpi,
                       &planChoice(),        windowPalette()};
}

// Items are drawn in plan order and a later one covers an earlier one, so a background has to
// stand before the text on it. Boxes of fills and texts are logical and are scaled here by the
// window's dpi; an icon's position and size go to DrawIconEx unscaled.
void paintWindow(HDC dc, const std::vector<PaintItem>& plan) {
    const WindowGlobals& g = globals();
    for (const PaintItem& item : plan) {
        if (const auto* box = std::get_if<FillItem>(&item)) {
            fill(dc, toDeviceRect(box->box, g.uiDpi), box->colour);
        } else if (const auto* text = std::get_if<TextItem>(&item)) {
            // DT_NOPREFIX shows an "&" in the text as it is, unlike in a button's caption.
            drawText(dc, text->text, toRect(toDeviceRect(text->box, g.uiDpi)), text->font, text->colour,
                     DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | alignmentFlag(text->alignment));
        } else if (const auto* icon = std::get_if<IconItem>(&item)) {
            DrawIconEx(dc, icon->x, icon->y, g.largeIcon.get(), icon->size, icon->size, 0, nullptr, DI_NORMAL);
        }
    }
}

void drawButton(const DRAWITEMSTRUCT& item) {
    const WindowGlobals& g = globals();
    const ButtonLook look = buttonLook(windowPalette(), static_cast<std::int32_t>(item.CtlID), item.itemState);
    const ButtonRects rects =
        buttonRects(DeviceRect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom}, g.uiDpi);
    // The border is the part of the outer box that the inner fill, drawn second, leaves uncovered.
    fill(item.hDC, rects.outer, look.border);
    fill(item.hDC, rects.inner, look.fill);

    // The window text marks the access key with "&", which is drawn as
    // the letter underlined.
    wchar_t caption[160] = {};
    // At most 159 characters are copied, followed by a terminator. The array starts zeroed, so a
    // window without text gives an empty caption.
    GetWindowTextW(item.hwndItem, caption, 160);
    const std::u16string text(reinterpret_cast<const char16_t*>(caption));
    drawText(item.hDC, text, toRect(rects.inner), FontRole::strong, look.caption,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The focus frame comes last, so that neither the fill nor the caption covers it.
    if (look.drawFocus) fillAll(item.hDC, frameFills(rects.focus, rects.focusThickness, look.focus));
}

// Answers one custom-draw notification of a list. customDrawStep chooses the action from the
// drawing stage, the list, the row and the column; the switch carries it out, and the returned
// value tells the list view how to go on. Row colours, row cue and bars are handled in separate
// calls, each reading the selection and focus afresh.
LRESULT customDrawList(NMLVCUSTOMDRAW& draw) {
    const WindowGlobals& g = globals();
    const DocumentState& state = documentState();
    const CutReport& report = shownReport();
    HWND list = draw.nmcd.hdr.hwndFrom;
    const auto listId = static_cast<std::int32_t>(GetDlgCtrlID(list));
    const auto itemIndex = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
    // A failure here is not shown: the list would repaint behind the box.
    try {
        const ListDrawStep step =
            customDrawStep(draw.nmcd.dwDrawStage, listId, itemIndex, draw.iSubItem, report.barRows.size());
        switch (step.action) {
            case ListDrawAction::none:
                break;
            case ListDrawAction::setRowColours: {
                const RowColours colours = rowColours(windowPalette(), itemIndex, rowSelection(list, itemIndex));
                draw.clrText = colorRef(colours.text);
                draw.clrTextBk = colorRef(colours.background);
                // The whole row, the gaps between the cells' texts included.
                const RECT row = shell::list_view::cellBounds(list, itemIndex, 0);
                fill(draw.nmcd.hdc, DeviceRect{row.left, row.top, row.right, row.bottom}, colours.background);
                // Our colours, not the system's highlight, show the selection,
                // and our frame, not the list's dotted rectangle drawn over it
                // in inverted colours, the focus.
                draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
                break;
            }
            case ListDrawAction::paintRowCue: {
                const RECT row = shell::list_view::cellBounds(list, itemIndex, 0);
                // Focus is passed apart from the selection because a row can have one without the
                // other, as after moving with Ctrl and an arrow key.
                fillAll(draw.nmcd.hdc,
                        rowCueFills(windowPalette(), DeviceRect{row.left, row.top, row.right, row.bottom}, g.uiDpi,
                                    rowSelection(list, itemIndex), isFocusRow(list, itemIndex)));
                break;
            }
            case ListDrawAction::paintListCue: {
                RECT area{};
                GetClientRect(list, &area);
                RECT header{};
                // The header covers the top of the list's client area, so its height is taken off:
                // a client area from 0 to 300 with a header 24 high leaves 24 to 300.
                // GetWindowRect answers in screen coordinates, hence only the difference is used.
                // If it fails, the area stays whole.
                if (GetWindowRect(shell::list_view::header(list), &header) != FALSE) {
                    area.top += header.bottom - header.top;
                }
                const auto rows = static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                fillAll(draw.nmcd.hdc,
                        emptyListCueFills(windowPalette(), DeviceRect{area.left, area.top, area.right, area.bottom},
                                          g.uiDpi, GetFocus() == list, rows));
                break;
            }
            case ListDrawAction::paintUtilisation: {
                const RECT cell = shell::list_view::cellBounds(list, itemIndex, draw.iSubItem);
                // The row index must be below barRows.size() here; customDrawStep is given that
                // count when it chooses the action.
                const UtilisationPaint paint = paintUtilisationCell(
                    windowPalette(), DeviceRect{cell.left, cell.top, cell.right, cell.bottom}, g.uiDpi, itemIndex,
                    state.currentDocument.stockText, report.barRows[itemIndex][2], rowSelection(list, itemIndex));
                fillAll(draw.nmcd.hdc, paint.fills);
                // The answer for a bar cell comes from paintUtilisationCell and replaces
                // step.result.
                return paint.result;
            }
        }
        return step.result;
    } catch (...) {
        // After an exception the list view is told to do its ordinary drawing for this stage.
        return drawcode::cdrfDoDefault;
    }
}

}  // namespace kelmocut::window
