// Custom drawing of the two lists: what each draw stage calls for, the zebra
// rows and the utilisation bar of the result list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "contrast.hpp"
#include "document_state.hpp"
#include "draw_codes.hpp"
#include "language_guard.hpp"
#include "list_paint.hpp"
#include "palette.hpp"
#include "window_printers.hpp"

namespace kelmocut::window {
namespace {

using namespace drawcode;

// The ids tell customDrawStep which list is drawing. The result list alone has bar cells, and the
// 112 used in the table below is neither list.
constexpr std::int32_t partsId = 113;
constexpr std::int32_t resultId = 114;

// Const and shared by the tests below, so no test can change the colours another one expects.
const Palette specified = specifiedPalette();

// Each row gives one notification with the action and return code it must produce. Both are
// checked, because the action says what to paint now and the code tells the Windows list control
// which stages to send next.
TEST(CustomDrawStepTest, EachStageOfBothLists) {
    // A cell notification is the item pre-paint stage with the sub-item bit added, so the bit must
    // not be ignored: a cell would then be taken for a whole row.
    const std::uint32_t subitemPrepaint = cddsItemPrepaint | cddsSubitem;
    const std::uint32_t postpaint = cddsPostpaint;
    // A list control sends later stages only when an earlier answer asked for them. Without the
    // sub-item bit no cell stage arrives and no bar is painted; without the post-paint bit the row
    // cue has no stage to be drawn in.
    const std::uint32_t rowDraw = cdrfNotifySubitemDraw | cdrfNotifyPostPaint;
    // The answer to the whole list's pre-paint: the item bit brings the row stages, the post-paint
    // bit the final one in which paintListCue is called for.
    const std::uint32_t listDraw = cdrfNotifyItemDraw | cdrfNotifyPostPaint;
    const struct {
        const char* name;
        std::uint32_t stage;
        std::int32_t list;
        std::size_t item;
        std::int32_t subItem;
        ListDrawStep step;
    } cases[] = {
        {"parts pre-paint", cddsPrepaint, partsId, 0, 0, {ListDrawAction::none, listDraw}},
        {"result pre-paint", cddsPrepaint, resultId, 0, 0, {ListDrawAction::none, listDraw}},
        {"parts item", cddsItemPrepaint, partsId, 7, 0, {ListDrawAction::setRowColours, rowDraw}},
        {"result item", cddsItemPrepaint, resultId, 2, 0, {ListDrawAction::setRowColours, rowDraw}},
        {"result bar cell", subitemPrepaint, resultId, 0, 4, {ListDrawAction::paintUtilisation, cdrfSkipDefault}},
        {"result last bar cell", subitemPrepaint, resultId, 3, 4, {ListDrawAction::paintUtilisation, cdrfSkipDefault}},
        {"result row past the bars", subitemPrepaint, resultId, 4, 4, {ListDrawAction::none, cdrfDoDefault}},
        {"result offcut cell", subitemPrepaint, resultId, 0, 3, {ListDrawAction::none, cdrfDoDefault}},
        {"result number cell", subitemPrepaint, resultId, 0, 0, {ListDrawAction::none, cdrfDoDefault}},
        {"parts cell 4", subitemPrepaint, partsId, 0, 4, {ListDrawAction::none, cdrfDoDefault}},
        {"other list", subitemPrepaint, 112, 0, 4, {ListDrawAction::none, cdrfDoDefault}},
        {"post-paint", postpaint, resultId, 0, 0, {ListDrawAction::paintListCue, cdrfDoDefault}},
        {"parts item post-paint", cddsItemPostpaint, partsId, 3, 0, {ListDrawAction::paintRowCue, cdrfDoDefault}},
        {"result item post-paint", cddsItemPostpaint, resultId, 0, 4, {ListDrawAction::paintRowCue, cdrfDoDefault}},
        {"sub-item post-paint", cddsItemPostpaint | cddsSubitem, resultId, 0, 4, {ListDrawAction::none, cdrfDoDefault}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // The last argument is the number of bar rows. With 4, rows 0 to 3 have a bar in column 4,
        // and row 4 is the first that falls back to default drawing.
        const ListDrawStep step = customDrawStep(expected.stage, expected.list, expected.item, expected.subItem, 4);
        EXPECT_EQ(step.action, expected.step.action);
        EXPECT_EQ(step.result, expected.step.result);
    }
}

// rowColours takes no list id, so both lists share one rule. The list loop varies customDrawStep
// alone, which must ask for row colours in either list.
TEST(RowColoursTest, EvenRowsWhiteOddRowsZebraInBothLists) {
    // Indexed by row, so the number of entries must match the loop's bound of 6.
    const Colour backgrounds[] = {palette::white, palette::zebra, palette::white,
                                  palette::zebra, palette::white, palette::zebra};
    for (const std::int32_t list : {partsId, resultId}) {
        for (std::size_t item = 0; item < 6; ++item) {
            SCOPED_TRACE(testing::Message() << "list " << list << " row " << item);
            ASSERT_EQ(customDrawStep(cddsItemPrepaint, list, item, 0, 6).action, ListDrawAction::setRowColours);
            EXPECT_EQ(rowColours(specified, item), (RowColours{palette::ink, backgrounds[item]}));
        }
    }
    // The bar cell's background follows its row the same way.
    const DeviceRect cell{0, 0, 134, 27};
    // The background is the first fill of a cell, so front() is the colour behind the bar. The two
    // calls differ in the row index alone.
    EXPECT_EQ(paintUtilisationCell(specified, cell, 96, 0, "6000", "5586").fills.front().colour, palette::white);
    EXPECT_EQ(paintUtilisationCell(specified, cell, 96, 1, "6000", "5586").fills.front().colour, palette::zebra);
}

// Ratios are checked instead of fixed colours, so the palette may change as long as the selection
// stands out from both stripes by 1.5 and its text reaches 4.5, the usual minimum for readable
// body text.
TEST(RowColoursTest, ASelectedRowCanBeSeenFocusedOrNot) {
    for (const RowSelection selection : {RowSelection::focused, RowSelection::unfocused}) {
        SCOPED_TRACE(static_cast<int>(selection));
        // The same on even and odd rows: the selection hides the zebra.
        const RowColours colours = rowColours(specified, 0, selection);
        EXPECT_EQ(rowColours(specified, 1, selection), colours);
        EXPECT_GE(contrastRatio(colours.background, palette::white), 1.5);
        EXPECT_GE(contrastRatio(colours.background, palette::zebra), 1.5);
        EXPECT_GE(contrastRatio(colours.text, colours.background), 4.5);
    }
    // If these were equal, the two selected states could not be told apart on screen.
    EXPECT_NE(rowColours(specified, 0, RowSelection::focused), rowColours(specified, 0, RowSelection::unfocused));
    // Leaving the selection out means none. Row 3 is odd, so a lost zebra would show here.
    EXPECT_EQ(rowColours(specified, 3, RowSelection::none), rowColours(specified, 3));
}

// With the 7 pixel side margins of 96 DPI, the cell from 100 to 244 has a track from 107 to 237,
// which is 130 wide, and 3000 of 6000 fills 65 of it, up to 172. The selection must leave these
// edges alone.
TEST(UtilisationCellTest, ASelectedRowsCellHasTheSelectionBackgroundAndStillItsBar) {
    const DeviceRect cell{100, 10, 244, 37};
    // The reference for the rectangles. Row, lengths and DPI are the same as in the loop, so the
    // selection is the one difference.
    const UtilisationPaint plain = paintUtilisationCell(specified, cell, 96, 1, "6000", "3000");
    const struct {
        RowSelection selection;
        Colour track, bar;
    } cases[] = {
        // In the other list the pale selection leaves the bar as it is.
        {RowSelection::unfocused, palette::track, palette::accentGreen},
        // On the selection green the bar turns round, white on deep green.
        {RowSelection::focused, palette::deepGreen, palette::white},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.selection));
        const UtilisationPaint selected =
            paintUtilisationCell(specified, cell, 96, 1, "6000", "3000", expected.selection);
        ASSERT_EQ(selected.fills.size(), 3u);
        // The cell is painted apart from the rest of its row, so its background has to equal the
        // row's, or the bar column would break the selected row.
        EXPECT_EQ(selected.fills[0], (DeviceFill{cell, rowColours(specified, 1, expected.selection).background}));
        // Where track and bar lie does not change, only their colours.
        EXPECT_EQ(selected.fills[1], (DeviceFill{plain.fills[1].rect, expected.track}));
        EXPECT_EQ(selected.fills[2], (DeviceFill{plain.fills[2].rect, expected.bar}));
    }
}

// Text is cut when its width plus the padding exceeds the cell: 100 + 12 = 112 just fits, 101 + 12
// = 113 does not. Zero width is a case of its own, since 0 + 12 is more than 5 and would otherwise
// count as cut.
TEST(CellTextTest, IsCutWhenItAndItsPaddingDoNotFitTheCell) {
    struct Case {
        std::int32_t text, cell, dpi;
        bool cut;
    };
    const Case cases[] = {
        {100, 112, 96, false},  {101, 112, 96, true},   // 12 pixels of padding at 96 DPI
        {100, 118, 144, false}, {101, 118, 144, true},  // 18 at 144
        {0, 5, 96, false},                              // an empty cell needs no tip
        {463, 463, 96, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellTextIsCut(c.text, c.cell, c.dpi), c.cut) << c.text << " in " << c.cell << " at " << c.dpi;
    }
}

TEST(UtilisationCellTest, BarCoversTheUsedShareOfTheTrack) {
    // A cell 134 wide and 27 high (the usual row) at 96 DPI: the track is
    // 120 wide and 11 high.
    const DeviceRect cell{600, 54, 734, 81};
    // Inset by 7 at the sides and 8 above and below: 600 + 7 = 607, 734 - 7 = 727, 54 + 8 = 62 and
    // 81 - 8 = 73.
    const DeviceRect track{607, 62, 727, 73};
    // The width is 120 × used / stock, rounded to the nearest pixel but at least 1, so even a used
    // length of 0 leaves a one-pixel bar.
    const struct {
        const char* stock;
        const char* used;
        std::int32_t width;
    } cases[] = {
        {"6000", "5586", 112},  // 111.72
        {"6000", "5612", 112},  // 112.24
        {"6000", "3169", 63},   // 63.38
        {"6000", "3025", 61},   // 60.5 rounds up
        {"6000", "6000", 120},  // a full bar
        {"100000", "1", 1},     // a share under one pixel still shows
        {"6000", "0", 1},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.used << " of " << expected.stock);
        const UtilisationPaint paint = paintUtilisationCell(specified, cell, 96, 2, expected.stock, expected.used);
        EXPECT_EQ(paint.result, cdrfSkipDefault);
        ASSERT_EQ(paint.fills.size(), 3u);
        // Row 2 is even, hence white.
        EXPECT_EQ(paint.fills[0], (DeviceFill{cell, palette::white}));
        EXPECT_EQ(paint.fills[1], (DeviceFill{track, palette::track}));
        // The bar shares the track's left, top and bottom; its right edge alone depends on the
        // share.
        EXPECT_EQ(paint.fills[2], (DeviceFill{{track.left, track.top, track.left + expected.width, track.bottom},
                                              palette::accentGreen}));
    }
}

