// The colours the window paints with, and what keeps them and the lists'
// cues on screen up to date: the system's colours in high contrast, the
// window's own look otherwise.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "palette.hpp"

namespace kelmocut::window {

// The palette of the painting. The platform is asked at the first call
// (the first paint) and again by followSystemColours.
const Palette& windowPalette();

// WM_SYSCOLORCHANGE and WM_SETTINGCHANGE: the system colours or the
// high-contrast setting may have changed. Asks again, passes the news on to
// the list views (common controls keep their own copy of the system
// colours) and repaints the whole window with the colours now in force.
void followSystemColours();

// A list's notification that moves its cues: a row's selected or focused
// state changed (LVN_ITEMCHANGED), or the list gained or lost the keyboard
// focus (NM_SETFOCUS, NM_KILLFOCUS). The rows concerned are invalidated
// whole: the list view itself invalidates a row from its indent on, which
// leaves the left edge of the row's fill and frame as they were.
void repaintRowCues(const NMHDR& header);

}  // namespace kelmocut::window
