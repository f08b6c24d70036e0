#include "button_tips.hpp"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "command_ids.hpp"
#include "focus_rules.hpp"
#include "main_window.hpp"
#include "shortcuts.hpp"
#include "table_views.hpp"
#include "current_document.hpp"

namespace kelmocut::window {

namespace {

HWND& buttonTip() {
    static HWND tip = nullptr;
    return tip;
}

}  // namespace

void createButtonTips(HWND window) {
    WindowGlobals& g = globals();
    HWND tip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, g.instance, nullptr);
    if (tip == nullptr) throw std::runtime_error("the tooltip could not be created");
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font(FontRole::body)), FALSE);
    for (const ControlSpec& spec : childControls) {
        if (!isCommandButton(spec.id)) continue;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The buttons get few messages, so the tooltip's own subclass costs
        // nothing that shows.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window, spec.id));
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    buttonTip() = tip;
}

bool answerButtonTip(NMHDR& header) {
    if (header.hwndFrom != buttonTip() || buttonTip() == nullptr ||
        header.code != static_cast<UINT>(TTN_GETDISPINFOW)) {
        return false;
    }
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    static std::u16string text;  // read by the tooltip after the notification
    text.clear();
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(info.hdr.idFrom));
    for (const ButtonCaption& button : buttonCaptions(documentState().currentDocument)) {
        if (button.id == id) text = buttonTipText(id, button.caption);
    }
    info.lpszText = const_cast<wchar_t*>(wide(text));
    info.hinst = nullptr;
    return true;
}

}  // namespace kelmocut::window
