#include "text_width.hpp"

#include <cstddef>

#include "ui_scale.hpp"

namespace kelmocut::print {

namespace {

constexpr std::u16string_view narrowUnits = u" .,:;'!|iljI()[]{}\u00B7";
constexpr std::u16string_view slimUnits = u"ftr-/\\\"*\u2013";
// Letters wider than an em's four fifths in the fallback faces.
constexpr std::u16string_view wideUnits =
    u"mwMW\u0428\u0429\u0416\u042E\u0424\u042B\u0448\u0449\u0436\u044E\u0444\u044B\u041C\u043C%@\u2014\u2026";

bool isIn(std::u16string_view set, char16_t unit) { return set.find(unit) != std::u16string_view::npos; }

}  // namespace

std::int32_t advancePermille(char16_t unit) {
    if (isIn(narrowUnits, unit)) return 320;
    if (isIn(slimUnits, unit)) return 440;
    if (isIn(wideUnits, unit)) return 1020;
    if (unit == u'\u2116') return 1300;  // the numero sign is a ligature of two letters
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0x0400 && unit <= 0x042F)) return 800;
    if ((unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z')) return 650;
    return 720;  // other letters, the Kazakh ones among them, and signs
}

std::int32_t textWidth(std::u16string_view text, PrintFont font, std::int32_t dpiX) {
    std::int64_t permille = 0;
    for (const char16_t unit : text) permille += advancePermille(unit);
    const PrintFontSpec& spec = printFontSpecs[static_cast<std::size_t>(font)];
    if (spec.weight >= 600) permille = permille * 11 / 10;
    // Character height in device pixels times the advance, rounded up.
    const std::int64_t tenthsOfPointTimesDpi = std::int64_t{spec.tenthsOfPoint} * dpiX;
    const std::int64_t scaled = permille * tenthsOfPointTimesDpi;
    constexpr std::int64_t per = 720 * 1000;
    return static_cast<std::int32_t>((scaled + per - 1) / per);
}

std::vector<std::u16string> wrapText(std::u16string_view text, PrintFont font, std::int32_t dpiX, std::int32_t width) {
    std::vector<std::u16string> lines;
    std::u16string line;
    std::size_t at = 0;
    while (at < text.size()) {
        // The next word, and the spaces before it.
        std::size_t wordStart = at;
        while (wordStart < text.size() && text[wordStart] == u' ') ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < text.size() && text[wordEnd] != u' ') ++wordEnd;
        const std::u16string_view spaces = text.substr(at, wordStart - at);
        std::u16string_view word = text.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;
        if (word.empty()) break;  // only spaces were left
        std::u16string joined = line;
        if (!line.empty()) joined += spaces;
        joined += word;
        if (textWidth(joined, font, dpiX) <= width) {
            line = std::move(joined);
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // A word too long for a line of its own is cut where the line is full.
        while (textWidth(word, font, dpiX) > width) {
            std::size_t fits = 1;
            while (fits < word.size() && textWidth(word.substr(0, fits + 1), font, dpiX) <= width) ++fits;
            // Never between the two halves of a surrogate pair.
            if (fits < word.size() && word[fits - 1] >= 0xD800 && word[fits - 1] <= 0xDBFF) fits += fits > 1 ? -1 : 1;
            lines.emplace_back(word.substr(0, fits));
            word.remove_prefix(fits);
        }
        line = std::u16string(word);
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace kelmocut::print
