/*
 * Chooses the palette the window paints with. paletteFor returns either the built-in look or the
 * one that highContrastPalette fills in by giving each part of the window one of the seven system
 * colours.
 */
#include "system_palette.hpp"

namespace kelmocut::window {

Palette highContrastPalette(const SystemColours& s) {
    Palette p;
    p.page = s.window;
    p.band = s.window;
    p.bandText = s.windowText;
    p.headerHint = s.windowText;
    p.tableHint = s.windowText;
    p.changedStatus = s.windowText;
    p.buttonBand = s.window;
    p.rule = s.windowText;
    p.card = s.window;
    p.firstCardStrip = s.windowText;
    p.cardStrip = s.windowText;
    p.cardLabel = s.windowText;
    p.cardValue = s.windowText;
    p.heading = s.windowText;
    p.usageHint = s.windowText;
    p.note = s.windowText;

    // The border in the text colour outlines the button against a band of
    // the same colour as its face, which high-contrast schemes often have.
    p.plain = {s.buttonFace, s.buttonText, s.buttonText, s.buttonText};
    p.plainPressed = {s.highlight, s.highlightText, s.buttonText, s.highlightText};
    // The accent buttons copy the plain ones, so both plain entries must be filled in before these
    // two lines.
    p.accent = p.plain;
    p.accentPressed = p.plainPressed;
    p.disabled = {s.buttonFace, s.grayText, s.grayText, s.buttonText};
    p.deleteCaption = s.buttonText;
    p.deletePressedCaption = s.highlightText;

    p.rowText = s.windowText;
    p.evenRow = s.window;
    p.oddRow = s.window;
    p.selectedRow = s.highlight;
    p.selectedRowText = s.highlightText;
    p.idleRow = s.window;
    p.idleRowText = s.windowText;
    p.idleFrame = s.highlight;
    p.focusFrame = s.windowText;
    p.track = s.window;
    p.bar = s.windowText;
    // The same pair as selectedRow and selectedRowText, so the track merges with the selected row
    // and only the bar stands out.
    p.selectedTrack = s.highlight;
    p.selectedBar = s.highlightText;
    return p;
}

// system is read only in high contrast; otherwise its contents do not matter.
Palette paletteFor(bool highContrast, const SystemColours& system) {
    return highContrast ? highContrastPalette(system) : specifiedPalette();
}

}  // namespace kelmocut::window
