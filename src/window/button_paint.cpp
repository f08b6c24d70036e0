#include "button_paint.hpp"

#include "command_ids.hpp"
#include "draw_codes.hpp"

namespace kelmocut::window {

namespace {

bool isAccent(std::int32_t controlId) { return controlId == exportCsvCommand || controlId == addRowCommand; }

DeviceRect shrink(const DeviceRect& rect, std::int32_t by) {
    return DeviceRect{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

ButtonLook buttonLook(std::int32_t controlId, std::uint32_t itemState) {
    const bool disabled = (itemState & drawcode::odsDisabled) != 0;
    const bool pressed = (itemState & drawcode::odsSelected) != 0;
    const bool accent = isAccent(controlId);
    ButtonLook look;
    if (disabled) {
        look.fill = palette::disabledFill;
        look.caption = palette::disabledText;
    } else if (accent) {
        look.fill = palette::accentGreen;
        look.caption = palette::white;
    } else {
        look.fill = palette::white;
        look.caption = controlId == deleteRowCommand ? palette::deleteRed : palette::ink;
    }
    // Pressing changes the fill whatever else holds; a disabled button
    // cannot be pressed in practice, so the order only matters on paper.
    if (pressed) look.fill = accent ? palette::deepGreen : palette::mintCard;
    // An accent button's border is its own fill, so it shows no edge.
    if (disabled) {
        look.border = palette::rule;
    } else if (accent) {
        look.border = look.fill;
    } else {
        look.border = palette::plainBorder;
    }
    look.drawFocus = (itemState & drawcode::odsFocus) != 0;
    return look;
}

ButtonRects buttonRects(const DeviceRect& item, std::int32_t dpi) {
    const DeviceRect inner = shrink(item, 1);
    return ButtonRects{item, inner, shrink(inner, toDevice(3, dpi))};
}

}  // namespace kelmocut::window
