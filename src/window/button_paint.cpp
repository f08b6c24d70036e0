/*
 * Picks an owner-drawn button's colours from its command id and state bits, and derives from its
 * item rectangle the nested ones they fill.
 */
#include "button_paint.hpp"

#include "command_ids.hpp"
#include "draw_codes.hpp"

namespace kelmocut::window {

namespace {

bool isAccent(std::int32_t controlId) { return controlId == exportCsvCommand || controlId == addRowCommand; }

// Does not clamp: a rectangle narrower than twice `by` comes out with left past right.
DeviceRect shrink(const DeviceRect& rect, std::int32_t by) {
    return DeviceRect{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

ButtonLook buttonLook(const Palette& colours, std::int32_t controlId, std::uint32_t itemState) {
    const bool disabled = (itemState & drawcode::odsDisabled) != 0;
    const bool pressed = (itemState & drawcode::odsSelected) != 0;
    const bool accent = isAccent(controlId);
    const bool deleteButton = controlId == deleteRowCommand;
    // Pressing changes the face whatever else holds; a disabled button
    // cannot be pressed in practice, so the order only matters on paper.
    const FaceColours& face =
        accent ? (pressed ? colours.accentPressed : colours.accent) : (pressed ? colours.plainPressed : colours.plain);
    ButtonLook look;
    // Disabled and pressed together keep the pressed face under the disabled caption and border.
    look.fill = disabled && !pressed ? colours.disabled.face : face.face;
    if (disabled) {
        look.caption = colours.disabled.caption;
        look.border = colours.disabled.border;
    } else {
        look.caption = deleteButton ? (pressed ? colours.deletePressedCaption : colours.deleteCaption) : face.caption;
        look.border = face.border;
    }
    // Chosen by the same test as the fill, since a focus colour belongs to the face it lies on.
    look.focus = disabled && !pressed ? colours.disabled.focus : face.focus;
    look.drawFocus = (itemState & drawcode::odsFocus) != 0;
    return look;
}

ButtonRects buttonRects(const DeviceRect& item, std::int32_t dpi) {
    const DeviceRect inner = shrink(item, 1);
    // At 96 DPI an item of 0, 0, 100, 33 gives inner 1, 1, 99, 32 and focus 4, 4, 96, 29.
    return ButtonRects{item, inner, shrink(inner, toDevice(3, dpi)), cueThickness(dpi)};
}

}  // namespace kelmocut::window
