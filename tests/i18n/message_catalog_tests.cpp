/*
 * Checks the stored interface texts: a catalog that maps a key to one text per language, and one
 * record per language with the window title, the headings and a sample document. Tests that depend
 * on the current language set it through a guard, call lookupText, localText, raiseMessage or
 * currentRecord, and compare the result with literals written here. The numeric value of
 * UiLanguage doubles as the index into the per-language arrays, so expected texts are listed in
 * the order Russian, Kazakh, English. Some checks compare addresses instead of contents, to prove
 * that a lookup returns the stored object and not a copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "ui_language.hpp"

namespace kelmocut {
namespace {

using test_support::LanguageGuard;

// The loops below run over this array, so a language left out of it would go untested there. Array
// positions are not used as indexes; the enum value itself is cast for that.
constexpr UiLanguage allLanguages[] = {russian, kazakh, english};

// Every key the program passes, including the seven the cutting engine answers with.
const std::set<std::string> expectedKeys = {
    "new", "open", "save", "export", "demo", "add", "edit", "delete", "material", "mm", "apply", "cancel", "length",
    "kerfName", "unsaved", "clearUnsaved", "confirm", "dataType", "csvType", "saved", "loaded", "changed", "local",
    "sample", "empty", "invalid", "stockSize", "kerf", "name", "repeat", "piece", "pieceCount", "numbers", "limit",
    "read", "write", "cutHint", "tableHint", "usage", "used",
    // The fewest-bars plan.
    "fewest", "proven", "bound", "fewerBars", "showBest", "showFirst", "searching",
    // The language box's name for a screen reader.
    "language",
    // Printing.
    "print", "noPrinter", "printFailed", "page", "pageOf", "bar", "bars"};

// Comparing whole sets catches both a key missing from the catalog and one the catalog has in
// excess.
TEST(Catalog, HoldsExactlyTheKeysOfTheProgram) {
    std::set<std::string> keys;
    for (const auto& entry : messageCatalog()) {
        keys.insert(entry.first);
    }
    EXPECT_EQ(keys, expectedKeys);
    // The set would swallow a repeated key, so the number of entries is checked on its own. Adding
    // a key means changing both expectedKeys and this number.
    EXPECT_EQ(messageCatalog().size(), 55U);
}

// A new guard per round sets the language and puts the old one back before the next round starts.
TEST(Catalog, EveryKeyIsFoundInEveryLanguage) {
    for (const UiLanguage language : allLanguages) {
        const LanguageGuard guard(language);
        for (const std::string& key : expectedKeys) {
            // EXPECT and not ASSERT, so one run reports each key that fails, not just the first.
            EXPECT_NO_THROW(lookupText(key)) << key;
        }
    }
}

// A whitelist, so an unforeseen character fails by default: a no-break space, a tab, a colon or a
// quotation mark is refused. A text that needs a new character must have it added here first.
bool isAllowedCharacter(char16_t c) {
    const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    // The range also takes in the letters outside the basic Russian alphabet, such as U+04B1 in
    // the Kazakh texts.
    const bool cyrillic = c >= 0x0400 && c <= 0x04FF;  // Russian and the Kazakh letters
    const bool digit = c >= u'0' && c <= u'9';
    return latin || cyrillic || digit || c == u' ' || c == u',' || c == u'.' || c == u'?' || c == u'-' ||
           c == u'\u2013' || c == u'\u2014' ||
           // The ellipsis of a menu item that opens a dialog, and the slash
           // between a page's number and the number of pages.
           c == u'\u2026' || c == u'/';
}

TEST(Catalog, TextsAreNonEmptyAndHoldOnlyLettersDigitsPlainSpacesAndPunctuation) {
    for (const auto& [key, texts] : messageCatalog()) {
        for (const UiLanguage language : allLanguages) {
            // The cast enum value picks the text directly, so this test does not touch the current
            // language and needs no guard.
            const std::u16string& text = texts[static_cast<std::size_t>(language)];
            SCOPED_TRACE(key + " in language " + std::to_string(language));
            // Must stay an ASSERT and come first: front() and back() below are undefined on an
            // empty string. A failure ends the whole test, so later texts go unchecked in that
            // run.
            ASSERT_FALSE(text.empty());
            // Texts are composed by appending, so no stray spaces at either end
            // and no doubled spaces (which would show up as a hard-to-see gap).
            EXPECT_NE(text.front(), u' ');
            EXPECT_NE(text.back(), u' ');
            EXPECT_EQ(text.find(u"  "), std::u16string::npos);
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), isAllowedCharacter));
        }
    }
}

// One catalog key with its expected texts. The array is indexed by the enum value, so swapping two
// texts makes both languages fail.
struct TextCase {
    const char* key;
    std::array<std::u16string, 3> texts;  // Russian, Kazakh, English
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.key; }

class CatalogText : public ::testing::TestWithParam<TextCase> {};

// Each case runs once per key and covers the three languages in its own loop, so a failure names
// the language in its message.
TEST_P(CatalogText, IsTheStoredTextOfTheCurrentLanguage) {
    for (const UiLanguage language : allLanguages) {
        const LanguageGuard guard(language);
        EXPECT_EQ(lookupText(GetParam().key), GetParam().texts[static_cast<std::size_t>(language)])
            << "language " << language;
    }
}

// The lambda at the end makes the key the suffix of the test name. GoogleTest accepts only
// letters, digits and underscores there and needs the suffixes to be unique, so a key may appear
// once in this list.
INSTANTIATE_TEST_SUITE_P(
    CatalogTexts, CatalogText,
    ::testing::Values(
        TextCase{"invalid",
                 {u"Проверьте формат и значения в файле TSV.", u"TSV файлының пішімі мен мәндерін тексеріңіз.",
                  u"Check the format and values in the TSV file."}},
        TextCase{"stockSize",
                 {u"Длина заготовки должна быть от 1 до 100 000 мм.",
                  u"Дайындаманың ұзындығы 1–100 000 мм болуы керек.", u"Stock length must be 1 to 100,000 mm."}},
        TextCase{"kerf",
                 {u"Ширина пропила должна быть от 0 до 50 мм.", u"Кесік ені 0–50 мм болуы керек.",
                  u"Kerf must be from 0 to 50 mm."}},
        TextCase{"pieceCount",
                 {u"В одном расчёте допускается до 1 000 деталей.", u"Бір есепте 1 000 бөлшекке дейін бола алады.",
                  u"A plan can have up to 1,000 pieces."}},
        TextCase{"numbers",
                 {u"Введите целое число в диапазоне", u"Бүтін санды осы аралықта енгізіңіз",
                  u"Enter a whole number in the range"}},
        TextCase{"tableHint",
                 {u"Двойной щелчок по строке — редактирование", u"Өзгерту үшін жолды екі рет басыңыз",
                  u"Double-click a row to edit"}},
        TextCase{"cutHint",
                 {u"Сначала размещаются длинные детали. Пропил учитывается между соседними деталями.",
                  u"Алдымен ұзын бөлшектер қойылады. Кесік ені көршілес бөлшектер арасында ескеріледі.",
                  u"Longer pieces are placed first. Kerf is counted between adjacent pieces."}},
        TextCase{"mm", {u"мм", u"мм", u"mm"}},
        TextCase{"read",
                 {u"Не удалось прочитать файл. Выберите таблицу TSV в кодировке UTF-8 размером до 2 МБ.",
                  u"Файл ашылмады. UTF-8 пішіміндегі 2 МБ-қа дейінгі TSV кестесін таңдаңыз.",
                  u"Cannot read the file. Choose a UTF-8 TSV file up to 2 MB."}},
        TextCase{"clearUnsaved",
                 {u"Продолжить без сохранения пустой таблицы?", u"Бос кестені сақтамай жалғастыру керек пе?",
                  u"Continue without saving this empty table?"}},
        TextCase{"new", {u"Новый", u"Жаңа", u"New"}}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.key); });

TEST(CatalogText, DashesAndThousandsSpacesAreTheIntendedCharacters) {
    // Spelled with escapes, so that a look-alike character in the tables
    // (a hyphen for a dash, a no-break space) cannot pass unnoticed.
    struct Expectation {
        const char* key;
        UiLanguage language;
        // A fragment to find anywhere in the text, not the whole text, so the wording around it
        // can change freely.
        std::u16string_view part;
    };
    const Expectation expectations[] = {
        {"stockSize", kazakh, u"1\u2013100\u0020000"},
        {"kerf", kazakh, u"0\u201350\u0020"},
        {"tableHint", russian, u"\u0020\u2014\u0020"},
        {"stockSize", russian, u"100\u0020000"},
        {"pieceCount", russian, u"1\u0020000\u0020"},
        {"pieceCount", kazakh, u"1\u0020000\u0020"},
        {"stockSize", english, u"100,000"},
        {"pieceCount", english, u"1,000"},
    };
    for (const Expectation& e : expectations) {
        const LanguageGuard guard(e.language);
        EXPECT_NE(lookupText(e.key).find(e.part), std::u16string::npos) << e.key << " in language " << e.language;
    }
}

TEST(CatalogLookup, MatchesKeysByteForByteOnly) {
    // Near misses of real keys: other letter case, an added space, one letter too few or too many,
    // a bare prefix, and the empty key. The view of "mm\0" is given its length of 3, because the
    // constructor without a length would stop at the NUL and yield "mm", which is a valid key.
    const std::string_view missingKeys[] = {
        "Invalid", "INVALID",   "Hint", "hint", "cuthint", "CutHint",  "stocksize",
        "MM",      "",          " mm",  "mm ",  "invali",  "invalids", std::string_view("mm\0", 3),
        "cut",     "tablehint",
    };
    for (const UiLanguage language : allLanguages) {
        const LanguageGuard guard(language);
        for (const std::string_view key : missingKeys) {
            SCOPED_TRACE(std::string(key));
            // A generic out-of-range failure, deliberately not a MessageError:
            // a wrong key is a fault of the program, not something to show.
            EXPECT_THROW(lookupText(key), std::out_of_range);
            // EXPECT_THROW also accepts types derived from the one it names, so it could not tell
            // a MessageError derived from out_of_range apart. The second call does, and its
            // MessageError handler must come first, or a base class handler would take the
            // exception.
            try {
                lookupText(key);
            } catch (const MessageError&) {
                ADD_FAILURE() << "a missing key must not raise a MessageError";
            } catch (const std::out_of_range&) {}
        }
    }
}

// A lookup that read up to a terminating NUL would see "cutHintX" in both calls. By length, the
// first 7 bytes give the key "cutHint" and the first 3 give "cut", which is no key.
TEST(CatalogLookup, FindsKeysGivenAsUnterminatedViews) {
    // The key is taken by length; the byte after it must not matter.
    const std::string buffer = "cutHintX";
    // Needed because the text expected below is the English one.
    const LanguageGuard guard(english);
    EXPECT_EQ(lookupText(std::string_view(buffer).substr(0, 7)),
              u"Longer pieces are placed first. Kerf is counted between adjacent pieces.");
    EXPECT_THROW(lookupText(std::string_view(buffer).substr(0, 3)), std::out_of_range);
}

// Equal addresses show that the reference points into the catalog itself; comparing the contents
// would pass for a copy too.
TEST(CatalogLookup, ReturnsTheStoredTextWithoutCopying) {
    for (const UiLanguage language : allLanguages) {
        const LanguageGuard guard(language);
        EXPECT_EQ(&localText("usage"), &messageCatalog().find("usage")->second[static_cast<std::size_t>(language)]);
    }
}

TEST(CatalogLookup, ReadsTheLanguageAtEachCall) {
    const LanguageGuard guard(english);
    // A copy, while the next line keeps a reference. After the switch both must still read as
    // English: the switch changes which text a later call picks, not the texts themselves.
    const std::u16string kept = localText("saved");
    const std::u16string& stored = localText("saved");

    // Set directly, without a second guard. The guard above still restores the language from
    // before the test, whatever was set in between.
    setCurrentLanguage(kazakh);
    EXPECT_EQ(kept, u"File saved");
    EXPECT_EQ(stored, u"File saved");  // the stored English text itself is untouched
    EXPECT_EQ(localText("saved"), u"Файл сақталды");

    setCurrentLanguage(russian);
    EXPECT_EQ(localText("saved"), u"Файл сохранён");
    EXPECT_EQ(kept, u"File saved");
}

TEST(MessageRaising, CarriesTheTextOfTheCurrentLanguageAndKeepsIt) {
    for (const UiLanguage language : allLanguages) {
        const LanguageGuard guard(language);
        // Copied before the raise, so that it still holds the text of the first language after the
        // switch in the handler.
        const std::u16string expected = localText("limit");
        try {
            raiseMessage("limit");
            // Reached only when raiseMessage returns normally. An exception of another type is not
            // caught here and leaves the test, which GoogleTest reports as a failure.
            FAIL() << "raiseMessage returned";
        } catch (const MessageError& error) {
            // The error owns its text: a language switch before it is shown
            // must not change it.
            setCurrentLanguage(language == english ? russian : english);
            EXPECT_EQ(error.text(), expected);
            EXPECT_NE(&error.text(), &localText("limit"));
        }
    }
}

// A key that is not in the catalog cannot be raised or looked up by its
// constant: it does not compile. Only the exact spellings are keys.
static_assert(isMessageKey("limit"));
// These run while compiling, so a key check that became looser about case, spaces or empty text
// would break the build before any test starts.
static_assert(!isMessageKey("Limit"));
static_assert(!isMessageKey("limit "));
static_assert(!isMessageKey(""));

// Ties the compile-time list of keys to the catalog. A key listed but not stored would compile and
// then fail at lookup; a key stored but not listed could not be used as a constant.
TEST(MessageKeys, AreExactlyTheKeysOfTheCatalog) {
    std::set<std::string> listed(messageKeys.begin(), messageKeys.end());
    // The set drops duplicates, so a smaller size than the list means a key was written twice.
    EXPECT_EQ(listed.size(), messageKeys.size()) << "a key is listed twice";
    std::set<std::string> stored;
    for (const auto& entry : messageCatalog()) stored.insert(entry.first);
    EXPECT_EQ(listed, stored);
}

// The checked key and the plain spelling must lead to the same stored object, hence the comparison
// of addresses.
TEST(MessageKeys, LookUpTheSameTextAsTheirSpelling) {
    const LanguageGuard guard(kazakh);
    EXPECT_EQ(&localText("limit"), &lookupText("limit"));
    EXPECT_EQ(MessageKey("cutHint").text(), "cutHint");
}

// Holds the list lengths apart from the wording, so a missing column shows up as a wrong count and
// not only as a text mismatch.
TEST(LanguageRecords, ListsHaveThreeInputFourResultAndFourTotalEntries) {
    for (const LanguageRecord& record : languageRecords()) {
        EXPECT_EQ(record.inputColumns.size(), 3U);
        EXPECT_EQ(record.resultColumns.size(), 4U);
        EXPECT_EQ(record.totalLabels.size(), 4U);
        EXPECT_FALSE(record.windowTitle.empty());
        EXPECT_FALSE(record.resultHeading.empty());
        EXPECT_FALSE(record.tableName.empty());
    }
}

// The expected contents of one language record. The cases fill it by position, so a reordered
// field of the same type would still compile and only fail at run time.
struct RecordCase {
    UiLanguage language;
    std::u16string windowTitle;
    std::u16string resultHeading;
    std::u16string tableName;
    std::vector<std::u16string> inputColumns;
    std::vector<std::u16string> resultColumns;
    std::vector<std::u16string> totalLabels;
};

// Used for both the printed case and the test name suffix, so the results must be plain ASCII
// words that differ. A value other than russian or kazakh comes out as "English", so a fourth
// language needs its own branch.
const char* languageName(UiLanguage language) {
    return language == russian ? "Russian" : language == kazakh ? "Kazakh" : "English";
}

void PrintTo(const RecordCase& c, std::ostream* out) { *out << languageName(c.language); }

class LanguageRecordText : public ::testing::TestWithParam<RecordCase> {};

TEST_P(LanguageRecordText, IsTheCurrentRecordInItsLanguage) {
    const RecordCase& c = GetParam();
    const LanguageGuard guard(c.language);
    const LanguageRecord& record = currentRecord();
    // Proves that the current record is the element at the enum value, not a copy or a neighbour
    // with similar texts.
    EXPECT_EQ(&record, &languageRecords()[static_cast<std::size_t>(c.language)]);
    EXPECT_EQ(record.windowTitle, c.windowTitle);
    EXPECT_EQ(record.resultHeading, c.resultHeading);
    EXPECT_EQ(record.tableName, c.tableName);
    EXPECT_EQ(record.inputColumns, c.inputColumns);
    EXPECT_EQ(record.resultColumns, c.resultColumns);
    EXPECT_EQ(record.totalLabels, c.totalLabels);
}

// U+2116, the numero sign, heads the first result column in Russian and Kazakh. isAllowedCharacter
// would refuse it, but that check covers the catalog texts and not these records.
INSTANTIATE_TEST_SUITE_P(LanguageRecords, LanguageRecordText,
                         ::testing::Values(RecordCase{russian,
                                                      u"Раскрой заготовок",
                                                      u"Карта раскроя",
                                                      u"Детали",
                                                      {u"Деталь", u"Длина, мм", u"Количество"},
                                                      {u"\u2116", u"Детали", u"Занято, мм", u"Остаток, мм"},
                                                      {u"Заготовок", u"Деталей", u"Пропилы, мм", u"Остаток, мм"}},
                                           RecordCase{kazakh,
                                                      u"Дайындамаларды пішу",
                                                      u"Пішу картасы",
                                                      u"Бөлшектер",
                                                      {u"Бөлшек", u"Ұзындығы, мм", u"Саны"},
                                                      {u"\u2116", u"Бөлшектер", u"Жұмсалды, мм", u"Қалдық, мм"},
                                                      {u"Дайындама", u"Бөлшектер", u"Кесіктер, мм", u"Қалдық, мм"}},
                                           RecordCase{english,
                                                      u"Cutting planner",
                                                      u"Cut list",
                                                      u"Parts",
                                                      {u"Part", u"Length, mm", u"Quantity"},
                                                      {u"No.", u"Parts", u"Used, mm", u"Offcut, mm"},
                                                      {u"Stock bars", u"Pieces", u"Kerf loss, mm", u"Offcuts, mm"}}),
                         [](const ::testing::TestParamInfo<RecordCase>& param) {
                             return std::string(languageName(param.param.language));
                         });

// The example files beside the sources, which the release archive carries,
// hold each built-in example byte for byte.
TEST(LanguageSampleDocument, ExampleFilesAreTheBuiltInExamples) {
    // Indexed by the enum value, so a changed order of UiLanguage would pair a file with another
    // language's example.
    const char* const codes[] = {"ru", "kk", "en"};  // in the order of UiLanguage
    for (const UiLanguage language : allLanguages) {
        const std::string path = std::string(KELMOCUT_EXAMPLES_DIR) + "/example-" + codes[language] + ".tsv";
        SCOPED_TRACE(path);
        // Binary mode keeps line ends as they are on disk. In text mode Windows would turn CR LF
        // into LF, and a file with the wrong line ends would pass.
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file.is_open());
        // Stream buffer iterators read raw bytes and do not skip white space, so tabs and line
        // feeds reach the comparison.
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes, languageRecords()[static_cast<std::size_t>(language)].sampleDocument);
    }
}

// Pins the English example in full. The first line has two fields; each line after it has a name
// and two numbers.
TEST(LanguageSampleDocument, EnglishIsExactlyTheExampleJob) {
    EXPECT_EQ(languageRecords()[english].sampleDocument,
              std::string("6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n"));
}

// Splits a text into lines at LF and each line into fields at tabs. An empty text gives no lines,
// a final LF adds no empty line, and a blank line in the middle gives one empty field. Nothing is
// trimmed, so a stray CR would stay in the last field.
std::vector<std::vector<std::string>> splitDocument(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        // A last line without LF runs to the end of the text. The next start then lies one past
        // the size, which ends the outer loop.
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::vector<std::string> fields;
        std::size_t fieldStart = lineStart;
        while (true) {
            const std::size_t tab = text.find('\t', fieldStart);
            // The search for a tab does not stop at the line end, so a tab found beyond it belongs
            // to a later line. In "6000\t3\nPost\t2450" the line ends at 6: the tab at 4 closes
            // "6000", the next one is at 11, past 6, so the rest of the line, "3", is the last
            // field.
            if (tab == std::string::npos || tab > lineEnd) {
                fields.push_back(text.substr(fieldStart, lineEnd - fieldStart));
                break;
            }
            fields.push_back(text.substr(fieldStart, tab - fieldStart));
            // Steps over the tab. When the tab is the last character of the line, the next round
            // adds an empty field, so empty trailing fields are counted.
            fieldStart = tab + 1;
        }
        lines.push_back(fields);
        lineStart = lineEnd + 1;
    }
    return lines;
}

TEST(LanguageSampleDocument, AllThreeDescribeTheSameJobWithTheirOwnPartNames) {
    // Row 0 is the whole first line; rows 1 to 3 are the two numbers that follow a part name. They
    // are shared by the languages, so only the names may differ.
    const std::vector<std::vector<std::string>> numbers = {{"6000", "3"}, {"2450", "4"}, {"1120", "6"}, {"680", "5"}};
    // The names as UTF-8 bytes, spelled out so that the check does not depend
    // on how the compiler encodes narrow literals.
    const std::vector<std::string> names[3] = {
        {"\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0",                                  // Стойка
         "\xD0\x9F\xD0\xBE\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD1\x87\xD0\xB8\xD0\xBD\xD0\xB0",  // Поперечина
         "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0"},                                 // Планка
        {"\xD0\xA2\xD1\x96\xD1\x80\xD0\xB5\xD0\xBA",                                          // Тірек
         "\xD0\x9A\xD3\xA9\xD0\xBB\xD0\xB4\xD0\xB5\xD0\xBD\xD0\xB5\xD2\xA3 "
         "\xD1\x82\xD1\x96\xD1\x80\xD0\xB5\xD0\xBA",                           // Көлденең тірек
         "\xD0\xA2\xD0\xB0\xD2\x9B\xD1\x82\xD0\xB0\xD0\xB9\xD1\x88\xD0\xB0"},  // Тақтайша
        {"Post", "Crossbar", "Strip"},
    };
    for (const UiLanguage language : allLanguages) {
        SCOPED_TRACE("language " + std::to_string(language));
        const std::string& text = languageRecords()[static_cast<std::size_t>(language)].sampleDocument;
        // A file of the program's own format: LF line ends, a final LF, no CR, no byte order mark.
        ASSERT_FALSE(text.empty());
        // Safe on the text only because the ASSERT before it has ruled out an empty one.
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // With position 0, rfind can match only at the very start: it gives 0 when the text begins
        // with the mark and npos otherwise.
        EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0U);

        const auto lines = splitDocument(text);
        // Must stay an ASSERT: the rows index numbers, which has four entries, and names, which
        // has three per language.
        ASSERT_EQ(lines.size(), 4U);
        EXPECT_EQ(lines[0], numbers[0]);
        for (std::size_t row = 1; row < lines.size(); ++row) {
            ASSERT_EQ(lines[row].size(), 3U) << "row " << row;
            // The first line carries no name, so names is one behind: row 1 is checked against
            // names[language][0].
            EXPECT_EQ(lines[row][0], names[language][row - 1]) << "row " << row;
            // The extra parentheses are needed because the preprocessor does not treat braces as
            // grouping and would split the macro arguments at the comma inside them.
            EXPECT_EQ((std::vector<std::string>{lines[row][1], lines[row][2]}), numbers[row]) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace kelmocut
