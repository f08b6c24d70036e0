// The looks of the owner-drawn buttons in every state, their rectangles, and
// the palette as the shell hands it to GDI.
#include <gtest/gtest.h>

#include "button_paint.hpp"
#include "draw_codes.hpp"
#include "palette.hpp"
#include "window_printers.hpp"

namespace kelmocut::window {
namespace {

using drawcode::odsDisabled;
using drawcode::odsFocus;
using drawcode::odsSelected;

// Ids as plain numbers. In the table below only Export (104) and Add (106) take the accent look,
// and only Delete (108) has a red caption.
constexpr std::int32_t newId = 101;
constexpr std::int32_t saveId = 103;
constexpr std::int32_t exportId = 104;
constexpr std::int32_t exampleId = 105;
constexpr std::int32_t addId = 106;
constexpr std::int32_t editId = 107;
constexpr std::int32_t deleteId = 108;
constexpr std::int32_t stockId = 111;

// Three rules meet here. Disabled outranks accent, so a disabled Export looks exactly like a
// disabled Save. Pressed changes the fill, and the border follows it on accent buttons only. The
// focus colour is white on an enabled accent button and ink on the others, even when drawFocus is
// false.
TEST(ButtonLookTest, EveryStateOfAccentAndPlainButtons) {
    using namespace palette;
    const struct {
        const char* name;
        std::int32_t id;
        std::uint32_t state;
        // Filled by position: fill, caption, border, drawFocus, focus. Four of the five are
        // colours, so two swapped values would still compile.
        ButtonLook look;
    } cases[] = {
        {"Add", addId, 0, {accentGreen, white, accentGreen, false, white}},
        {"Add pressed and held", addId, odsSelected | odsFocus, {deepGreen, white, deepGreen, true, white}},
        {"Export focused", exportId, odsFocus, {accentGreen, white, accentGreen, true, white}},
        {"Export pressed", exportId, odsSelected, {deepGreen, white, deepGreen, false, white}},
        {"Export disabled", exportId, odsDisabled, {disabledFill, disabledText, rule, false, ink}},
        {"New", newId, 0, {white, ink, plainBorder, false, ink}},
        {"New pressed", newId, odsSelected, {mintCard, ink, plainBorder, false, ink}},
        {"Example focused", exampleId, odsFocus, {white, ink, plainBorder, true, ink}},
        {"Save disabled", saveId, odsDisabled, {disabledFill, disabledText, rule, false, ink}},
        {"Edit disabled", editId, odsDisabled, {disabledFill, disabledText, rule, false, ink}},
        {"Delete", deleteId, 0, {white, deleteRed, plainBorder, false, ink}},
        {"Delete pressed", deleteId, odsSelected | odsFocus, {mintCard, deleteRed, plainBorder, true, ink}},
        {"Delete disabled", deleteId, odsDisabled, {disabledFill, disabledText, rule, false, ink}},
        {"stock and kerf", stockId, 0, {white, ink, plainBorder, false, ink}},
        // Bits the painting does not know (ODS_DEFAULT, ODS_NOACCEL) change nothing.
        {"Add with other bits", addId, 0x0020 | 0x0100, {accentGreen, white, accentGreen, false, white}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // The fields are compared one at a time, so a failure names the field, while the trace
        // above names the button and its state.
        const ButtonLook look = buttonLook(specifiedPalette(), expected.id, expected.state);
        EXPECT_EQ(look.fill, expected.look.fill);
        EXPECT_EQ(look.caption, expected.look.caption);
        EXPECT_EQ(look.border, expected.look.border);
        EXPECT_EQ(look.drawFocus, expected.look.drawFocus);
        EXPECT_EQ(look.focus, expected.look.focus);
    }
}

// The focus rectangle is inset by the one-pixel border plus 3 logical pixels scaled to the DPI. At
// 144 DPI that is 1 + 5 = 6, which moves the left edge from 10 to 16 and the right edge from 110
// to 104.
TEST(ButtonRectsTest, BorderIsOnePixelAndFocusScalesWithDpi) {
    const DeviceRect item{10, 20, 110, 53};
    const struct {
        std::int32_t dpi;
        DeviceRect focus;
    } cases[] = {
        {96, {14, 24, 106, 49}},   // 3 pixels
        {120, {15, 25, 105, 48}},  // 3.75 rounds to 4
        {144, {16, 26, 104, 47}},  // 4.5 rounds up to 5
        {192, {17, 27, 103, 46}},  // 6
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.dpi);
        const ButtonRects rects = buttonRects(item, expected.dpi);
        EXPECT_EQ(rects.outer, item);
        // The border stays one device pixel at every scale.
        EXPECT_EQ(rects.inner, (DeviceRect{11, 21, 109, 52}));
        EXPECT_EQ(rects.focus, expected.focus);
    }
}

// GDI wants a colour as 0x00BBGGRR, while the table is written as #RRGGBB. Accent green 0x13654D
// must therefore come out as 0x004D6513.
TEST(PaletteTest, ColorRefIsBlueGreenRedFromTheHexValues) {
    using namespace palette;
    const struct {
        const char* name;
        Colour colour;
        std::uint32_t hex;  // #RRGGBB
    } cases[] = {
        {"page", page, 0xF6F7F2},
        {"deep green", deepGreen, 0x0C3A2E},
        {"accent green", accentGreen, 0x13654D},
        {"ink", ink, 0x16352D},
        {"muted ink", mutedInk, 0x48625A},
        {"mint card", mintCard, 0xE1EFE7},
        {"soft strip", softStrip, 0x8FB79E},
        {"rule", rule, 0xD7E2D9},
        {"header hint", headerHint, 0xD8EBDE},
        {"table hint", tableHint, 0xCEE5DA},
        {"changed amber", changedAmber, 0xFFDA87},
        {"white", white, 0xFFFFFF},
        {"zebra", zebra, 0xF4F8F4},
        {"track", track, 0xE3ECE1},
        {"plain border", plainBorder, 0xBACEC5},
        {"disabled fill", disabledFill, 0xE8EBE7},
        {"disabled text", disabledText, 0x75857F},
        {"delete red", deleteRed, 0x91352B},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // The expected bytes are split out with shifts here, independently of colorRef, so a red
        // and blue mix-up there cannot hide.
        const std::uint32_t red = expected.hex >> 16, green = (expected.hex >> 8) & 0xFF, blue = expected.hex & 0xFF;
        EXPECT_EQ(colorRef(expected.colour), (blue << 16) | (green << 8) | red);
    }
    // Checked while compiling: colorRef has to stay constexpr, and a wrong byte order stops the
    // build. Three different bytes show up any swap, which white or a grey would not.
    static_assert(colorRef(Colour{0x12, 0x34, 0x56}) == 0x00563412);
}

}  // namespace
}  // namespace kelmocut::window
