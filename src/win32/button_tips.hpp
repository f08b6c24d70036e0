// The tooltips of the nine command buttons: the caption and the shortcut
// that does the same, so that a mouse user learns the keys.
#pragma once

#include <windows.h>

namespace kelmocut::window {

// One tooltip over the nine buttons, owned by the main window.
void createButtonTips(HWND window);

// Answers the tooltip's TTN_GETDISPINFOW with the text for the button it
// is about to show over, in the current language; false for any other
// notification.
bool answerButtonTip(NMHDR& header);

}  // namespace kelmocut::window
