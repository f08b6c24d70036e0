/*
 * Answers the custom-draw stages of the two lists and works out the colours and fills to paint at
 * them. customDrawStep maps a stage to an action and to the result that makes the list send the
 * later stages; the other functions supply what those actions paint. Fills come back in painting
 * order, later ones lying over earlier ones. No state is kept between calls.
 */
#include "list_paint.hpp"

#include <optional>

#include "command_ids.hpp"
#include "digit_grouping.hpp"
#include "draw_codes.hpp"

namespace kelmocut::window {

// The results form a chain: without cdrfNotifyItemDraw at the first stage no row stage arrives,
// and without cdrfNotifySubitemDraw at a row's prepaint no cell stage does, so the utilisation bar
// would not be painted.
ListDrawStep customDrawStep(std::uint32_t drawStage, std::int32_t listId, std::size_t itemIndex, std::int32_t subItem,
                            std::size_t barRowCount) {
    switch (drawStage) {
        case drawcode::cddsPrepaint:
            // An empty list that has the focus is framed once it is drawn.
            return {ListDrawAction::none, drawcode::cdrfNotifyItemDraw | drawcode::cdrfNotifyPostPaint};
        case drawcode::cddsPostpaint:
            return {ListDrawAction::paintListCue, drawcode::cdrfDoDefault};
        case drawcode::cddsItemPrepaint:
            // The cues go on top of the cells once the list has drawn them.
            return {ListDrawAction::setRowColours, drawcode::cdrfNotifySubitemDraw | drawcode::cdrfNotifyPostPaint};
        case drawcode::cddsItemPostpaint:
            return {ListDrawAction::paintRowCue, drawcode::cdrfDoDefault};
        case drawcode::cddsItemPrepaint | drawcode::cddsSubitem:
            // Rows from barRowCount on keep the list's own text: with a count of 3, rows 0 to 2
            // get bars. The default drawing is skipped because paintUtilisationCell fills the
            // whole cell itself.
            if (listId == resultListId && subItem == utilisationColumn && itemIndex < barRowCount)
                return {ListDrawAction::paintUtilisation, drawcode::cdrfSkipDefault};
            return {ListDrawAction::none, drawcode::cdrfDoDefault};
        default:
            return {ListDrawAction::none, drawcode::cdrfDoDefault};
    }
}

bool cellTextIsCut(std::int32_t textWidth, std::int32_t cellWidth, std::int32_t dpi) {
    // A text that fits exactly, padding included, is not cut, and neither is an empty one.
    return textWidth > 0 && textWidth + toDevice(cellTextPaddingLogical, dpi) > cellWidth;
}

RowColours rowColours(const Palette& colours, std::size_t itemIndex, RowSelection selection) {
    switch (selection) {
        case RowSelection::focused:
            return RowColours{colours.selectedRowText, colours.selectedRow};
        case RowSelection::unfocused:
            return RowColours{colours.idleRowText, colours.idleRow};
        case RowSelection::none:
            break;
    }
    return RowColours{colours.rowText, itemIndex % 2 == 0 ? colours.evenRow : colours.oddRow};
}

std::vector<DeviceFill> rowCueFills(const Palette& colours, const DeviceRect& row, std::int32_t dpi,
                                    RowSelection selection, bool focusRow) {
    // The list view draws its dotted focus rectangle, inverting what lies
    // under it, along the row's outer pixels: the frame stays clear of them.
    const DeviceRect frame{row.left + 1, row.top + 1, row.right - 1, row.bottom - 1};
    switch (selection) {
        case RowSelection::unfocused:
            return frameFills(frame, cueThickness(dpi), colours.idleFrame);
        case RowSelection::focused:
            // The selection's fill already shows the row.
            return {};
        case RowSelection::none:
            break;
    }
    // Reached only for an unselected row, so focusRow has no effect on a selected one.
    if (!focusRow) return {};
    return frameFills(frame, cueThickness(dpi), colours.focusFrame);
}

std::vector<DeviceFill> emptyListCueFills(const Palette& colours, const DeviceRect& area, std::int32_t dpi,
                                          bool focused, std::size_t rowCount) {
    if (!focused || rowCount != 0) return {};
    const DeviceRect frame{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    return frameFills(frame, cueThickness(dpi), colours.focusFrame);
}

UtilisationPaint paintUtilisationCell(const Palette& colours, const DeviceRect& cell, std::int32_t dpi,
                                      std::size_t itemIndex, std::string_view stockText, std::string_view usedText,
                                      RowSelection selection) {
    UtilisationPaint paint;
    paint.result = drawcode::cdrfSkipDefault;
    // The background goes first and covers the whole cell, so the early returns below still leave
    // a cell that matches its row.
    paint.fills.push_back({cell, rowColours(colours, itemIndex, selection).background});
    const bool onSelection = selection == RowSelection::focused;

    const std::int32_t across = toDevice(7, dpi);
    const std::int32_t down = toDevice(8, dpi);
    const DeviceRect track{cell.left + across, cell.top + down, cell.right - across, cell.bottom - down};
    // At 96 DPI a cell must be wider than 14 and higher than 16 pixels to have a track.
    if (track.left >= track.right || track.top >= track.bottom) return paint;
    paint.fills.push_back({track, onSelection ? colours.selectedTrack : colours.track});

    const std::optional<std::int32_t> stock = readDecimal(stockText);
    const std::optional<std::int32_t> used = readDecimal(usedText);
    // An unreadable text leaves the track empty, as does a stock of zero, which cannot be divided
    // by.
    if (!stock || !used || *stock == 0) return paint;
    const std::int32_t trackWidth = track.right - track.left;
    // 4500 used of 6000 on a track of 200 pixels gives 150; 1 of 6000 comes to 0 and is raised to
    // 1 below.
    std::int32_t width = mulDiv(*used, trackWidth, *stock);
    // Every bar that is there is seen, however small its share; and a used
    // length above the stock (which the engine never reports) stays inside
    // its own cell.
    if (width < 1) width = 1;
    if (width > trackWidth) width = trackWidth;
    paint.fills.push_back({DeviceRect{track.left, track.top, track.left + width, track.bottom},
                           onSelection ? colours.selectedBar : colours.bar});
    return paint;
}

}  // namespace kelmocut::window
