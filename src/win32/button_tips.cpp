/*
 * Registers the command buttons as tools of one shared tooltip and composes a tip's text only when
 * the tooltip asks for it, so the text follows the current document without the tools being
 * updated. createButtonTips needs the buttons to exist already, since it looks them up by id. The
 * handle it stores is what answerButtonTip checks the sender of a notification against.
 */
#include "button_tips.hpp"

#include <commctrl.h>

#include <string>

#include "command_ids.hpp"
#include "controls.hpp"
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
    HWND tip = createTooltip(window);
    for (const ControlSpec& spec : childControls) {
        if (!isCommandButton(spec.id)) continue;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The buttons get few messages, so the tooltip's own subclass costs
        // nothing that shows.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        // With TTF_IDISHWND the tool is identified by the button's own handle, which comes back as
        // idFrom when text is requested.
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
    // An id that matches no caption leaves the text empty, and a tooltip with empty text is not
    // shown.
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
