// The keyboard shortcuts of the main window's message loop. The loop asks
// mapShortcut for every message it fetches; a command found is sent to the
// main window and the message is dropped.
#pragma once

#include <cstdint>
#include <optional>

namespace kelmocut::window {

// messageKind is the message id (only WM_KEYDOWN is ever mapped, never
// WM_SYSKEYDOWN), virtualKey its wParam, ctrlDown whether VK_CONTROL is down
// (GetKeyState negative), addressedToPartsList whether the message's window
// is the parts list (which then has the focus). With Ctrl down only N, O, S
// and E count, whatever the focus; Shift and Alt are not looked at. Without
// Ctrl, Insert, Delete and Enter count in the parts list only.
std::optional<int> mapShortcut(std::uint32_t messageKind, std::uintptr_t virtualKey, bool ctrlDown,
                               bool addressedToPartsList);

}  // namespace kelmocut::window
