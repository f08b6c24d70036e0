// The placing of the twelve child controls for typical, minimal and too
// small client areas; the column widths; the creation table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

#include "command_ids.hpp"
#include "layout.hpp"
#include "ui_language.hpp"

namespace kelmocut::window {
namespace {

// The box of a control id; std::out_of_range for an id that is not one of
// the twelve.
const LogicalBox& boxOf(const MainLayout& layout, int id) {
    // The reference points into the layout passed in, so callers keep that layout in a local
    // variable for as long as they use the box.
    for (const ControlBox& control : layout.controls)
        if (control.id == id) return control.box;
    throw std::out_of_range("no control with this id in the main layout");
}

// The vertical split follows m = (H - 325) / 2, here (777 - 325) / 2 = 226. resultTop is 294 + m =
// 520, the parts list is m - 29 = 197 high, and the result list gets H - resultTop - 45 = 212.
TEST(LayoutControls, DesignSize) {
    const MainLayout layout = layoutControls(1104, 777);
    EXPECT_EQ(layout.clientWidth, 1104);
    EXPECT_EQ(layout.clientHeight, 777);
    EXPECT_EQ(layout.resultTop, 520);  // m = 226
    // Language box, Export, Delete and both lists end at 1084, which is 20 short of the client
    // width. The height of 170 is more than the closed box shows, because Windows counts the
    // drop-down list in a combo box's height.
    EXPECT_EQ(boxOf(layout, languageBoxId), (LogicalBox{945, 27, 139, 170}));
    // The left group is fixed, with gaps of 8: New ends at 20 + 101 = 121 and Open starts at 129.
    EXPECT_EQ(boxOf(layout, newDocumentCommand), (LogicalBox{20, 97, 101, 33}));
    EXPECT_EQ(boxOf(layout, openCommand), (LogicalBox{129, 97, 141, 33}));
    EXPECT_EQ(boxOf(layout, saveCommand), (LogicalBox{278, 97, 157, 33}));
    EXPECT_EQ(boxOf(layout, exampleCommand), (LogicalBox{443, 97, 100, 33}));
    EXPECT_EQ(boxOf(layout, exportCsvCommand), (LogicalBox{912, 97, 172, 33}));
    EXPECT_EQ(boxOf(layout, stockAndKerfCommand), (LogicalBox{202, 240, 290, 33}));
    // Add, Edit and Delete hang on the right edge, again 8 apart, so they move with the client
    // width while the stock button keeps its x of 202.
    EXPECT_EQ(boxOf(layout, addRowCommand), (LogicalBox{696, 240, 134, 33}));
    EXPECT_EQ(boxOf(layout, editRowCommand), (LogicalBox{838, 240, 120, 33}));
    EXPECT_EQ(boxOf(layout, deleteRowCommand), (LogicalBox{966, 240, 118, 33}));
    EXPECT_EQ(boxOf(layout, partsListId), (LogicalBox{20, 282, 1064, 197}));
    EXPECT_EQ(boxOf(layout, resultListId), (LogicalBox{20, 520, 1064, 212}));
}

TEST(LayoutControls, NearTheMinimumTrackingSize) {
    const MainLayout layout = layoutControls(894, 585);
    EXPECT_EQ(layout.resultTop, 424);  // m = 130
    EXPECT_EQ(boxOf(layout, partsListId), (LogicalBox{20, 282, 854, 101}));
    EXPECT_EQ(boxOf(layout, resultListId), (LogicalBox{20, 424, 854, 116}));
    // The stock button narrows so that it ends left of Add.
    const LogicalBox stock = boxOf(layout, stockAndKerfCommand);
    // At its full 290 the button would end at 492, past Add's left edge at 486. It is cut to 268
    // so that 16 pixels stay free between the two.
    EXPECT_EQ(stock.width, 268);
    EXPECT_EQ(stock.x + stock.width, 470);
    EXPECT_EQ(boxOf(layout, addRowCommand).x, 486);
}

// One client height and the values expected for it; the width is the same in all cases, as it
// plays no part in the vertical split.
struct LowCase {
    std::int32_t height;
    std::int32_t resultTop;
    std::int32_t partsHeight;
    std::int32_t resultHeight;
};

class LowClientArea : public ::testing::TestWithParam<LowCase> {};

// Below H = 527 the parts list keeps 72 while resultTop still follows m;
// the result list keeps 72 once H - resultTop - 45 falls below it.
TEST_P(LowClientArea, ListsKeepTheirMinimumHeight) {
    const LowCase& c = GetParam();
    // With H = 400, m is 37 and resultTop 331. The parts list would get 37 - 29 = 8 and the result
    // list 400 - 331 - 45 = 24, so both are raised to 72.
    const MainLayout layout = layoutControls(1000, c.height);
    EXPECT_EQ(layout.resultTop, c.resultTop);
    EXPECT_EQ(boxOf(layout, partsListId).height, c.partsHeight);
    EXPECT_EQ(boxOf(layout, resultListId).y, c.resultTop);
    EXPECT_EQ(boxOf(layout, resultListId).height, c.resultHeight);
}

// The cases sit on both sides of each limit. Integer division in C++ truncates towards zero, so
// 324 gives m = 0 and resultTop 294, while 322 gives -3 / 2 = -1 and 293; a floor or a shift would
// change these results.
INSTANTIATE_TEST_SUITE_P(Heights, LowClientArea,
                         ::testing::Values(LowCase{528, 395, 72, 88},  // m = 101: exactly 72
                                           LowCase{527, 395, 72, 87},  // m = 101 (truncated)
                                           LowCase{526, 394, 72, 87},  // m = 100: 71 would be less
                                           LowCase{400, 331, 72, 72},  // m = 37
                                           // m = (324 - 325) / 2 truncates to 0, not -1.
                                           LowCase{324, 294, 72, 72}, LowCase{322, 293, 72, 72}));  // m = -1

TEST(LayoutControls, ControlsAreListedInCreationOrder) {
    const MainLayout layout = layoutControls(1104, 777);
    ASSERT_EQ(layout.controls.size(), childControls.size());
    // Entry i has to mean the same control in both tables. A control added to or moved in one of
    // them must be changed in the other too.
    for (std::size_t i = 0; i < childControls.size(); ++i) EXPECT_EQ(layout.controls[i].id, childControls[i].id);
    EXPECT_TRUE(std::none_of(layout.controls.begin(), layout.controls.end(),
                             [](const ControlBox& control) { return control.id == 109; }));
}

// The conversion to logical pixels has to round. Cutting 776.8 down to 776 would make m 225 and
// put resultTop at 519.
TEST(LayoutControls, FromDeviceClientArea) {
    // 1380 x 971 device pixels at 120 DPI are 1104 x 776.8 -> 777 logical.
    const MainLayout layout = layoutForClientArea(1380, 971, 120);
    EXPECT_EQ(layout.clientWidth, 1104);
    EXPECT_EQ(layout.clientHeight, 777);
    EXPECT_EQ(layout.resultTop, 520);
}

TEST(LayoutControls, ChildBoxesScaleValueByValue) {
    // At 120 DPI: x 129 -> 161.25 -> 161, width 141 -> 176.25 -> 176; the
    // far corner scaled on its own would be 270 -> 337.5 -> 338, one more.
    EXPECT_EQ(toDeviceBox(LogicalBox{129, 97, 141, 33}, 120), (DeviceBox{161, 121, 176, 41}));
    // toDeviceRect scales the edges and toDeviceBox the position and size, so the two may differ
    // by a pixel: 161 + 176 = 337 against 338 here. Do not swap one for the other.
    EXPECT_EQ(toDeviceRect(LogicalBox{129, 97, 141, 33}, 120).right, 338);
    EXPECT_EQ(toDeviceBox(LogicalBox{20, 282, 1064, 197}, 96), (DeviceBox{20, 282, 1064, 197}));
}

struct ColumnCase {
    // Becomes part of the test's name, for which GoogleTest accepts no spaces or punctuation, so
    // keep to letters and digits.
    const char* name;
    // The width of the list's client area in device pixels, not logical ones.
    std::int32_t clientRight;
    std::int32_t dpi;
    bool resultList;
    std::vector<std::int32_t> widths;
};

class ColumnWidths : public ::testing::TestWithParam<ColumnCase> {};

// The available width is clientRight less a margin of 4 logical pixels, but at least the scaled
// sum of the weights. Each column gets available * weight / sum, cut down to a whole pixel: 1056 *
// 55 / 831 = 69.9 gives 69. The lost fractions are not handed out again, so the five result
// columns add up to 1053 of 1056.
TEST_P(ColumnWidths, ShareTheListWidthByWeight) {
    const ColumnCase& c = GetParam();
    const std::vector<std::int32_t> widths = c.resultList ? columnWidths(c.clientRight, resultColumnWeights, c.dpi)
                                                          : columnWidths(c.clientRight, partsColumnWeights, c.dpi);
    EXPECT_EQ(widths, c.widths);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ColumnWidths,
    ::testing::Values(ColumnCase{"Parts1060", 1060, 96, false, {462, 297, 297}},           // available 1056
                      ColumnCase{"Result1060", 1060, 96, true, {69, 470, 162, 170, 182}},  // available 1056
                      ColumnCase{"Result850", 850, 96, true, {55, 376, 130, 136, 146}},    // available 846
                      // Narrower than the design width: the columns keep it and the list
                      // scrolls sideways.
                      ColumnCase{"Parts300", 300, 96, false, {350, 225, 225}},
                      ColumnCase{"Result0", 0, 96, true, {55, 370, 128, 134, 144}},
                      // At 144 DPI the floor is toDevice(800) = 1200 and the margin 6.
                      ColumnCase{"Parts144Narrow", 1000, 144, false, {525, 337, 337}},
                      ColumnCase{"Parts144Wide", 1606, 144, false, {700, 450, 450}}),
    [](const ::testing::TestParamInfo<ColumnCase>& param) { return std::string(param.param.name); });

// The weights are also the narrowest widths at 96 DPI. They add up to 800 for the parts list and
// 831 for the result list, so changing one moves the point where sideways scrolling starts.
TEST(ColumnWeights, DesignWidthsOfTheTwoLists) {
    EXPECT_EQ(std::vector<std::int32_t>(partsColumnWeights.begin(), partsColumnWeights.end()),
              (std::vector<std::int32_t>{350, 225, 225}));
    EXPECT_EQ(std::vector<std::int32_t>(resultColumnWeights.begin(), resultColumnWeights.end()),
              (std::vector<std::int32_t>{55, 370, 128, 134, 144}));
}

// No weights give no columns. Weights that are all zero have a sum of 0, which must not be divided
// by; each column then gets a width of 0.
TEST(ColumnWeights, DegenerateWeights) {
    EXPECT_TRUE(columnWidths(1060, {}, 96).empty());
    const std::vector<std::int32_t> zeros{0, 0};
    EXPECT_EQ(columnWidths(1060, zeros, 96), (std::vector<std::int32_t>{0, 0}));
}

TEST(ChildControls, CreationTable) {
    struct Expected {
        int id;
        std::u16string_view className;
        std::uint32_t style;
        std::uint32_t exStyle;
    };
    // The order matters as much as the values, and it is not the order of the ids: 112 comes first
    // and 105 stands before 104.
    const Expected expected[] = {
        {112, u"ComboBox", 0x210003, 0},
        {101, u"BUTTON", 0x1000B, 0},
        {102, u"BUTTON", 0x1000B, 0},
        {103, u"BUTTON", 0x1000B, 0},
        {105, u"BUTTON", 0x1000B, 0},
        {104, u"BUTTON", 0x1000B, 0},
        {111, u"BUTTON", 0x1000B, 0},
        {106, u"BUTTON", 0x1000B, 0},
        {107, u"BUTTON", 0x1000B, 0},
        {108, u"BUTTON", 0x1000B, 0},
        {113, u"SysListView32", 0x1804D, 0x200},
        {114, u"SysListView32", 0x1804D, 0x200},
    };
    // Checked before the loop, which indexes both tables with one counter.
    ASSERT_EQ(childControls.size(), std::size(expected));
    for (std::size_t i = 0; i < childControls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(childControls[i].id, expected[i].id);
        EXPECT_TRUE(childControls[i].className == expected[i].className);
        // WS_CHILD | WS_VISIBLE added for CreateWindowExW.
        EXPECT_EQ(childControls[i].style, expected[i].style | 0x50000000u);
        EXPECT_EQ(childControls[i].exStyle, expected[i].exStyle);
        EXPECT_EQ(childControls[i].font, FontRole::body);
        EXPECT_TRUE(childControls[i].text.empty());
    }
    EXPECT_EQ(listViewExtendedStyle, 0x14020u);
}

// The position in the box is the language's own value, so the names cannot be reordered without
// renumbering the languages.
TEST(ChildControls, LanguageBoxItemsAreIndexedByLanguage) {
    EXPECT_TRUE(languageBoxItems[russian] == u"Русский");
    EXPECT_TRUE(languageBoxItems[kazakh] == u"Қазақша");
    EXPECT_TRUE(languageBoxItems[english] == u"English");
}

TEST(Fonts, SpecsInCreationOrder) {
    struct Expected {
        FontRole role;
        std::size_t index;
        std::int32_t size;
        std::int32_t weight;
    };
    const Expected expected[] = {
        {FontRole::body, 0, 15, 400},  {FontRole::strong, 1, 15, 600}, {FontRole::small, 2, 14, 400},
        {FontRole::title, 3, 26, 700}, {FontRole::value, 4, 23, 700},
    };
    // Collects the indices seen. Its size at the end must equal that of fontSpecs, so a font added
    // there without a row in this table fails the test.
    std::set<std::size_t> indices;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        indices.insert(e.index);
        // The role's numeric value is the index into fontSpecs, so a role inserted in the middle
        // would shift the ones after it.
        EXPECT_EQ(static_cast<std::size_t>(e.role), e.index);
        EXPECT_TRUE(fontSpecs.at(e.index).face == u"Segoe UI");
        EXPECT_EQ(fontSpecs.at(e.index).sizeLogical, e.size);
        EXPECT_EQ(fontSpecs.at(e.index).weight, e.weight);
        // Compares addresses: fontSpec has to return the table's own entry, not a copy that
        // happens to be equal.
        EXPECT_EQ(&fontSpec(e.role), &fontSpecs.at(e.index));
    }
    EXPECT_EQ(indices.size(), fontSpecs.size());
    // A character height, so negative; 15 at 144 DPI is 22.5 -> 23.
    EXPECT_EQ(fontHeight(fontSpec(FontRole::body), 96), -15);
    EXPECT_EQ(fontHeight(fontSpec(FontRole::body), 144), -23);
    // The size is rounded before the sign is put on: 26 * 120 / 96 = 32.5 becomes 33 and then -33.
    // Rounding the negative value upwards would give -32.
    EXPECT_EQ(fontHeight(fontSpec(FontRole::title), 120), -33);  // 32.5
}

}  // namespace
}  // namespace kelmocut::window
