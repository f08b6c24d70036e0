#include "display_width.hpp"

#include <algorithm>
#include <array>

namespace kelmocut::cli {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// East Asian Width W and F, folded into contiguous blocks; sorted, disjoint.
constexpr std::array<Range, 19> wideRanges{{
    {0x1100, 0x115F},    // Hangul Jamo initial consonants
    {0x231A, 0x231B},    // watch, hourglass
    {0x2E80, 0x303E},    // CJK radicals, Kangxi, ideographic space and punctuation
    {0x3041, 0x33FF},    // Hiragana, Katakana, Bopomofo, Hangul Jamo compat, CJK compat
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xA960, 0xA97F},    // Hangul Jamo extended A
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE10, 0xFE19},    // vertical forms
    {0xFE30, 0xFE6F},    // CJK compatibility forms, small form variants
    {0xFF00, 0xFF60},    // fullwidth ASCII variants
    {0xFFE0, 0xFFE6},    // fullwidth signs
    {0x1F300, 0x1F64F},  // pictographs, emoticons
    {0x1F680, 0x1F6FF},  // transport and map symbols
    {0x1F900, 0x1F9FF},  // supplemental symbols and pictographs
    {0x20000, 0x2FFFD},  // CJK extensions B to F, compatibility supplement
    {0x30000, 0x3FFFD},  // CJK extension G and later
}};

bool isWide(char32_t codePoint) {
    // The first range whose end is not below the code point is the only candidate.
    const auto candidate = std::lower_bound(wideRanges.begin(), wideRanges.end(), codePoint,
                                            [](const Range& range, char32_t value) { return range.last < value; });
    return candidate != wideRanges.end() && candidate->first <= codePoint;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::size_t codePointWidth(char32_t codePoint) {
    if (codePoint >= 0x0300 && codePoint <= 0x036F) return 0;
    return isWide(codePoint) ? 2 : 1;
}

std::size_t displayWidth(std::u16string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) +
                        (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        width += codePointWidth(codePoint);
    }
    return width;
}

}  // namespace kelmocut::cli
