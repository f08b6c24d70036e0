// Logical pixels (96 DPI) and device pixels. Every length on screen is
// designed in logical pixels and reaches the screen through toDevice, with
// exactly the rounding of Windows' MulDiv.
#pragma once

#include <cstdint>

namespace kelmocut::window {

// number * numerator / denominator with a 64-bit intermediate, rounded to
// the nearest integer, halves away from zero; -1 when the denominator is 0
// or the result does not fit 32 bits (as MulDiv does).
std::int32_t mulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

inline std::int32_t toDevice(std::int32_t logical, std::int32_t dpi) { return mulDiv(logical, dpi, 96); }
inline std::int32_t toLogical(std::int32_t device, std::int32_t dpi) { return mulDiv(device, 96, dpi); }

// A box in logical pixels: position and size.
struct LogicalBox {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const LogicalBox&) const = default;
};

// A rectangle in device pixels, right and bottom exclusive.
struct DeviceRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const DeviceRect&) const = default;
};

// Painted boxes are scaled corner by corner, so that boxes that touch in
// logical pixels still touch on screen: the right edge is toDevice(x + w),
// not toDevice(x) + toDevice(w).
inline DeviceRect toDeviceRect(const LogicalBox& box, std::int32_t dpi) {
    return DeviceRect{toDevice(box.x, dpi), toDevice(box.y, dpi), toDevice(box.x + box.width, dpi),
                      toDevice(box.y + box.height, dpi)};
}

}  // namespace kelmocut::window
