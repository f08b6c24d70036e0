// The window's colours. The named colours below are the window's own look,
// the same in every language; the painting rules take them through a
// Palette, which says what each painted part is drawn in, so that Windows'
// high-contrast mode can put the system's colours in their place
// (system_palette.hpp). The shell turns a Colour into a COLORREF with
// colorRef.
#pragma once

#include <cstdint>

namespace kelmocut::window {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

// The Win32 COLORREF of a colour: 0x00BBGGRR.
constexpr std::uint32_t colorRef(Colour colour) {
    return static_cast<std::uint32_t>(colour.red) | (static_cast<std::uint32_t>(colour.green) << 8) |
           (static_cast<std::uint32_t>(colour.blue) << 16);
}

namespace palette {

inline constexpr Colour page{246, 247, 242};             // window background
inline constexpr Colour deepGreen{12, 58, 46};           // header and status bands, card values, pressed accent button
inline constexpr Colour accentGreen{19, 101, 77};        // accent buttons, first card's strip, utilisation bar
inline constexpr Colour ink{22, 53, 45};                 // section headings, button captions, list text
inline constexpr Colour mutedInk{72, 98, 90};            // card labels, usage hint
inline constexpr Colour mintCard{225, 239, 231};         // card background, pressed plain button
inline constexpr Colour softStrip{143, 183, 158};        // strip of cards 2 to 4
inline constexpr Colour rule{215, 226, 217};             // line under the button band, border of disabled buttons
inline constexpr Colour headerHint{216, 235, 222};       // hint text in the header
inline constexpr Colour tableHint{206, 229, 218};        // table hint in the status band
inline constexpr Colour changedAmber{255, 218, 135};     // status text while there are unsaved changes
inline constexpr Colour white{255, 255, 255};            // button band, plain buttons, light texts, even rows
inline constexpr Colour zebra{244, 248, 244};            // odd list rows
inline constexpr Colour selectedRow{19, 101, 77};        // the selected row of the list that has the focus
inline constexpr Colour selectedRowIdle{168, 204, 184};  // the selected row of a list without the focus
inline constexpr Colour track{227, 236, 225};            // empty part of a utilisation bar
inline constexpr Colour plainBorder{186, 206, 197};      // border of plain buttons
inline constexpr Colour disabledFill{232, 235, 231};     // disabled buttons
inline constexpr Colour disabledText{117, 133, 127};     // disabled buttons
inline constexpr Colour deleteRed{145, 53, 43};          // caption of the Delete button

}  // namespace palette

// One face of an owner-drawn button: its fill, the caption on it, the
// one-pixel border around it and the focus frame drawn on it.
struct FaceColours {
    Colour face, caption, border, focus;
    bool operator==(const FaceColours&) const = default;
};

// What each painted part is drawn in.
struct Palette {
    // The window's own picture.
    Colour page;            // window background
    Colour band;            // header and status bands
    Colour bandText;        // title and status text on the bands
    Colour headerHint;      // hint in the header band
    Colour tableHint;       // table hint in the status band
    Colour changedStatus;   // status text while there are unsaved changes
    Colour buttonBand;      // the band behind the buttons
    Colour rule;            // the line under the button band
    Colour card;            // totals cards
    Colour firstCardStrip;  // the strip of the first card
    Colour cardStrip;       // the strip of the other cards
    Colour cardLabel;
    Colour cardValue;
    Colour heading;    // section headings
    Colour usageHint;  // the hint on the cut list's caption line
    Colour note;       // the cut list's note, which is something to act on

    // The owner-drawn buttons. A disabled button takes its caption and
    // border from `disabled`; Delete's caption is its own on both plain faces.
    FaceColours plain, plainPressed, accent, accentPressed, disabled;
    Colour deleteCaption, deletePressedCaption;

    // The lists' rows.
    Colour rowText, evenRow, oddRow;
    Colour selectedRow, selectedRowText;  // the selected row of the list with the keyboard focus
    Colour idleRow, idleRowText;          // the selected row of a list without it
    Colour idleFrame;                     // the frame around that row
    Colour focusFrame;                    // the frame of the focused row that is not selected
    Colour track, bar;                    // utilisation: empty and used part
    Colour selectedTrack, selectedBar;    // the same on selectedRow

    bool operator==(const Palette&) const = default;
};

// The window's own look.
constexpr Palette specifiedPalette() {
    using namespace palette;
    Palette p;
    p.page = page;
    p.band = deepGreen;
    p.bandText = white;
    p.headerHint = headerHint;
    p.tableHint = tableHint;
    p.changedStatus = changedAmber;
    p.buttonBand = white;
    p.rule = rule;
    p.card = mintCard;
    p.firstCardStrip = accentGreen;
    p.cardStrip = softStrip;
    p.cardLabel = mutedInk;
    p.cardValue = deepGreen;
    p.heading = ink;
    p.usageHint = mutedInk;
    p.note = accentGreen;
    // An accent button's border is its own fill, so it shows no edge. The
    // focus frames are ink on the light faces and white on the green ones:
    // no one colour reaches 3:1 against both white and accent green.
    p.plain = {white, ink, plainBorder, ink};
    p.plainPressed = {mintCard, ink, plainBorder, ink};
    p.accent = {accentGreen, white, accentGreen, white};
    p.accentPressed = {deepGreen, white, deepGreen, white};
    p.disabled = {disabledFill, disabledText, rule, ink};
    p.deleteCaption = deleteRed;
    p.deletePressedCaption = deleteRed;
    p.rowText = ink;
    p.evenRow = white;
    p.oddRow = zebra;
    p.selectedRow = selectedRow;
    p.selectedRowText = white;
    p.idleRow = selectedRowIdle;
    p.idleRowText = ink;
    // The pale fill alone is too faint against white and zebra (1.75:1 and
    // 1.63:1); the deep green frame stands out from both and from the fill.
    p.idleFrame = deepGreen;
    p.focusFrame = accentGreen;
    p.track = track;
    p.bar = accentGreen;
    // On the selection green the bar turns round: a white used part on a
    // dark track, so that it stands out from the row as well.
    p.selectedTrack = deepGreen;
    p.selectedBar = white;
    return p;
}

}  // namespace kelmocut::window
