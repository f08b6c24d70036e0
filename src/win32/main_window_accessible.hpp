// The main window's part in what a screen reader gets: its client area's
// accessible object and the announcements of its changed texts, fed from
// the window's state.
#pragma once

#include <windows.h>

#include <vector>

#include "paint_plan.hpp"

namespace kelmocut::window {

// WM_GETOBJECT of the main window.
LRESULT answerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam);

// Tells screen readers of the painted texts that changed since the last
// call, and names the unnamed controls again after a language switch.
// Every change of a painted text reaches the screen through a paint, so the
// window calls this as it paints, with the plan it has just painted.
void announceAccessibleChanges(const std::vector<PaintItem>& painted);

}  // namespace kelmocut::window
