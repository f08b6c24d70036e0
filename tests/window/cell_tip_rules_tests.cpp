// The cell whose whole text the keyboard's tooltip shows.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cell_tip_rules.hpp"

namespace kelmocut::window {
namespace {

TEST(CellTipRules, TheFirstCutPaintedCellFromTheLeft) {
    // A text is cut when it and the 12 pixels of padding do not fit.
    const CellExtent fits{100, 112, true};
    const CellExtent cut{101, 112, true};
    const CellExtent empty{0, 5, true};
    const CellExtent unpainted{300, 112, false};  // the utilisation cell's text is never drawn
    struct Case {
        std::vector<CellExtent> row;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {{}, std::nullopt},          {{fits, fits, fits}, std::nullopt},
        {{cut, fits, fits}, 0},      {{fits, cut, cut}, 1},
        {{empty, fits, cut}, 2},     {{fits, fits, fits, fits, unpainted}, std::nullopt},
        {{fits, unpainted, cut}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstCutCell(c.row, 96), c.expected) << c.row.size();
    }
}

TEST(CellTipRules, ThePaddingScalesWithTheDpi) {
    // At 144 DPI the padding is 18 pixels.
    const std::vector<CellExtent> row{{100, 117, true}};
    EXPECT_EQ(firstCutCell(row, 96), std::nullopt);
    EXPECT_EQ(firstCutCell(row, 144), std::optional<std::size_t>(0));
}

}  // namespace
}  // namespace kelmocut::window
