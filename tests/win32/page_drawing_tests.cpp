// The printed pages' drawing, on a bitmap of the test's own in place of a
// printer: where fills, lines and texts land, pixel by pixel, and what the
// whole-document printing does on a DC that is no printer.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "page_drawing.hpp"
#include "page_plan.hpp"
#include "scoped_handles.hpp"

namespace kelmocut::shell {
namespace {

using print::Page;
using print::PageAlignment;
using print::PageFill;
using print::PageItem;
using print::PageLine;
using print::PagePart;
using print::PageRect;
using print::PageText;
using print::PrintFont;

constexpr int sheetWidth = 400;
constexpr int sheetHeight = 200;
constexpr std::uint32_t white = 0xFFFFFF;

// A white 32-bit bitmap selected into a memory DC, read pixel by pixel.
class Sheet {
public:
    Sheet() : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = sheetWidth;
        info.bmiHeader.biHeight = -sheetHeight;  // top-down: row 0 is the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        pixels_ = static_cast<const std::uint32_t*>(bits);
        if (bitmap_) selected_.emplace(dc_.get(), bitmap_.get());
        const RECT all{0, 0, sheetWidth, sheetHeight};
        FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    bool ready() const { return dc_ && bitmap_ && pixels_ != nullptr; }
    HDC dc() const { return dc_.get(); }

    std::uint32_t at(int x, int y) const {
        GdiFlush();
        return pixels_[y * sheetWidth + x] & 0xFFFFFF;
    }
    bool black(int x, int y) const { return at(x, y) == 0; }

    // The leftmost and rightmost column with a pixel that is not white,
    // inside a rectangle; -1 for both when all of it is white.
    std::pair<int, int> inkColumns(const RECT& area) const {
        int first = -1, last = -1;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (at(x, y) == white) continue;
                if (first < 0 || x < first) first = x;
                if (x > last) last = x;
            }
        }
        return {first, last};
    }
    bool anyInk(const RECT& area) const { return inkColumns(area).first >= 0; }

private:
    ScopedMemoryDC dc_;
    ScopedBitmap bitmap_;
    const std::uint32_t* pixels_ = nullptr;
    std::optional<SelectedObject> selected_;
};

Page pageOf(std::vector<PageItem> items) { return Page{std::move(items)}; }

PageItem fill(PageRect box, bool black = true) { return PageItem{PageFill{box, black}, PagePart::offcutBox}; }
PageItem line(int x1, int y1, int x2, int y2, int width) {
    return PageItem{PageLine{x1, y1, x2, y2, width}, PagePart::hatch};
}
PageItem text(std::u16string words, PageRect box, PageAlignment alignment) {
    return PageItem{PageText{std::move(words), box, PrintFont::body, alignment}, PagePart::cutList};
}

class PageDrawing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sheet.ready()); }
    void draw(const Page& page) {
        // The sheet's 96 pixels per inch, so that the body face is about
        // twelve pixels high.
        const PrintFonts fonts(96);
        ASSERT_TRUE(fonts.ready());
        drawPage(sheet.dc(), page, fonts);
    }
    Sheet sheet;
};

TEST_F(PageDrawing, FillsCoverTheirBoxRightAndBottomExclusiveInItemOrder) {
    // A black box, and a white one drawn over its middle afterwards, as a
    // label's ground is drawn over a hatch.
    draw(pageOf({fill({10, 20, 50, 40}), fill({20, 25, 30, 35}, false)}));
    struct Pixel {
        int x, y;
        bool black;
    };
    const Pixel pixels[] = {
        {10, 20, true},  {49, 20, true},  {10, 39, true},  {49, 39, true},   // the corners inside
        {9, 20, false},  {50, 20, false}, {10, 19, false}, {10, 40, false},  // just outside
        {19, 30, true},  {30, 30, true},  {25, 24, true},  {25, 35, true},   // around the white box
        {20, 25, false}, {29, 34, false}, {25, 30, false},                   // the white box
    };
    for (const Pixel& p : pixels) EXPECT_EQ(sheet.black(p.x, p.y), p.black) << p.x << "," << p.y;
}

TEST_F(PageDrawing, LinesIncludeBothEnds) {
    struct Case {
        PageItem item;
        std::vector<POINT> on;
        std::vector<POINT> off;
    };
    const Case cases[] = {
        // One pixel wide, each way and both ends: GDI alone would leave the
        // end point out.
        {line(100, 10, 120, 10, 1), {{100, 10}, {110, 10}, {120, 10}}, {{99, 10}, {121, 10}, {110, 9}, {110, 11}}},
        {line(140, 30, 130, 30, 1), {{140, 30}, {130, 30}}, {{141, 30}, {129, 30}}},
        {line(150, 10, 150, 30, 1), {{150, 10}, {150, 30}}, {{150, 9}, {150, 31}, {149, 20}, {151, 20}}},
        // The hatching's diagonals.
        {line(160, 10, 180, 30, 1), {{160, 10}, {170, 20}, {180, 30}}, {{181, 31}, {159, 9}, {170, 25}}},
        {line(200, 30, 220, 10, 1), {{200, 30}, {210, 20}, {220, 10}}, {{199, 31}, {221, 9}}},
        // Wider lines keep their width across the line and reach their ends.
        {line(240, 20, 300, 20, 5), {{240, 20}, {270, 18}, {270, 22}, {300, 20}}, {{270, 14}, {270, 26}, {306, 20}}},
        {line(320, 10, 320, 60, 3), {{319, 35}, {321, 35}, {320, 10}, {320, 60}}, {{316, 35}, {324, 35}}},
    };
    for (const Case& c : cases) draw(pageOf({c.item}));
    for (const Case& c : cases) {
        const auto& shape = std::get<PageLine>(c.item.shape);
        for (const POINT& p : c.on) {
            EXPECT_TRUE(sheet.black(p.x, p.y))
                << "line to " << shape.x2 << "," << shape.y2 << ": " << p.x << "," << p.y;
        }
        for (const POINT& p : c.off) {
            EXPECT_EQ(sheet.at(p.x, p.y), white)
                << "line to " << shape.x2 << "," << shape.y2 << ": " << p.x << "," << p.y;
        }
    }
}