// The track needs at least one pixel between the margins in both directions. At 96 DPI that takes
// a width of 7 + 7 + 1 = 15 and a height of 8 + 8 + 1 = 17; at 144 DPI it takes 11 + 11 + 1 = 23
// and 12 + 12 + 1 = 25.
TEST(UtilisationCellTest, SmallCellsShowOnlyTheirBackground) {
    const struct {
        DeviceRect cell;
        std::int32_t dpi;
        bool track;
        DeviceRect trackRect;
    } cases[] = {
        {{0, 0, 14, 27}, 96, false, {}},
        {{0, 0, 15, 27}, 96, true, {7, 8, 8, 19}},
        {{0, 0, 134, 16}, 96, false, {}},
        {{0, 0, 134, 17}, 96, true, {7, 8, 127, 9}},
        {{0, 0, 0, 0}, 96, false, {}},
        {{50, 10, 40, 5}, 96, false, {}},  // an inverted rectangle
        // At 144 DPI the margins are 11 (10.5 rounded up) and 12.
        {{0, 0, 22, 40}, 144, false, {}},
        {{0, 0, 23, 40}, 144, true, {11, 12, 12, 28}},
        {{0, 0, 100, 24}, 144, false, {}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.cell.right - expected.cell.left << " x "
                                        << expected.cell.bottom - expected.cell.top << " at " << expected.dpi);
        const UtilisationPaint paint = paintUtilisationCell(specified, expected.cell, expected.dpi, 1, "6000", "5586");
        EXPECT_EQ(paint.result, cdrfSkipDefault);
        ASSERT_FALSE(paint.fills.empty());
        // Even an empty or inverted cell gets its background fill, with the rectangle passed on
        // unchanged.
        EXPECT_EQ(paint.fills[0], (DeviceFill{expected.cell, palette::zebra}));
        if (!expected.track) {
            // Exactly one fill, so track and bar are left out together.
            EXPECT_EQ(paint.fills.size(), 1u);
            continue;
        }
        ASSERT_EQ(paint.fills.size(), 3u);
        EXPECT_EQ(paint.fills[1].rect, expected.trackRect);
        // A one-pixel track still gets its bar.
        EXPECT_EQ(paint.fills[2].colour, palette::accentGreen);
    }
}

