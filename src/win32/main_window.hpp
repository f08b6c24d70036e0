// The Win32 shell of the main window: the process-wide window state, the
// window procedure and the operations that apply the portable rules to the
// real controls.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fonts.hpp"
#include "layout.hpp"
#include "paint_plan.hpp"
#include "scoped_handles.hpp"
#include "wide_text.hpp"
#include "search_worker.hpp"

namespace kelmocut::window {

// Alive from start-up to exit; owned by the user-interface thread. The
// window and its controls belong to the system; the fonts, icons and the
// image list belong to this state and outlive the window: start-up releases
// them after the message loop has ended (releaseResources).
struct WindowGlobals {
    HINSTANCE instance = nullptr;
    std::int32_t uiDpi = 96;
    shell::ScopedIcon largeIcon;
    shell::ScopedIcon smallIcon;
    HWND mainWindow = nullptr;
    HWND languageBox = nullptr;
    HWND partsList = nullptr;
    HWND resultList = nullptr;
    std::array<shell::ScopedFont, fontRoleCount> fonts;  // indexed by FontRole
    shell::ScopedImageList rowHeightImages;
    HWND focusBeforeDeactivation = nullptr;  // GetFocus() when the window was last deactivated
    bool refreshing = false;                 // set only while refreshViews runs
    MainLayout layout;                       // as last placed by placeControls
    // The best-plan search; made before the window and ended after the
    // message loop by start-up, which owns it.
    SearchWorker* searchWorker = nullptr;
    bool notePressed = false;  // the left button went down on the cut list's note
};

// Posted by the search worker's thread when an answer is ready; the window
// takes it on its own thread.
inline constexpr UINT bestPlanReadyMessage = WM_APP + 1;

WindowGlobals& globals();

// The font of a role.
HFONT font(FontRole role);

// Releases the fonts, the image list and the icons.
void releaseResources();

using shell::wide;

LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A warning box over the owner, captioned with the window title of the
// current language.
void showWarning(HWND owner, const std::u16string& text);

// Brings captions, title, columns, rows, selection, enabled states, layout
// and painting up to date with the current document, report and language.
void refreshViews(int rowToSelect);

// The parts list's selected row, negative for none.
int selectedPartsRow();

// The control id of a child of the main window; 0 for the frame itself and
// for any other window.
int mainControlId(HWND window);

// After a command, a question or a dialog: a focus left on the frame or on
// a command button goes to the parts list.
void settleFocus();

// Enables or disables the buttons that depend on the rows and the selection.
void updateCommandStates();

// Shows the plan chosen (first fit or the fewest bars) in the cut list, its
// utilisation bars, the cards, the hint and the note; the parts list is left
// as it is.
void showPlan();

// The report the cut list shows, which Export CSV writes.
const CutReport& shownReport();

// Places every control for the current client area by the layout rule and
// repaints; afterRefill when the lists have just been refilled (their
// column widths are then set with their redraw off).
void placeControls(bool afterRefill);

// The painting of the window (WM_PAINT), the owner-drawn buttons and the
// lists' custom draw.
// The inputs of the window's paint plan as the window stands now.
PaintInputs paintInputs();
// Draws a paint plan made from paintInputs.
void paintWindow(HDC dc, const std::vector<PaintItem>& plan);
void drawButton(const DRAWITEMSTRUCT& item);
LRESULT customDrawList(NMLVCUSTOMDRAW& draw);

}  // namespace kelmocut::window
