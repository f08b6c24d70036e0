#include "controls.hpp"

#include <stdexcept>
#include <string>

#include "main_window.hpp"

namespace kelmocut::window {

HWND createControl(HWND parent, const ControlSpec& spec, const DeviceBox& box) {
    const WindowGlobals& g = globals();
    const std::u16string className(spec.className);
    HWND control =
        CreateWindowExW(spec.exStyle, wide(className), wide(spec.text), spec.style, box.x, box.y, box.width, box.height,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), g.instance, nullptr);
    if (control == nullptr) throw std::runtime_error("a child control could not be created");
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font(spec.font)), TRUE);
    if (spec.textLimit > 0) SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(spec.textLimit), 0);
    if (spec.setsMargins) {
        const int margin = toDevice(fieldInnerMarginLogical, g.uiDpi);
        SendMessageW(control, EM_SETMARGINS, fieldMarginFlags, MAKELPARAM(margin, margin));
    }
    return control;
}

}  // namespace kelmocut::window