// A length counts if it is digits only, not empty and within a signed 32-bit integer: 2147483648
// is one above the maximum. A stock of 0 is a plain decimal but leaves no share to compute, while
// a used length of 0 is accepted and has its bar.
TEST(UtilisationCellTest, TextsThatAreNotPlainDecimalsGiveNoBar) {
    const DeviceRect cell{0, 0, 134, 27};
    const struct {
        const char* stock;
        const char* used;
    } cases[] = {
        {"", "5586"},      {"6000", ""},   {"abc", "5586"},        {"6000", "5,586"},
        {"-6000", "5586"}, {"6000", "-1"}, {"+6000", "5586"},      {"6000 ", "5586"},
        {" 6000", "5586"}, {"0", "5586"},  {"6000", "2147483648"}, {"99999999999", "5586"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << '"' << expected.used << "\" of \"" << expected.stock << '"');
        const UtilisationPaint paint = paintUtilisationCell(specified, cell, 96, 0, expected.stock, expected.used);
        EXPECT_EQ(paint.result, cdrfSkipDefault);
        // Background and track remain, so an unreadable length shows an empty track and not a
        // wrong share.
        ASSERT_EQ(paint.fills.size(), 2u);
        EXPECT_EQ(paint.fills[1].colour, palette::track);
    }
}

