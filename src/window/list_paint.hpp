// The custom drawing of the two list views (NM_CUSTOMDRAW): zebra rows in
// both, the cues of the selected and the focused row, and in the result
// list the utilisation bar that fills the last column. The shell asks customDrawStep what a notification calls for, does
// it, and returns the result it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cue_frame.hpp"
#include "palette.hpp"
#include "ui_scale.hpp"

namespace kelmocut::window {

// The column of the result list that holds the utilisation bar.
inline constexpr std::int32_t utilisationColumn = 4;

enum class ListDrawAction {
    none,              // just return the result
    setRowColours,     // set clrText and clrTextBk from rowColours, then return the result
    paintUtilisation,  // paint the cell with paintUtilisationCell and return its result
    paintRowCue,       // draw rowCueFills over the row just drawn, then return the result
    paintListCue,      // draw emptyListCueFills over the list just drawn, then return the result
};

struct ListDrawStep {
    ListDrawAction action = ListDrawAction::none;
    std::uint32_t result = 0;  // a drawcode::cdrf* value
    bool operator==(const ListDrawStep&) const = default;
};

// What to do for one notification: drawStage from NMCUSTOMDRAW, listId the
// sending list's control id, itemIndex its dwItemSpec, subItem the
// NMLVCUSTOMDRAW sub-item and barRowCount the number of bar rows of the
// current report. An item's pre-paint asks for its post-paint too, where
// the row's cue is drawn over the cells. Stages other than pre-paint, item
// pre-paint and post-paint and sub-item pre-paint are left to the list view.
ListDrawStep customDrawStep(std::uint32_t drawStage, std::int32_t listId, std::size_t itemIndex, std::int32_t subItem,
                            std::size_t barRowCount);

// How a row is selected: not at all, in a list without the keyboard focus,
// or in the list that has it.
enum class RowSelection { none, unfocused, focused };

struct RowColours {
    Colour text;
    Colour background;
    bool operator==(const RowColours&) const = default;
};

// Ink on white for even rows, ink on zebra for odd ones (the shell fills the
// row's bounds with the background before the list draws the cells on it,
// so that the gaps between the cells' texts take it too); a selected row, the
// whole of it, white on the selection green in the focused list and ink on
// a paler green in the other. Both greens stand out from white and zebra
// by at least 1.5:1, and their texts reach 4.5:1. The shell hands the list
// view these colours with the item's selected state cleared, so that the
// system's own highlight does not paint over them. The colours are the
// palette's.
RowColours rowColours(const Palette& colours, std::size_t itemIndex, RowSelection selection = RowSelection::none);

// The cue drawn over a row (its LVIR_BOUNDS rectangle) after the list has
// drawn it: the selected row of a list without the keyboard focus is framed
// in idleFrame, since its pale fill alone is hard to tell from the rows
// around it; in the list with the focus, the focused row (focusRow: the
// item holds LVIS_FOCUSED) is framed in focusFrame unless it is selected,
// which its fill shows already. The frame is cueThickness thick, one pixel
// inside the row's edge (where the list view draws its own dotted focus
// rectangle by inverting pixels), and runs along the whole row, so that
// its top and bottom stay in view when the list is scrolled sideways.
// Nothing for any other row.
std::vector<DeviceFill> rowCueFills(const Palette& colours, const DeviceRect& row, std::int32_t dpi,
                                    RowSelection selection, bool focusRow);

// The cue of a list that has the keyboard focus but no rows to show it on
// (the parts list after New): a frame in focusFrame along the inside of
// `area`, the list's client area below its header, one pixel in as a row's.
// Nothing for a list with rows or without the focus.
std::vector<DeviceFill> emptyListCueFills(const Palette& colours, const DeviceRect& area, std::int32_t dpi,
                                          bool focused, std::size_t rowCount);

// The room a list view leaves around a cell's text, left and right
// together, in logical pixels.
inline constexpr std::int32_t cellTextPaddingLogical = 12;

// Whether a cell's text, textWidth device pixels wide in the list's font,
// is cut with an ellipsis in a cell cellWidth device pixels wide: then
// hovering over the cell shows the whole text in a tooltip.
bool cellTextIsCut(std::int32_t textWidth, std::int32_t cellWidth, std::int32_t dpi);

struct UtilisationPaint {
    std::vector<DeviceFill> fills;  // in drawing order
    std::uint32_t result = 0;       // always drawcode::cdrfSkipDefault
    bool operator==(const UtilisationPaint&) const = default;
};

// The utilisation cell of bar row itemIndex: cell is its LVIR_BOUNDS
// rectangle, stockText the document's stock length and usedText the bar's
// used length (both decimal, as stored and as reported). The row background
// fills the cell; inside a margin of toDevice(7) and toDevice(8) the track
// follows, and on its left the used share in accent green, at least 1 pixel
// wide. On the selected row of the focused list, whose fill is that green,
// the track is deep green and the used share white instead (selectedTrack,
// selectedBar), so that the share stands out from the track and the row on
// every row. A cell too small for a track shows its background only. Texts
// that are not plain decimals (which the report model rules out) give no bar.
UtilisationPaint paintUtilisationCell(const Palette& colours, const DeviceRect& cell, std::int32_t dpi,
                                      std::size_t itemIndex, std::string_view stockText, std::string_view usedText,
                                      RowSelection selection = RowSelection::none);

}  // namespace kelmocut::window
