// The access keys of the nine buttons and of the row editor's fields.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "access_keys.hpp"
#include "command_ids.hpp"
#include "cut_document.hpp"
#include "message_catalog.hpp"
#include "table_views.hpp"
#include "ui_language.hpp"

namespace kelmocut::window {
namespace {

// Upper case as Alt+letter compares them, for the letters of the captions:
// Latin, Russian and the Kazakh letters beyond it.
char16_t upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    // The basic Russian letters lie 0x20 apart, as the Latin ones do: 0x0430 becomes 0x0410.
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
    // This block lies 0x50 above its capitals: 0x0451 becomes 0x0401, and the Kazakh 0x0456
    // becomes 0x0406.
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
    // From here on capital and small letter are neighbours, the capital even: 0x049B becomes
    // 0x049A.
    if (c >= 0x0460 && c <= 0x04FF && c % 2 == 1) return static_cast<char16_t>(c - 1);
    return c;
}

// Restores the language in the destructor, so an ASSERT that leaves the test early does not pass
// its language on to the next test.
struct LanguageGuard {
    explicit LanguageGuard(UiLanguage language) : before(currentLanguage()) { setCurrentLanguage(language); }
    ~LanguageGuard() { setCurrentLanguage(before); }
    UiLanguage before;
};

TEST(AccessKeys, WithAccessKeyMarksTheFirstOccurrenceAndDoublesAmpersands) {
    struct Case {
        std::u16string text;
        std::optional<char16_t> letter;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"New", u'N', u"&New"},
        {u"Example", u'x', u"E&xample"},
        {u"Export CSV", u'p', u"Ex&port CSV"},
        {u"TSV ашу", u'а', u"TSV &ашу"},
        {u"+  Add", u'A', u"+  &Add"},
        {u"Stock  6000 / 3 mm", u't', u"S&tock  6000 / 3 mm"},
        {u"Saw & kerf", u'k', u"Saw && &kerf"},
        {u"Part", std::nullopt, u"Part"},
        {u"Part", u'Z', u"Part"},  // a letter the text does not hold marks nothing
        {u"A&B", std::nullopt, u"A&&B"},
        {u"", u'A', u""},
    };
    // The rows fix three rules together: only the first match is marked, in the caption's own
    // case; an ampersand of the text is doubled, so it is not taken for a mark; and a missing
    // letter leaves the rest as it is.
    for (const Case& c : cases) {
        EXPECT_EQ(withAccessKey(c.text, c.letter), c.expected);
    }
}

TEST(AccessKeys, EveryButtonHasItsOwnLetterInItsOwnCaptionInEveryLanguage) {
    for (const UiLanguage language : {russian, kazakh, english}) {
        const LanguageGuard guard(language);
        CutDocument document;
        // Stock and kerf are filled in because that button's caption shows them.
        document.stockText = "6000";
        document.kerfText = "3";
        std::set<char16_t> seen;
        for (const ButtonCaption& button : buttonCaptions(document)) {
            const std::optional<char16_t> letter = buttonAccessKey(button.id, language);
            ASSERT_TRUE(letter) << button.id << " in " << language;
            // In the catalog's part of the caption, not among the numbers.
            const std::u16string words = button.id == stockAndKerfCommand ? localText("material") : button.caption;
            EXPECT_NE(words.find(*letter), std::u16string::npos) << button.id << " in " << language;
            // insert reports false for a letter already taken. Comparing upper case matters, since
            // Alt with a letter does not tell the cases apart.
            EXPECT_TRUE(seen.insert(upper(*letter)).second) << button.id << " shares its letter in " << language;
        }
        EXPECT_EQ(seen.size(), 9u);
    }
    // A control that is no button, and a language number outside the three, get no letter at all.
    EXPECT_EQ(buttonAccessKey(languageBoxId, english), std::nullopt);
    EXPECT_EQ(buttonAccessKey(newDocumentCommand, 3), std::nullopt);
}

TEST(AccessKeys, TheEditorsFieldsHaveTheirOwnLettersInTheirLabels) {
    for (const UiLanguage language : {russian, kazakh, english}) {
        const LanguageGuard guard(language);
        // Read after the guard has switched the language, or the labels would be those of the
        // language before.
        const std::vector<std::u16string> pieceLabels = currentRecord().inputColumns;
        const std::vector<std::u16string> stockLabels{localText("length"), localText("kerfName")};
        for (const bool stock : {false, true}) {
            const std::vector<std::u16string>& labels = stock ? stockLabels : pieceLabels;
            // A fresh set for each kind of row: the stock fields may use the same letters as the
            // piece fields.
            std::set<char16_t> seen;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const std::optional<char16_t> letter = editorAccessKey(stock, i, language);
                ASSERT_TRUE(letter) << i << " in " << language;
                EXPECT_NE(labels[i].find(*letter), std::u16string::npos) << i << " in " << language;
                EXPECT_TRUE(seen.insert(upper(*letter)).second) << i << " in " << language;
            }
            // One past the last field has no letter, so the letters end where the labels do.
            EXPECT_EQ(editorAccessKey(stock, labels.size(), language), std::nullopt);
        }
    }
}

}  // namespace
}  // namespace kelmocut::window