TEST_F(PageDrawing, TextsStayInTheirBoxesOnTheirSide) {
    const PageRect left{10, 100, 190, 130};
    const PageRect right{210, 100, 390, 130};
    const PageRect centre{10, 150, 390, 180};
    draw(pageOf({text(u"Post \u00D7 2", left, PageAlignment::left), text(u"5,586", right, PageAlignment::right),
                 text(u"\u0420\u0430\u0441\u043A\u0440\u043E\u0439", centre, PageAlignment::centre)}));
    const auto columns = [&](const PageRect& box) {
        return sheet.inkColumns(RECT{box.left, box.top, box.right, box.bottom});
    };
    const auto [leftFirst, leftLast] = columns(left);
    const auto [rightFirst, rightLast] = columns(right);
    const auto [centreFirst, centreLast] = columns(centre);
    ASSERT_GE(leftFirst, 0);
    ASSERT_GE(rightFirst, 0);
    ASSERT_GE(centreFirst, 0);
    // Each text starts or ends at its side of the box (within the glyphs'
    // own side bearings), the centred one as far from both sides.
    EXPECT_LE(leftFirst - left.left, 3);
    EXPECT_LT(leftLast, (left.left + left.right) / 2);
    EXPECT_LE(right.right - 1 - rightLast, 3);
    EXPECT_GT(rightFirst, (right.left + right.right) / 2);
    EXPECT_LE(std::abs((centreFirst - centre.left) - (centre.right - 1 - centreLast)), 3);
    // Black, on a transparent ground: nothing outside the boxes is touched.
    EXPECT_FALSE(sheet.anyInk(RECT{0, 0, sheetWidth, left.top}));
    EXPECT_FALSE(sheet.anyInk(RECT{0, left.bottom, sheetWidth, centre.top}));
    EXPECT_FALSE(sheet.anyInk(RECT{0, centre.bottom, sheetWidth, sheetHeight}));
    EXPECT_FALSE(sheet.anyInk(RECT{left.right, left.top, right.left, left.bottom}));
    bool blackInk = false;
    for (int y = left.top; y < left.bottom; ++y) {
        for (int x = left.left; x < left.right; ++x) blackInk = blackInk || sheet.black(x, y);
    }
    EXPECT_TRUE(blackInk);
}

TEST_F(PageDrawing, LeavesTheDcAsItWas) {
    SetTextColor(sheet.dc(), RGB(200, 0, 0));
    SetBkMode(sheet.dc(), OPAQUE);
    SetBkColor(sheet.dc(), RGB(0, 0, 200));
    HGDIOBJ fontBefore = GetCurrentObject(sheet.dc(), OBJ_FONT);
    HGDIOBJ penBefore = GetCurrentObject(sheet.dc(), OBJ_PEN);
    draw(pageOf({text(u"Strip", {10, 100, 190, 130}, PageAlignment::left), line(10, 10, 50, 10, 3)}));
    EXPECT_EQ(GetTextColor(sheet.dc()), RGB(200, 0, 0));
    EXPECT_EQ(GetBkMode(sheet.dc()), OPAQUE);
    EXPECT_EQ(GetCurrentObject(sheet.dc(), OBJ_FONT), fontBefore);
    EXPECT_EQ(GetCurrentObject(sheet.dc(), OBJ_PEN), penBefore);
    // The text itself was drawn black (or the grey of its smoothed edges)
    // without a ground, all the same.
    for (int y = 100; y < 130; ++y) {
        for (int x = 10; x < 190; ++x) {
            const std::uint32_t pixel = sheet.at(x, y);
            const std::uint32_t red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            ASSERT_TRUE(red == green && green == blue) << x << "," << y << ": " << std::hex << pixel;
        }
    }
}

TEST(PrintPages, ADcThatCannotStartADocumentPrintsNothing) {
    const Sheet sheet;
    ASSERT_TRUE(sheet.ready());
    const std::vector<Page> pages{pageOf({fill({10, 10, 50, 50})})};
    EXPECT_FALSE(printPages(sheet.dc(), u"Plan", pages));
    EXPECT_EQ(sheet.at(20, 20), white);
    // Nothing to print is no failure of the printer.
    EXPECT_TRUE(printPages(sheet.dc(), u"Plan", {}));
}

}  // namespace
}  // namespace kelmocut::shell
