// The window's one palette: every colour the painting uses, the same in
// every language. The shell turns a Colour into a COLORREF with colorRef.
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

}  // namespace kelmocut::window
