/*
 * Pure arithmetic on numbers the caller supplies: computeUiDpi picks the scale, and
 * placeMainWindow and both forms of minimumTrackSize use it to turn logical sizes into device
 * pixels, clipped to the work area where one is given.
 */
#include "startup_rules.hpp"

#include <algorithm>

namespace kelmocut::window {

// A 1366 x 728 work area gives 110 by height and 143 by width, so a screen DPI of 120 becomes 110
// and one of 96 stays 96.
std::int32_t computeUiDpi(std::int32_t screenDpi, std::int32_t workWidth, std::int32_t workHeight) {
    const std::int32_t byHeight = mulDiv(workHeight, 96, fitHeightLogical);
    const std::int32_t byWidth = mulDiv(workWidth, 96, fitWidthLogical);
    const std::int32_t fitted = std::max(std::min(byHeight, byWidth), lowestFittedDpi);
    return std::min(screenDpi, fitted);
}

// On a work area of 1920 x 1040 from the origin at 96 DPI, the 1120 x 816 window lands at (400,
// 112).
WindowPlacement placeMainWindow(const DeviceRect& workArea, std::int32_t uiDpi) {
    const std::int32_t workWidth = workArea.right - workArea.left;
    const std::int32_t workHeight = workArea.bottom - workArea.top;
    WindowPlacement placement;
    placement.width = std::min(toDevice(mainWindowWidthLogical, uiDpi), workWidth);
    placement.height = std::min(toDevice(mainWindowHeightLogical, uiDpi), workHeight);
    // C++ division truncates toward zero, as the centring requires; the sums
    // stay far inside 32 bits for any real work area.
    placement.x = (workArea.left + workArea.right - placement.width) / 2;
    placement.y = (workArea.top + workArea.bottom - placement.height) / 2;
    return placement;
}

DeviceSize minimumTrackSize(std::int32_t uiDpi) {
    return DeviceSize{toDevice(minTrackWidthLogical, uiDpi), toDevice(minTrackHeightLogical, uiDpi)};
}

DeviceSize minimumTrackSize(std::int32_t uiDpi, const DeviceRect& workArea) {
    const DeviceSize designed = minimumTrackSize(uiDpi);
    // An inverted rectangle counts as empty, so the work area cannot make the minimum size
    // negative.
    const std::int32_t workWidth = std::max(0, workArea.right - workArea.left);
    const std::int32_t workHeight = std::max(0, workArea.bottom - workArea.top);
    return DeviceSize{std::min(designed.width, workWidth), std::min(designed.height, workHeight)};
}

}  // namespace kelmocut::window
