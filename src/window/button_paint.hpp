// How the nine owner-drawn buttons look (WM_DRAWITEM). The shell fills the
// outer rectangle with the border colour and the inner one with the fill,
// draws the window text centred into the inner rectangle in the strong font
// with the caption colour, and draws the focus rectangle when asked to.
#pragma once

#include <cstdint>

#include "palette.hpp"
#include "ui_scale.hpp"

namespace kelmocut::window {

struct ButtonLook {
    Colour fill;
    Colour caption;
    Colour border;
    bool drawFocus = false;
    bool operator==(const ButtonLook&) const = default;
};

// controlId is the button's command id; itemState the DRAWITEMSTRUCT state
// bits (drawcode::odsSelected, odsDisabled, odsFocus). Export CSV and Add are
// the accent buttons, all others are plain.
ButtonLook buttonLook(std::int32_t controlId, std::uint32_t itemState);

struct ButtonRects {
    DeviceRect outer;  // the item rectangle, filled with the border colour
    DeviceRect inner;  // 1 device pixel inside, filled with the fill colour
    DeviceRect focus;  // toDevice(3) inside the inner rectangle
    bool operator==(const ButtonRects&) const = default;
};

// The rectangles of a button whose item rectangle is `item`, at `dpi`.
ButtonRects buttonRects(const DeviceRect& item, std::int32_t dpi);

}  // namespace kelmocut::window
