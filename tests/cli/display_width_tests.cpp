/*
 * Checks the column counts that displayWidth gives for whole UTF-16 strings and codePointWidth
 * gives for single code points. The string table covers text whose units, characters and columns
 * differ in number, while the second table probes both sides of the limits between zero, narrow
 * and wide ranges.
 */
#include "display_width.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kelmocut::cli {
namespace {

TEST(cliDisplayWidth, CountsColumnsNotUnits) {
    const struct {
        const char* what;
        std::u16string text;
        std::size_t width;
    } cases[] = {
        {"empty", u"", 0},
        {"ASCII", u"Offcut, mm", 10},
        {"Cyrillic, one column per letter", u"Остаток, мм", 11},
        {"Kazakh letters outside basic Cyrillic", u"Қалдық", 6},
        {"numero sign and multiplication sign are narrow", u"№ ×", 3},
        {"combining acute adds nothing", u"cafe\u0301", 4},
        {"every combining mark of the block", u"a\u0300\u036F", 1},
        {"just outside the combining block", u"\u02FF\u0370", 2},
        {"CJK ideographs are wide", u"角材", 4},
        {"Hiragana and Hangul are wide", u"\u3042\uAC00", 4},
        {"fullwidth Latin is wide", u"\uFF21\uFF22", 4},
        {"halfwidth Katakana is narrow", u"\uFF71", 1},
        {"ideographic space is wide", u"\u3000", 2},
        {"a surrogate pair is one wide character", u"\U0001F600", 2},
        {"CJK extension B beyond the BMP", u"\U00020000x", 3},
        {"a narrow character beyond the BMP", u"\U00010400", 1},
        {"an unpaired surrogate counts one", std::u16string(1, u'\xD800') + u"a", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(displayWidth(c.text), c.width);
    }
}

TEST(cliDisplayWidth, RangeEdgesOfWideBlocks) {
    const struct {
        char32_t codePoint;
        std::size_t width;
    } cases[] = {
        {0x10FF, 1}, {0x1100, 2},  {0x115F, 2},  {0x1160, 1},  {0x2E7F, 1},  {0x2E80, 2}, {0x303E, 2}, {0x303F, 1},
        {0x4E00, 2}, {0x9FFF, 2},  {0xD7A3, 2},  {0xD7A4, 1},  {0xFF00, 2},  {0xFF60, 2}, {0xFF61, 1}, {0xFFE6, 2},
        {0xFFE7, 1}, {0x1F300, 2}, {0x2FFFD, 2}, {0x3FFFD, 2}, {0x3FFFE, 1}, {0x0300, 0}, {0x036F, 0},
    };
    for (const auto& c : cases) {
        // In C++20 a char stream rejects char32_t, so the cast is what lets the trace print;
        // 0x1100 shows as 4352.
        SCOPED_TRACE(static_cast<unsigned long>(c.codePoint));
        EXPECT_EQ(codePointWidth(c.codePoint), c.width);
    }
}

}  // namespace
}  // namespace kelmocut::cli
