// The start-up arithmetic of the main window: the one scale factor of the
// whole interface, where the window first appears, and how small the user
// may make it. The shell reads the screen DPI and the work area and applies
// the results; nothing here touches a window.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui_scale.hpp"

namespace kelmocut::window {

// The main window's window class.
inline constexpr std::u16string_view windowClassName = u"KelmoCut";

// The logical area that must fit the work area before the interface is
// drawn smaller than the screen DPI would make it.
inline constexpr std::int32_t fitWidthLogical = 920;
inline constexpr std::int32_t fitHeightLogical = 638;
// The work-area limit never takes the scale below this DPI.
inline constexpr std::int32_t lowestFittedDpi = 72;

// Designed outer size of the main window, frame included.
inline constexpr std::int32_t mainWindowWidthLogical = 1120;
inline constexpr std::int32_t mainWindowHeightLogical = 816;

// Smallest outer size the user can drag the window to.
inline constexpr std::int32_t minTrackWidthLogical = 910;
inline constexpr std::int32_t minTrackHeightLogical = 624;

// Square sizes of the two icons loaded from resource 1.
inline constexpr std::int32_t largeIconLogical = 64;
inline constexpr std::int32_t smallIconLogical = 16;

// The effective DPI of the interface: the screen DPI, unless a logical
// 920 x 638 area would not fit the work area at it; then the largest DPI at
// which it fits, but not below 72. A screen DPI below 72 is kept as it is:
// the floor bounds only the work-area limit.
std::int32_t computeUiDpi(std::int32_t screenDpi, std::int32_t workWidth, std::int32_t workHeight);

// Outer position and size of a top-level window in device pixels.
struct WindowPlacement {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The designed size clipped to the work area, centred in it (halves
// truncated toward zero).
WindowPlacement placeMainWindow(const DeviceRect& workArea, std::int32_t uiDpi);

// Device size for WM_GETMINMAXINFO's ptMinTrackSize.
struct DeviceSize {
    std::int32_t width = 0, height = 0;
    bool operator==(const DeviceSize&) const = default;
};

DeviceSize minimumTrackSize(std::int32_t uiDpi);

// The same, never larger than the work area: on a screen too small for the
// designed minimum (the scale stops at 72 DPI), the user can still make the
// window fit, and a maximised window stays on the screen.
DeviceSize minimumTrackSize(std::int32_t uiDpi, const DeviceRect& workArea);

}  // namespace kelmocut::window
