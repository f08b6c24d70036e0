// How the nine owner-drawn buttons look (WM_DRAWITEM). The shell fills the
// outer rectangle with the border colour and the inner one with the fill,
// draws the window text centred into the inner rectangle in the strong font
// with the caption colour, and, when asked to, the focus frame: the bands
// of frameFills(focus, focusThickness, look.focus).
#pragma once

#include <cstdint>

#include "cue_frame.hpp"
#include "palette.hpp"
#include "ui_scale.hpp"

namespace kelmocut::window {

struct ButtonLook {
    Colour fill;
    Colour caption;
    Colour border;
    bool drawFocus = false;
    Colour focus;  // the focus frame, chosen to stand out from this fill
    bool operator==(const ButtonLook&) const = default;
};

// controlId is the button's command id; itemState the DRAWITEMSTRUCT state
// bits (drawcode::odsSelected, odsDisabled, odsFocus). Export CSV and Add are
// the accent buttons, all others are plain. The colours come from the
// palette's faces: accent or plain, pressed or not, with the disabled
// caption and border (and the disabled face unless pressed) when disabled,
// and Delete's own caption.
ButtonLook buttonLook(const Palette& colours, std::int32_t controlId, std::uint32_t itemState);

struct ButtonRects {
    DeviceRect outer;                 // the item rectangle, filled with the border colour
    DeviceRect inner;                 // 1 device pixel inside, filled with the fill colour
    DeviceRect focus;                 // toDevice(3) inside the inner rectangle: the focus frame's outer edge
    std::int32_t focusThickness = 0;  // cueThickness at the scale
    bool operator==(const ButtonRects&) const = default;
};

// The rectangles of a button whose item rectangle is `item`, at `dpi`.
ButtonRects buttonRects(const DeviceRect& item, std::int32_t dpi);

}  // namespace kelmocut::window
