// The tooltips of the lists' cut cells: a cell whose text ends in "…" shows
// its whole text under the pointer (the hover tip) and, when its row gets the
// keyboard focus, at the cell itself (the key tip, a tracking tooltip that
// stays until the focus moves on).
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace kelmocut::window {

// Makes both tooltips, owned by the main window, for both lists.
void createCellTips(HWND window);

// Hands a pointer message of a list to the hover tip, as a tooltip's own
// subclass would; a move onto another cell takes the last cell's tip away.
void relayPointerToCellTip(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// Answers the hover tip's TTN_GETDISPINFOW; false for any other
// notification, which is then not the tips'.
bool answerCellTip(NMHDR& header);

// Shows the key tip at the first cut cell of the list's focused row while
// the list has the keyboard focus; hides it otherwise.
void showKeyTip(HWND list);
void hideKeyTip();

}  // namespace kelmocut::window
