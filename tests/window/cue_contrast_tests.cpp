// The focus and selection cues and the utilisation bars stand out from what
// they are drawn on by at least 3:1 (the accessibility guidelines' contrast
// for the parts of a control), on every face and row they can appear on,
// and their frames grow with the scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button_paint.hpp"
#include "contrast.hpp"
#include "cue_frame.hpp"
#include "draw_codes.hpp"
#include "list_paint.hpp"
#include "palette.hpp"
#include "window_printers.hpp"

namespace kelmocut::window {
namespace {

using drawcode::odsDisabled;
using drawcode::odsFocus;
using drawcode::odsSelected;

// Shared by the tests of this first block and never changed, so their order does not matter.
const Palette specified = specifiedPalette();

// The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so black on white gives
// 1.05 / 0.05 = 21 in either order. The pale selection reaches only 1.75 on white and 1.63 on
// zebra, well below 3, which is why a row selected in the other list also needs a frame.
TEST(ContrastRatioTest, FollowsTheGuidelinesFormula) {
    const struct {
        const char* name;
        Colour a, b;
        double ratio;
    } cases[] = {
        {"black on white", {0, 0, 0}, {255, 255, 255}, 21.0},
        {"white on black", {255, 255, 255}, {0, 0, 0}, 21.0},
        {"a colour on itself", {19, 101, 77}, {19, 101, 77}, 1.0},
        // The linear part of the sRGB curve below 0.03928.
        {"near black", {10, 10, 10}, {0, 0, 0}, 1.0607},
        {"mid grey on white", {128, 128, 128}, {255, 255, 255}, 3.9494},
        {"accent green on white", palette::accentGreen, palette::white, 7.0086},
        {"the pale selection on white", palette::selectedRowIdle, palette::white, 1.7508},
        {"the pale selection on zebra", palette::selectedRowIdle, palette::zebra, 1.6324},
        // What DrawFocusRect's inversion makes of accent green, on it.
        {"inverted accent green on accent green", {236, 154, 178}, palette::accentGreen, 3.2812},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected ratios are rounded to four decimals, so they are compared with a tolerance
        // and not for equality.
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.001);
    }
}

// The bands come in the order top, bottom, left, right. Top and bottom take the full width and the
// sides only fill the gap between them, so no pixel is painted twice. A width of 4 with thickness
// 2 leaves no hole (2 + 2 = 4), and one fill covers it all.
TEST(CueFrameTest, FourBandsInsideTheRectangle) {
    const Colour ink = palette::ink;
    EXPECT_EQ(
        frameFills(DeviceRect{10, 20, 110, 53}, 3, ink),
        (std::vector<DeviceFill>{
            {{10, 20, 110, 23}, ink}, {{10, 50, 110, 53}, ink}, {{10, 23, 13, 50}, ink}, {{107, 23, 110, 50}, ink}}));
    // Too small for a hole in the middle: filled whole; nothing when empty.
    EXPECT_EQ(frameFills(DeviceRect{0, 0, 4, 30}, 2, ink), (std::vector<DeviceFill>{{{0, 0, 4, 30}, ink}}));
    // No width, as left and right are both 5; the next line has a thickness of 0. Both give no
    // fills, so code that indexes the result must check its size first.
    EXPECT_TRUE(frameFills(DeviceRect{5, 5, 5, 30}, 2, ink).empty());
    EXPECT_TRUE(frameFills(DeviceRect{0, 0, 40, 30}, 0, ink).empty());
}

TEST(CueFrameTest, ThicknessScalesWithTheDpi) {
    const struct { std::int32_t dpi, thickness; } cases[] = {{96, 2}, {120, 3}, {134, 3}, {144, 3}, {192, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(cueThickness(c.dpi), c.thickness);
        EXPECT_EQ(buttonRects(DeviceRect{0, 0, 120, 40}, c.dpi).focusThickness, c.thickness);
        // An unselected row with the focus is a state that draws a frame. At 27 pixels high it has
        // room for a hole even with bands of 4, so four bands are certain.
        const std::vector<DeviceFill> frame =
            rowCueFills(specified, DeviceRect{0, 0, 300, 27}, c.dpi, RowSelection::none, true);
        ASSERT_EQ(frame.size(), 4u);
        // Band 0 is the top one, so its height is the thickness; band 2 is the left one, so there
        // it is the width.
        EXPECT_EQ(frame[0].rect.bottom - frame[0].rect.top, c.thickness);
        EXPECT_EQ(frame[2].rect.right - frame[2].rect.left, c.thickness);
    }
}

// Every state in the table includes odsFocus, because without that bit drawFocus is false and
// there would be no frame to measure. Six buttons in three states cover the accent, plain, pressed
// and disabled fills.
TEST(ButtonFocusCueTest, StandsOutFromEveryFaceItIsDrawnOn) {
    const struct {
        const char* name;
        std::int32_t id;
    } buttons[] = {{"New", 101}, {"Save", 103}, {"Export", 104}, {"Add", 106}, {"Delete", 108}, {"stock", 111}};
    const struct {
        const char* name;
        std::uint32_t state;
    } states[] = {{"focused", odsFocus}, {"pressed", odsFocus | odsSelected}, {"disabled", odsFocus | odsDisabled}};
    for (const auto& button : buttons) {
        for (const auto& state : states) {
            SCOPED_TRACE(std::string(button.name) + " " + state.name);
            const ButtonLook look = buttonLook(specified, button.id, state.state);
            ASSERT_TRUE(look.drawFocus);
            EXPECT_GE(contrastRatio(look.focus, look.fill), cueContrast);
            // The geometry is checked at two scales, since the inset and the thickness both grow
            // with the DPI while the border stays at one pixel.
            for (const std::int32_t dpi : {96, 144}) {
                const ButtonRects rects = buttonRects(DeviceRect{10, 20, 130, 54}, dpi);
                const std::vector<DeviceFill> frame = frameFills(rects.focus, rects.focusThickness, look.focus);
                ASSERT_EQ(frame.size(), 4u);
                // The frame lies on the face, inside the border.
                for (const DeviceFill& band : frame) {
                    // Measured against inner, not outer: a band that reached the border would be
                    // seen against the border colour, for which the contrast above proves nothing.
                    EXPECT_GE(band.rect.left, rects.inner.left);
                    EXPECT_LE(band.rect.right, rects.inner.right);
                    EXPECT_GE(band.rect.top, rects.inner.top);
                    EXPECT_LE(band.rect.bottom, rects.inner.bottom);
                }
            }
        }
    }
}

// The states a row can be drawn in, with the colour the row has.
struct RowState {
    const char* name;
    // The index of the row in its list. Its parity picks the even or the odd background, so the
    // table alternates the two.
    std::size_t item;
    // Whether the row is selected, and if so whether its list is the one with the focus.
    RowSelection selection;
    // Whether the row is the list's focused one, which is independent of the selection: the last
    // two states differ only in this and in parity.
    bool focusRow;
};

const RowState rowStates[] = {
    {"even row", 0, RowSelection::none, false},
    {"odd row", 1, RowSelection::none, false},
    {"focused even row", 2, RowSelection::none, true},
    {"focused odd row", 3, RowSelection::none, true},
    {"selected in the other list, even", 4, RowSelection::unfocused, false},
    {"selected in the other list, odd", 5, RowSelection::unfocused, false},
    {"selected and focused", 6, RowSelection::focused, true},
    {"selected, the focus elsewhere", 7, RowSelection::focused, false},
};

TEST(RowCueTest, SelectionAndFocusStandOutFromTheRowsAround) {
    // The two backgrounds an unselected row can have. The cue has to stand out from both,
    // whichever of them lies next to it.
    const Colour neighbours[] = {palette::white, palette::zebra};
    // The row starts at 27 and not at 0, so a frame placed from the top of the list instead of
    // from the row would fail the checks below.
    const DeviceRect row{0, 27, 400, 54};
    for (const RowState& state : rowStates) {
        SCOPED_TRACE(state.name);
        const Colour background = rowColours(specified, state.item, state.selection).background;
        const std::vector<DeviceFill> cue = rowCueFills(specified, row, 96, state.selection, state.focusRow);
        // A frame appears for a selection in the list without the focus, or for a focused row that
        // is not selected. With RowSelection::focused there is none, whatever focusRow says, as
        // the fill is the cue then.
        const bool shown =
            state.selection == RowSelection::unfocused || (state.focusRow && state.selection == RowSelection::none);
        EXPECT_EQ(cue.size(), shown ? 4u : 0u);
        for (const DeviceFill& band : cue) {
            // The frame lies on the row, between its own fill and the rows around it.
            EXPECT_GE(band.rect.left, row.left);
            EXPECT_LE(band.rect.right, row.right);
            EXPECT_GE(band.rect.top, row.top);
            EXPECT_LE(band.rect.bottom, row.bottom);
            // The frame runs along the row's edge, so it is seen against the row's own fill on one
            // side and a neighbouring row on the other, and needs the contrast with each.
            EXPECT_GE(contrastRatio(band.colour, background), cueContrast);
            for (const Colour around : neighbours) EXPECT_GE(contrastRatio(band.colour, around), cueContrast);
        }
        // A selected row of the focused list shows itself by its fill.
        if (state.selection == RowSelection::focused) {
            for (const Colour around : neighbours) EXPECT_GE(contrastRatio(background, around), cueContrast);
        }
    }
}

// Both cues are frames of the same shape, so only colour tells them apart. If the two colours
// became equal, the user could not tell a selected row from a merely focused one.
TEST(RowCueTest, TheOtherListsSelectionAndTheFocusedRowLookApart) {
    const DeviceRect row{0, 0, 400, 27};
    const std::vector<DeviceFill> idle = rowCueFills(specified, row, 96, RowSelection::unfocused, false);
    const std::vector<DeviceFill> focus = rowCueFills(specified, row, 96, RowSelection::none, true);
    // front() on an empty vector is undefined, so a missing frame has to end the test here.
    ASSERT_FALSE(idle.empty());
    ASSERT_FALSE(focus.empty());
    EXPECT_NE(idle.front().colour, focus.front().colour);
    EXPECT_NE(rowColours(specified, 0, RowSelection::unfocused).background, rowColours(specified, 0).background);
}

TEST(UtilisationBarTest, TheUsedPartStandsOutFromItsTrackAndTheRowOnEveryRow) {
    const DeviceRect cell{100, 10, 244, 37};
    for (const RowState& state : rowStates) {
        for (const std::int32_t dpi : {96, 144}) {
            SCOPED_TRACE(testing::Message() << state.name << " at " << dpi);
            // The fills come in painting order: the row background, the track over it, then the
            // used part on top. The size is asserted first because the three are read by index.
            const UtilisationPaint paint =
                paintUtilisationCell(specified, cell, dpi, state.item, "6000", "3000", state.selection);
            ASSERT_EQ(paint.fills.size(), 3u);
            const Colour row = paint.fills[0].colour;
            const Colour track = paint.fills[1].colour;
            const Colour used = paint.fills[2].colour;
            // The cell paints its own background, so it has to use the row's colour for the same
            // state, or the cell would show as a patch in a selected row.
            EXPECT_EQ(row, rowColours(specified, state.item, state.selection).background);
            EXPECT_GE(contrastRatio(used, track), cueContrast);
            EXPECT_GE(contrastRatio(used, row), cueContrast);
        }
    }
}

}  // namespace
}  // namespace kelmocut::window

