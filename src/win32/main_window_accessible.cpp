#include "main_window_accessible.hpp"

#include <vector>

#include "accessible_texts.hpp"
#include "current_document.hpp"
#include "main_window.hpp"
#include "paint_plan.hpp"
#include "plan_choice.hpp"
#include "window_accessible.hpp"

namespace kelmocut::window {

namespace {

// What the window shows now, from the same inputs as its painting.
shell::AccessibleView viewNow() {
    const WindowGlobals& g = globals();
    const PaintInputs inputs{g.layout.clientWidth, g.layout.clientHeight, g.layout.resultTop, documentState(), g.uiDpi,
                             &planChoice()};
    return shell::AccessibleView{accessibleTexts(inputs),
                                 std::vector<ControlBox>(g.layout.controls.begin(), g.layout.controls.end()), g.uiDpi};
}

}  // namespace

LRESULT answerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // Before the controls exist there is nothing of the window's own to tell.
    if (globals().resultList == nullptr) return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    return shell::answerGetObject(window, wParam, lParam, viewNow);
}

void announceAccessibleChanges() {
    static shell::AccessibleAnnouncer announcer;
    const WindowGlobals& g = globals();
    if (g.resultList == nullptr) return;
    announcer.update(g.mainWindow, viewNow(), accessibleControlNames());
}

}  // namespace kelmocut::window
