// Scaling between logical and device pixels must round exactly as Windows'
// MulDiv does, or layouts drift by a pixel from what the shell computes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ui_scale.hpp"

namespace kelmocut::window {
namespace {

struct MulDivCase {
    std::int32_t number, numerator, denominator, expected;
};

class MulDivRounding : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, MatchesWindows) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(mulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Cases, MulDivRounding,
                         ::testing::Values(
                             // Halves go away from zero, in both directions and
                             // whichever operand carries the sign.
                             MulDivCase{51, 1, 2, 26}, MulDivCase{-51, 1, 2, -26}, MulDivCase{51, -1, 2, -26},
                             MulDivCase{51, 1, -2, -26}, MulDivCase{-51, 1, -2, 26},
                             // Below and above a half.
                             MulDivCase{1049, 1, 100, 10}, MulDivCase{1051, 1, 100, 11}, MulDivCase{-1049, 1, 100, -10},
                             MulDivCase{-1051, 1, 100, -11},
                             // Typical scalings: 1120 logical at 120 DPI, 15 at 144.
                             MulDivCase{1120, 120, 96, 1400}, MulDivCase{15, 144, 96, 23},
                             MulDivCase{816, 102, 96, 867},
                             // The product needs 64 bits but the result fits.
                             MulDivCase{maxInt, maxInt, maxInt, maxInt}, MulDivCase{100000, 100000, 1000, 10000000},
                             // Denominator 0 and results beyond 32 bits give -1.
                             MulDivCase{5, 7, 0, -1}, MulDivCase{0, 7, 0, -1}, MulDivCase{maxInt, 2, 1, -1},
                             MulDivCase{minInt, 2, 1, -1}, MulDivCase{minInt, -1, 1, -1},
                             // The extremes that still fit are kept.
                             MulDivCase{minInt, 1, 1, minInt}, MulDivCase{maxInt, 1, 1, maxInt}));

TEST(UiScale, ToDeviceAndBackAtCommonDpis) {
    EXPECT_EQ(toDevice(1120, 96), 1120);
    EXPECT_EQ(toDevice(1120, 156), 1820);
    EXPECT_EQ(toLogical(1820, 156), 1120);
    EXPECT_EQ(toDevice(-27, 120), -34);  // -33.75
    EXPECT_EQ(toLogical(1060, 0), -1);   // no DPI: MulDiv's failure value
}

TEST(UiScale, PaintedBoxesScaleCornerByCorner) {
    // At 120 DPI the corner 1 becomes 1.25 -> 1 and the far corner 2 becomes
    // 2.5 -> 3: the box is 2 device pixels wide although toDevice(1) is 1.
    EXPECT_EQ(toDeviceRect(LogicalBox{1, 1, 1, 1}, 120), (DeviceRect{1, 1, 3, 3}));
    EXPECT_EQ(toDeviceRect(LogicalBox{20, 282, 1064, 197}, 96), (DeviceRect{20, 282, 1084, 479}));
}

}  // namespace
}  // namespace kelmocut::window
