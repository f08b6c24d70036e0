// The scale factor and the first placement of the main window for the
// screens the program meets, and the minimum size the user can drag to.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>

#include "startup_rules.hpp"

namespace kelmocut::window {
namespace {

struct StartupCase {
    std::int32_t screenDpi;
    DeviceRect workArea;
    std::int32_t uiDpi;
    WindowPlacement placement;
};

void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << c.screenDpi << " DPI, work area " << c.workArea.left << "," << c.workArea.top << " - " << c.workArea.right
         << "," << c.workArea.bottom;
}

class StartupPlacement : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupPlacement, ScaleAndPlacement) {
    const StartupCase& c = GetParam();
    const std::int32_t uiDpi =
        computeUiDpi(c.screenDpi, c.workArea.right - c.workArea.left, c.workArea.bottom - c.workArea.top);
    EXPECT_EQ(uiDpi, c.uiDpi);
    const WindowPlacement placement = placeMainWindow(c.workArea, uiDpi);
    EXPECT_EQ(placement.x, c.placement.x);
    EXPECT_EQ(placement.y, c.placement.y);
    EXPECT_EQ(placement.width, c.placement.width);
    EXPECT_EQ(placement.height, c.placement.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, StartupPlacement,
                         ::testing::Values(
                             // The screens the window is designed for: the design size fits, or
                             // is clipped to the work area and placed at its edge.
                             StartupCase{96, {0, 0, 1920, 1040}, 96, {400, 112, 1120, 816}},
                             StartupCase{96, {0, 0, 1366, 728}, 96, {123, 0, 1120, 728}},
                             StartupCase{120, {0, 0, 1280, 680}, 102, {45, 0, 1190, 680}},
                             StartupCase{144, {0, 0, 1920, 1032}, 144, {120, 0, 1680, 1032}},
                             StartupCase{168, {0, 0, 1920, 1040}, 156, {50, 0, 1820, 1040}},
                             StartupCase{96, {0, 0, 800, 560}, 83, {0, 0, 800, 560}},
                             // The work-area limit stops at 72 however small the work area ...
                             StartupCase{96, {0, 0, 400, 300}, 72, {0, 0, 400, 300}},
                             // ... but a screen DPI below 72 is used unchanged.
                             StartupCase{60, {0, 0, 1920, 1040}, 60, {610, 265, 700, 510}},
                             StartupCase{60, {0, 0, 400, 300}, 60, {0, 0, 400, 300}},
                             // A work area that does not start at the origin (a task bar on the
                             // left or top, a second monitor) centres within it.
                             StartupCase{96, {60, 40, 1980, 1080}, 96, {460, 152, 1120, 816}},
                             StartupCase{96, {-1920, 0, 0, 1040}, 96, {-1520, 112, 1120, 816}},
                             // An odd remainder: (0 + 1121 - 1120) / 2 truncates to 0.
                             StartupCase{96, {0, 0, 1121, 817}, 96, {0, 0, 1120, 816}},
                             // Truncation toward zero, not flooring: (-1921 + 0 - 1120) / 2 is
                             // -1520.5 and becomes -1520.
                             StartupCase{96, {-1921, 0, 0, 1040}, 96, {-1520, 112, 1120, 816}}));

TEST(StartupRules, ScaleFollowsTheTighterSideOfTheWorkArea) {
    // Wide and low: the height decides (680 * 96 / 638 = 102.3).
    EXPECT_EQ(computeUiDpi(144, 3000, 680), 102);
    // Narrow and tall: the width decides (1000 * 96 / 920 = 104.3).
    EXPECT_EQ(computeUiDpi(144, 1000, 3000), 104);
    // Rounded as MulDiv rounds: 1222 * 96 / 920 = 127.51 gives 128.
    EXPECT_EQ(computeUiDpi(192, 1222, 3000), 128);
    // Never above the screen DPI.
    EXPECT_EQ(computeUiDpi(96, 3840, 2160), 96);
}

TEST(StartupRules, MinimumTrackSizeNeverExceedsTheWorkArea) {
    struct Case {
        DeviceRect work;
        DeviceSize expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 900}, {910, 624}},  // room enough: as designed
        {{0, 0, 640, 480}, {640, 480}},   // at 72 DPI the design is 683 x 468: the width is cut
        {{0, 0, 600, 400}, {600, 400}},  {{100, 50, 740, 530}, {640, 480}},  // a work area that does not start at 0
        {{0, 0, 910, 624}, {910, 624}},  {{0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::int32_t uiDpi = computeUiDpi(96, c.work.right - c.work.left, c.work.bottom - c.work.top);
        const DeviceSize designed = minimumTrackSize(uiDpi);
        const DeviceSize got = minimumTrackSize(uiDpi, c.work);
        EXPECT_LE(got.width, c.work.right - c.work.left);
        EXPECT_LE(got.height, c.work.bottom - c.work.top);
        EXPECT_EQ(got.width, std::min(designed.width, c.work.right - c.work.left));
        EXPECT_EQ(got.height, std::min(designed.height, c.work.bottom - c.work.top));
    }
    EXPECT_EQ(minimumTrackSize(96, DeviceRect{0, 0, 1280, 900}), (DeviceSize{910, 624}));
    EXPECT_EQ(minimumTrackSize(72, DeviceRect{0, 0, 640, 480}), (DeviceSize{640, 468}));
}

TEST(StartupRules, MinimumTrackSizeIsScaled) {
    EXPECT_EQ(minimumTrackSize(96), (DeviceSize{910, 624}));
    EXPECT_EQ(minimumTrackSize(120), (DeviceSize{1138, 780}));  // 1137.5 rounds up
    EXPECT_EQ(minimumTrackSize(144), (DeviceSize{1365, 936}));
}

}  // namespace
}  // namespace kelmocut::window
