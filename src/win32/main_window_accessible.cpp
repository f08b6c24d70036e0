#include "main_window_accessible.hpp"

#include <utility>
#include <vector>

#include "accessible_texts.hpp"
#include "main_window.hpp"
#include "paint_plan.hpp"
#include "window_accessible.hpp"

namespace kelmocut::window {

namespace {

shell::AccessibleView viewOf(std::vector<AccessibleText> texts) {
    const WindowGlobals& g = globals();
    return shell::AccessibleView{std::move(texts),
                                 std::vector<ControlBox>(g.layout.controls.begin(), g.layout.controls.end()), g.uiDpi};
}

// What the window shows now, from the same inputs as its painting.
shell::AccessibleView viewNow() { return viewOf(accessibleTexts(paintInputs())); }

}  // namespace

LRESULT answerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // Before the controls exist there is nothing of the window's own to tell.
    if (globals().resultList == nullptr) return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    return shell::answerGetObject(window, wParam, lParam, viewNow);
}

void announceAccessibleChanges(const std::vector<PaintItem>& painted) {
    static shell::AccessibleAnnouncer announcer;
    const WindowGlobals& g = globals();
    if (g.resultList == nullptr) return;
    announcer.update(g.mainWindow, viewOf(accessibleTexts(painted)), accessibleControlNames());
}

}  // namespace kelmocut::window
