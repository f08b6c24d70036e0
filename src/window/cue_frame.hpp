// The frames that show focus and selection: solid bands along the inside
// of a rectangle, as thick as cueThicknessLogical at the window's scale, so
// that they stay as easy to see at 144 DPI as at 96.
#pragma once

#include <cstdint>
#include <vector>

#include "palette.hpp"
#include "ui_scale.hpp"

namespace kelmocut::window {

// A device rectangle filled with one colour, as the shell draws it with
// the DC brush.
struct DeviceFill {
    DeviceRect rect;
    Colour colour;
    bool operator==(const DeviceFill&) const = default;
};

// Two logical pixels: a one-pixel line, dotted or not, is easily missed,
// and anything thicker crowds a button's caption or a row's text.
inline constexpr std::int32_t cueThicknessLogical = 2;

// The frame's thickness in device pixels at `dpi`.
inline std::int32_t cueThickness(std::int32_t dpi) { return toDevice(cueThicknessLogical, dpi); }

// The four bands of a frame of `thickness` inside `rect`: top, bottom, left
// and right, the side bands between the other two. A rectangle too small
// for two bands each way is filled whole; an empty one gives nothing.
std::vector<DeviceFill> frameFills(const DeviceRect& rect, std::int32_t thickness, Colour colour);

}  // namespace kelmocut::window
