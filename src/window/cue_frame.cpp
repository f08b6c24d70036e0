/*
 * Splits a frame into at most four solid fills that do not overlap.
 */
#include "cue_frame.hpp"

namespace kelmocut::window {

std::vector<DeviceFill> frameFills(const DeviceRect& rect, std::int32_t thickness, Colour colour) {
    if (rect.left >= rect.right || rect.top >= rect.bottom || thickness <= 0) return {};
    // With thickness 2, a rectangle 4 pixels wide is filled whole, as its side bands would meet;
    // at 5 one clear column remains.
    if (rect.right - rect.left <= 2 * thickness || rect.bottom - rect.top <= 2 * thickness) return {{rect, colour}};
    const std::int32_t innerTop = rect.top + thickness;
    const std::int32_t innerBottom = rect.bottom - thickness;
    return {
        {{rect.left, rect.top, rect.right, innerTop}, colour},
        {{rect.left, innerBottom, rect.right, rect.bottom}, colour},
        {{rect.left, innerTop, rect.left + thickness, innerBottom}, colour},
        {{rect.right - thickness, innerTop, rect.right, innerBottom}, colour},
    };
}

}  // namespace kelmocut::window
