/*
 * Computes the child controls' boxes in logical pixels and shares a list's width among its columns
 * in device pixels. layoutForClientArea only converts the client edges and leaves the placing to
 * layoutControls, which holds the numbers. columnWidths stands apart and works from the list's own
 * client width.
 */
#include "layout.hpp"

#include <algorithm>
#include <numeric>

namespace kelmocut::window {

MainLayout layoutControls(std::int32_t clientWidthLogical, std::int32_t clientHeightLogical) {
    const std::int32_t w = clientWidthLogical;
    const std::int32_t h = clientHeightLogical;
    // Half the height left over for the two lists; truncation toward zero
    // (also for a client area lower than 325).
    const std::int32_t m = (h - 325) / 2;
    // With h = 625, m is 150: the parts list is 121 high and ends at 403, the result list runs
    // from 444 to 580, 45 above the bottom.
    const std::int32_t resultTop = m + 294;

    // The box of stockAndKerfCommand grows with w up to 290, reached at w = 916; until then it
    // ends 16 pixels left of addRowCommand.
    MainLayout layout;
    layout.clientWidth = w;
    layout.clientHeight = h;
    layout.resultTop = resultTop;
    // In creation order, like childControls.
    layout.controls = {{
        {languageBoxId, {w - 159, 27, 139, 170}},  // the height includes the dropped-down list
        {newDocumentCommand, {20, 97, 101, 33}},
        {openCommand, {129, 97, 141, 33}},
        {saveCommand, {278, 97, 157, 33}},
        {exampleCommand, {443, 97, 100, 33}},
        {exportCsvCommand, {w - 192, 97, 172, 33}},
        {stockAndKerfCommand, {202, 240, std::min(w - 626, 290), 33}},
        {addRowCommand, {w - 408, 240, 134, 33}},
        {editRowCommand, {w - 266, 240, 120, 33}},
        {deleteRowCommand, {w - 138, 240, 118, 33}},
        {partsListId, {20, 282, w - 40, std::max(m - 29, 72)}},
        {resultListId, {20, resultTop, w - 40, std::max(h - resultTop - 45, 72)}},
    }};
    return layout;
}

MainLayout layoutForClientArea(std::int32_t clientRightDevice, std::int32_t clientBottomDevice, std::int32_t dpi) {
    return layoutControls(toLogical(clientRightDevice, dpi), toLogical(clientBottomDevice, dpi));
}

std::vector<std::int32_t> columnWidths(std::int32_t clientRightDevice, std::span<const std::int32_t> weights,
                                       std::int32_t dpi) {
    const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    std::vector<std::int32_t> widths(weights.size(), 0);
    if (sum <= 0) return widths;  // no proportions to share by
    const std::int64_t available = std::max<std::int64_t>(std::int64_t{clientRightDevice} - toDevice(4, dpi),
                                                          toDevice(static_cast<std::int32_t>(sum), dpi));
    // Multiplying before dividing, in 64 bits, costs each share less than a pixel: 900 shared by
    // 350, 225, 225 gives 393, 253, 253, one pixel short.
    for (std::size_t i = 0; i < weights.size(); ++i)
        widths[i] = static_cast<std::int32_t>(available * weights[i] / sum);
    return widths;
}

}  // namespace kelmocut::window
