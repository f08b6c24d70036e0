// Windows' high-contrast mode: the user has chosen a few system colours
// for windows, their texts, selections and buttons, and every program is
// to paint with those instead of its own. highContrastPalette puts them in
// place of the window's look, part by part; the shell reads them with
// GetSysColor and asks again when they or the mode change.
#pragma once

#include "palette.hpp"

namespace kelmocut::window {

// The system colours the window paints with in high contrast (the
// COLOR_* index each one is read from).
struct SystemColours {
    Colour window;         // COLOR_WINDOW
    Colour windowText;     // COLOR_WINDOWTEXT
    Colour highlight;      // COLOR_HIGHLIGHT
    Colour highlightText;  // COLOR_HIGHLIGHTTEXT
    Colour buttonFace;     // COLOR_BTNFACE
    Colour buttonText;     // COLOR_BTNTEXT
    Colour grayText;       // COLOR_GRAYTEXT
    bool operator==(const SystemColours&) const = default;
};

// Backgrounds, bands and cards in the window colour with every text, rule
// and strip in the window text colour; both kinds of button alike in the
// button colours, pressed in the highlight colours, disabled captions in
// gray text; rows in the window colours without zebra, the selection of the
// focused list in the highlight colours, the other list's selection framed
// in the highlight colour, the focused row framed in the window text
// colour; bars in the text colour on the row's background (on the
// selection, highlight text on highlight).
Palette highContrastPalette(const SystemColours& system);

// The palette to paint with: the system's colours in high contrast, the
// window's own look otherwise.
Palette paletteFor(bool highContrast, const SystemColours& system);

}  // namespace kelmocut::window
