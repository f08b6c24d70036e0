// The keyboard shortcuts of the main window's message loop. The loop asks
// mapShortcut for every message it fetches; a command found is sent to the
// main window and the message is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelmocut::window {

// messageKind is the message id (only WM_KEYDOWN is ever mapped, never
// WM_SYSKEYDOWN), virtualKey its wParam, ctrlDown whether VK_CONTROL is down
// (GetKeyState negative), addressedToPartsList whether the message's window
// is the parts list (which then has the focus). With Ctrl down only N, O, S,
// E, B (which switches the plan shown) and P (Print) count, whatever the
// focus; Shift and Alt are not looked at. Without Ctrl, Insert, Delete and Enter count in
// the parts list only.
std::optional<int> mapShortcut(std::uint32_t messageKind, std::uintptr_t virtualKey, bool ctrlDown,
                               bool addressedToPartsList);

// The name of the shortcut of the fewest-bars plan, as the menu and the
// notes show it; the same in every language.
inline constexpr std::u16string_view fewestBarsShortcutName = u"Ctrl+B";

// The name of a command's shortcut as a user reads it on the keys ("Ctrl+N",
// "Insert"), the same in every language; none for a command without one.
std::optional<std::u16string_view> shortcutName(int commandId);

// The tooltip of a command button: its caption, and its shortcut's name in
// brackets where it has one, so that the mouse teaches the keyboard.
std::u16string buttonTipText(int commandId, std::u16string_view caption);

// The command of a WM_SYSCOMMAND, for the window's own items of the system
// menu (the fewest-bars plan and Print); none for the system's commands
// (which go on to the system).
std::optional<int> systemMenuCommand(std::uintptr_t wParam);

// The system menu's Print item in the current language, with the shortcut
// after a tab. It stands just before the fewest-bars item, which stays last.
std::u16string printMenuText();

}  // namespace kelmocut::window
