// The Win32 shell of the main window: the process-wide window state, the
// window procedure and the operations that apply the portable rules to the
// real controls. Windows only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <string>

#include "layout.hpp"

namespace kelmocut::window {

// Alive from start-up to exit; owned by the user-interface thread. The
// fonts and the image list outlive the window and are released by start-up
// after the message loop has ended.
struct WindowGlobals {
    HINSTANCE instance = nullptr;
    std::int32_t uiDpi = 96;
    HICON largeIcon = nullptr;
    HICON smallIcon = nullptr;
    HWND mainWindow = nullptr;
    HWND languageBox = nullptr;
    HWND partsList = nullptr;
    HWND resultList = nullptr;
    std::array<HFONT, fontSpecs.size()> fonts{};  // in the order of fontSpecs
    HIMAGELIST rowHeightImages = nullptr;
    bool refreshing = false;  // set only while refreshViews runs
    MainLayout layout;        // as last recorded by layoutControls
};

WindowGlobals& globals();

// UTF-16 text as the W functions take it (wchar_t is 16 bits on Windows).
inline const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
// A view that is known to end in a zero, as the constants of the rules do.
inline const wchar_t* wide(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }

LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A warning box over the owner, captioned with the window title of the
// current language.
void showWarning(HWND owner, const std::u16string& text);

// Brings captions, title, columns, rows, selection, enabled states, layout
// and painting up to date with the current document, report and language.
void refreshViews(int rowToSelect);

// Enables or disables the buttons that depend on the rows and the selection.
void updateCommandStates();

// Places every control for the current client area and repaints.
void layoutControls();

// The painting of the window, the owner-drawn buttons and the lists.
void paintWindow(HDC dc);
void drawButton(const DRAWITEMSTRUCT& item);
LRESULT customDrawList(NMLVCUSTOMDRAW& draw);

}  // namespace kelmocut::window
