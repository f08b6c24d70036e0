/*
 * One table pairs commands with their key, their Ctrl state and the name shown to users, so a
 * tooltip or menu text names the same key that the message loop obeys. mapShortcut searches the
 * table by key and shortcutName by command; buttonTipText and printMenuText build on shortcutName.
 * systemMenuCommand does not use the table.
 */
#include "shortcuts.hpp"

#include "command_ids.hpp"
#include "message_catalog.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {

namespace {

struct Shortcut {
    int command;
    std::uintptr_t virtualKey;
    bool ctrl;  // with Ctrl, wherever the focus is; without, in the parts list only
    std::u16string_view name;
};

// Ctrl with Insert, Delete or Enter is none of them, and falls through to
// normal handling.
constexpr Shortcut shortcuts[] = {
    {newDocumentCommand, win32::vkN, true, u"Ctrl+N"},
    {openCommand, win32::vkO, true, u"Ctrl+O"},
    {saveCommand, win32::vkS, true, u"Ctrl+S"},
    {exportCsvCommand, win32::vkE, true, u"Ctrl+E"},
    {fewestBarsCommand, win32::vkB, true, fewestBarsShortcutName},
    {printCommand, win32::vkP, true, u"Ctrl+P"},
    {addRowCommand, win32::vkInsert, false, u"Insert"},
    {deleteRowCommand, win32::vkDelete, false, u"Delete"},
    {editRowCommand, win32::vkReturn, false, u"Enter"},
};

}  // namespace

std::optional<int> mapShortcut(std::uint32_t messageKind, std::uintptr_t virtualKey, bool ctrlDown,
                               bool addressedToPartsList) {
    // Without Ctrl, keys sent to other windows leave here, so Delete or Enter pressed in another
    // control maps to no command.
    if (messageKind != win32::wmKeyDown || (!ctrlDown && !addressedToPartsList)) return std::nullopt;
    for (const Shortcut& shortcut : shortcuts) {
        // Both fields must match: Ctrl+Insert meets the Insert row, whose ctrl is false, and so
        // maps to nothing.
        if (shortcut.ctrl == ctrlDown && shortcut.virtualKey == virtualKey) return shortcut.command;
    }
    return std::nullopt;
}

std::optional<std::u16string_view> shortcutName(int commandId) {
    for (const Shortcut& shortcut : shortcuts) {
        if (shortcut.command == commandId) return shortcut.name;
    }
    return std::nullopt;
}

std::u16string buttonTipText(int commandId, std::u16string_view caption) {
    std::u16string text(caption);
    if (const std::optional<std::u16string_view> name = shortcutName(commandId)) {
        text += u" (";
        text += *name;
        text += u")";
    }
    return text;
}

std::optional<int> systemMenuCommand(std::uintptr_t wParam) {
    // The low four bits are the system's own.
    const std::uintptr_t item = wParam & ~std::uintptr_t{0xF};
    // An item can match only if its own low four bits are zero, because they were cleared from
    // wParam.
    if (item == fewestBarsMenuItem) return fewestBarsCommand;
    if (item == printMenuItem) return printCommand;
    return std::nullopt;
}

std::u16string printMenuText() {
    std::u16string text = localText("print");
    text += u'\t';
    // printCommand must keep its row in the table, since an empty result is not checked for here.
    text += *shortcutName(printCommand);
    return text;
}

}  // namespace kelmocut::window
