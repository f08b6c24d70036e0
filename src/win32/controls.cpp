/*
 * Creates the shell's windows for controls and tooltips and applies what must follow creation:
 * font, text limit, margins or wrap width. Both functions take the instance, fonts and dpi from
 * globals(), so these must be set up first, and both throw rather than return a null handle.
 */
#include "controls.hpp"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "main_window.hpp"

namespace kelmocut::window {

HWND createControl(HWND parent, const ControlSpec& spec, const DeviceBox& box) {
    const WindowGlobals& g = globals();
    const std::u16string className(spec.className);
    // For a child window the menu argument carries the control id, by which GetDlgItem finds it
    // later.
    HWND control =
        CreateWindowExW(spec.exStyle, wide(className), wide(spec.text), spec.style, box.x, box.y, box.width, box.height,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), g.instance, nullptr);
    if (control == nullptr) throw std::runtime_error("a child control could not be created");
    // WM_SETFONT passes no ownership: the font has to outlive the control.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font(spec.font)), TRUE);
    if (spec.textLimit > 0) SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(spec.textLimit), 0);
    if (spec.setsMargins) {
        const int margin = toDevice(fieldInnerMarginLogical, g.uiDpi);
        SendMessageW(control, EM_SETMARGINS, fieldMarginFlags, MAKELPARAM(margin, margin));
    }
    return control;
}

namespace {

// The widest a tip grows before it wraps, in logical pixels.
constexpr int tipWidthLogical = 600;

}  // namespace

HWND createTooltip(HWND owner) {
    const WindowGlobals& g = globals();
    HWND tip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, g.instance, nullptr);
    if (tip == nullptr) throw std::runtime_error("the tooltip could not be created");
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font(FontRole::body)), FALSE);
    // Setting a maximum width also makes the tooltip break lines; without it the text stays on one
    // line.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, toDevice(tipWidthLogical, g.uiDpi));
    return tip;
}

}  // namespace kelmocut::window
