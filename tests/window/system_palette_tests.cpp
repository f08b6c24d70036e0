// High contrast: a set of system colours gives every painted part one of
// them, as the part's kind calls for; off, the window's own look is
// painted whatever the system colours are.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "button_paint.hpp"
#include "contrast.hpp"
#include "document_state.hpp"
#include "draw_codes.hpp"
#include "language_guard.hpp"
#include "list_paint.hpp"
#include "paint_plan.hpp"
#include "system_palette.hpp"
#include "window_printers.hpp"

namespace kelmocut::window {
namespace {

using drawcode::odsDisabled;
using drawcode::odsFocus;
using drawcode::odsSelected;

// Every colour different, so that a part painted in the wrong one shows.
const SystemColours distinct{
    {1, 2, 3},        // window
    {250, 251, 252},  // window text
    {40, 40, 200},    // highlight
    {255, 255, 0},    // highlight text
    {60, 60, 60},     // button face
    {200, 255, 200},  // button text
    {128, 128, 0},    // gray text
};

// Windows' "High Contrast Black" and "High Contrast White" schemes.
const SystemColours highContrastBlack{{0, 0, 0}, {255, 255, 255}, {26, 235, 255}, {0, 0, 0},
                                      {0, 0, 0}, {255, 255, 255}, {63, 242, 0}};
// Fields follow the order labelled in distinct. Window, highlight text and button face are all
// white here, so equality checks against this set could not tell those parts apart; it serves only
// the contrast checks at the end.
const SystemColours highContrastWhite{{255, 255, 255}, {0, 0, 0}, {55, 0, 110}, {255, 255, 255},
                                      {255, 255, 255}, {0, 0, 0}, {96, 0, 0}};

// Two quite different system sets must give the same palette while the flag is false, so a single
// system colour leaking through would break one of the comparisons. The last line ties
// paletteFor(true, ...) to highContrastPalette, which is why the tests below call
// highContrastPalette directly.
TEST(SystemPaletteTest, OffPaintsTheWindowsOwnLookWhateverTheSystemColours) {
    EXPECT_EQ(paletteFor(false, distinct), specifiedPalette());
    EXPECT_EQ(paletteFor(false, highContrastBlack), specifiedPalette());
    EXPECT_EQ(paletteFor(true, distinct), highContrastPalette(distinct));
}

// Walks the whole plan instead of naming its parts, so an item added to the window later is held
// to the same rule: window colour for areas, window text colour for lines and text.
TEST(SystemPaletteTest, TheWindowsPictureTakesTheWindowColours) {
    const test_support::LanguageGuard language(english);
    const DocumentState state = test_support::exampleState();
    PaintInputs inputs{1104, 779, 431, state, 96};
    inputs.palette = highContrastPalette(distinct);
    // get_if gives null for an alternative the variant does not hold, so each item reaches only
    // the branch of its own kind.
    for (const PaintItem& item : windowPaintPlan(inputs)) {
        if (const auto* fill = std::get_if<FillItem>(&item)) {
            // The rule and the card strips are lines: they take the text colour.
            const bool line = fill->box.height == 1 || fill->box.width == 4;
            EXPECT_EQ(fill->colour, line ? distinct.windowText : distinct.window)
                << fill->box.x << "," << fill->box.y << " " << fill->box.width << "x" << fill->box.height;
        } else if (const auto* text = std::get_if<TextItem>(&item)) {
            EXPECT_EQ(text->colour, distinct.windowText) << test_support::narrow(text->text);
        }
    }
}

// Pressing swaps fill and caption to the highlight pair but leaves the border in the button text
// colour. Disabling greys the caption and border and leaves fill and focus alone. The accent
// button, 106, gets no colour of its own here.
TEST(SystemPaletteTest, ButtonsTakeTheButtonColoursAndPressedOnesTheHighlight) {
    const Palette colours = highContrastPalette(distinct);
    const struct {
        const char* name;
        std::int32_t id;
        std::uint32_t state;
        Colour fill, caption, border, focus;
    } cases[] = {
        {"New", 101, odsFocus, distinct.buttonFace, distinct.buttonText, distinct.buttonText, distinct.buttonText},
        {"Add, an accent button", 106, odsFocus, distinct.buttonFace, distinct.buttonText, distinct.buttonText,
         distinct.buttonText},
        {"Delete", 108, odsFocus, distinct.buttonFace, distinct.buttonText, distinct.buttonText, distinct.buttonText},
        {"New pressed", 101, odsFocus | odsSelected, distinct.highlight, distinct.highlightText, distinct.buttonText,
         distinct.highlightText},
        {"Export pressed", 104, odsFocus | odsSelected, distinct.highlight, distinct.highlightText, distinct.buttonText,
         distinct.highlightText},
        {"Delete pressed", 108, odsSelected, distinct.highlight, distinct.highlightText, distinct.buttonText,
         distinct.highlightText},
        {"Save disabled", 103, odsDisabled, distinct.buttonFace, distinct.grayText, distinct.grayText,
         distinct.buttonText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is a set of bit flags. "Delete pressed" has no odsFocus and still expects
        // highlightText as its focus colour, so that colour follows the pressed state and not
        // whether the focus is there.
        const ButtonLook look = buttonLook(colours, c.id, c.state);
        EXPECT_EQ(look.fill, c.fill);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.border, c.border);
        EXPECT_EQ(look.focus, c.focus);
    }
}

// Item 1 expects the same background as item 0, so parity must not matter under high contrast. A
// selection in the focused list fills the row; one in the other list only frames it, over the
// plain window colour.
TEST(SystemPaletteTest, RowsCuesAndBarsTakeTheWindowAndHighlightColours) {
    const Palette colours = highContrastPalette(distinct);
    const DeviceRect row{0, 0, 300, 27};
    const DeviceRect cell{200, 0, 300, 27};
    const struct {
        const char* name;
        std::size_t item;
        RowSelection selection;
        bool focusRow;
        RowColours row;
        std::optional<Colour> frame;
        Colour track, bar;
    } cases[] = {
        {"even",
         0,
         RowSelection::none,
         false,
         {distinct.windowText, distinct.window},
         {},
         distinct.window,
         distinct.windowText},
        {"odd: no zebra",
         1,
         RowSelection::none,
         false,
         {distinct.windowText, distinct.window},
         {},
         distinct.window,
         distinct.windowText},
        {"focused",
         1,
         RowSelection::none,
         true,
         {distinct.windowText, distinct.window},
         distinct.windowText,
         distinct.window,
         distinct.windowText},
        {"selected, focused list",
         2,
         RowSelection::focused,
         true,
         {distinct.highlightText, distinct.highlight},
         {},
         distinct.highlight,
         distinct.highlightText},
        {"selected, other list",
         3,
         RowSelection::unfocused,
         false,
         {distinct.windowText, distinct.window},
         distinct.highlight,
         distinct.window,
         distinct.windowText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowColours(colours, c.item, c.selection), c.row);
        // The row that is selected in the focused list passes focusRow as true and still expects
        // no bands: the highlight fill already marks it, so the focus frame gives way.
        const std::vector<DeviceFill> cue = rowCueFills(colours, row, 96, c.selection, c.focusRow);
        // A frame is four bands, no frame is none. The assertion must stop the test on a mismatch,
        // because the loop below dereferences c.frame, which is empty in the cases that expect no
        // bands.
        ASSERT_EQ(cue.size(), c.frame ? 4u : 0u);
        for (const DeviceFill& band : cue) EXPECT_EQ(band.colour, *c.frame);
        const UtilisationPaint bar = paintUtilisationCell(colours, cell, 96, c.item, "6000", "3000", c.selection);
        // The fills come in painting order: cell background, then track, then bar on top. The
        // count is asserted first because the indexing below needs all three.
        ASSERT_EQ(bar.fills.size(), 3u);
        EXPECT_EQ(bar.fills[0].colour, c.row.background);
        EXPECT_EQ(bar.fills[1].colour, c.track);
        EXPECT_EQ(bar.fills[2].colour, c.bar);
    }
}

// With Windows' own schemes, the cues and bars still reach 3:1: the mapping
// never draws a cue in the colour of what lies under it.
TEST(SystemPaletteTest, CuesStandOutInWindowsOwnSchemes) {
    for (const auto& [name, system] : {std::pair{"black", highContrastBlack}, std::pair{"white", highContrastWhite}}) {
        SCOPED_TRACE(name);
        const Palette p = highContrastPalette(system);
        // The disabled face is included, so even a greyed caption has to reach the same contrast
        // as the others.
        for (const FaceColours& face : {p.plain, p.plainPressed, p.accent, p.accentPressed, p.disabled}) {
            EXPECT_GE(contrastRatio(face.focus, face.face), cueContrast);
            EXPECT_GE(contrastRatio(face.caption, face.face), cueContrast);
        }
        // Checking against evenRow covers odd rows too, since the test above shows both take the
        // window colour.
        EXPECT_GE(contrastRatio(p.focusFrame, p.evenRow), cueContrast);
        EXPECT_GE(contrastRatio(p.idleFrame, p.idleRow), cueContrast);
        EXPECT_GE(contrastRatio(p.bar, p.track), cueContrast);
        // The bar is measured against its track and against the row around it. The two coincide in
        // this mapping, but a track colour chosen separately later would still have to keep the
        // bar visible on both.
        EXPECT_GE(contrastRatio(p.bar, p.evenRow), cueContrast);
        EXPECT_GE(contrastRatio(p.selectedBar, p.selectedTrack), cueContrast);
        EXPECT_GE(contrastRatio(p.selectedBar, p.selectedRow), cueContrast);
    }
}

}  // namespace
}  // namespace kelmocut::window