namespace kelmocut::window {
namespace {

// With no rows there is no row frame to show where the keyboard is, so the list area itself is
// framed. One row or the loss of focus removes the frame.
TEST(EmptyListCue, OnlyAnEmptyListWithTheFocusIsFramed) {
    const Palette colours = specifiedPalette();
    const DeviceRect area{0, 30, 800, 200};
    const std::vector<DeviceFill> frame = emptyListCueFills(colours, area, 96, true, 0);
    ASSERT_EQ(frame.size(), 4u);
    // One pixel inside the area, two thick at 96 DPI, in the focused row's colour.
    EXPECT_EQ(frame[0].rect, (DeviceRect{1, 31, 799, 33}));
    for (const DeviceFill& band : frame) {
        EXPECT_EQ(band.colour, colours.focusFrame);
        EXPECT_GE(contrastRatio(band.colour, colours.evenRow), 3.0);
    }
    // Only the thickness scales, from 2 to 3 pixels (31 to 34); the gap to the edge of the area
    // stays at one pixel.
    EXPECT_EQ(emptyListCueFills(colours, area, 144, true, 0)[0].rect, (DeviceRect{1, 31, 799, 34}));
    EXPECT_TRUE(emptyListCueFills(colours, area, 96, false, 0).empty());  // without the focus
    EXPECT_TRUE(emptyListCueFills(colours, area, 96, true, 3).empty());   // its rows show the focus
}

}  // namespace
}  // namespace kelmocut::window