TEST(UtilisationCellTest, UsedBeyondTheStockStaysInsideTheTrack) {
    // 9000 of 6000 would be 180 pixels of a 120 pixel track. The bar is held at 120 and ends at
    // 127, like the track.
    const UtilisationPaint paint = paintUtilisationCell(specified, DeviceRect{0, 0, 134, 27}, 96, 0, "6000", "9000");
    ASSERT_EQ(paint.fills.size(), 3u);
    EXPECT_EQ(paint.fills[2].rect, (DeviceRect{7, 8, 127, 19}));
}

TEST(UtilisationCellTest, ExampleReportBarsAt96Dpi) {
    const test_support::LanguageGuard language(english);
    const DocumentState state = test_support::exampleState();
    // A reference into state, which therefore has to outlive the loop. Column 2 of a bar row is
    // the used length as text and is passed on as it stands, so it must hold bare digits to give a
    // bar.
    const std::vector<std::vector<std::string>>& bars = state.currentReport.barRows;
    const std::int32_t widths[] = {112, 112, 112, 63};
    // widths has four entries; a report with more bars would read past them.
    ASSERT_EQ(bars.size(), 4u);
    for (std::size_t item = 0; item < bars.size(); ++item) {
        SCOPED_TRACE(item);
        // Ties the column constant to the stage rule: each row's cell in utilisationColumn must
        // call for the bar before its painting is checked.
        ASSERT_EQ(customDrawStep(cddsItemPrepaint | cddsSubitem, resultId, item, utilisationColumn, bars.size()).action,
                  ListDrawAction::paintUtilisation);
        const UtilisationPaint paint = paintUtilisationCell(specified, DeviceRect{0, 0, 134, 27}, 96, item,
                                                            state.currentDocument.stockText, bars[item][2]);
        ASSERT_EQ(paint.fills.size(), 3u);
        EXPECT_EQ(paint.fills[2].rect.right - paint.fills[2].rect.left, widths[item]);
    }
}

}  // namespace
}  // namespace kelmocut::window
