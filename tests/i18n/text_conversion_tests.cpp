/*
 * Checks the conversions between UTF-8 and UTF-16 from two sides. The table-driven suites run
 * toWide and toUtf8 on whatever platform is in force and compare exact units, or demand a
 * MessageError for ill-formed input. The last fixture installs a scripted platform instead, which
 * separates what the conversions do themselves from what they pass on. Refusals on both sides go
 * through one helper, which repeats the conversion under each interface language because the error
 * text depends on it. The scripted platform is process-wide while installed, so the fixture takes
 * it out again after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "platform.hpp"
#include "text_conversion.hpp"
#include "ui_language.hpp"

namespace kelmocut {
namespace {

using test_support::LanguageGuard;

// The text a refused conversion must carry: "invalid" in the current language.
template <typename Conversion>
void expectRefusedWithInvalid(Conversion convert) {
    // One language would not do: a text fixed to a single language would then pass unnoticed.
    for (const UiLanguage language : {russian, kazakh, english}) {
        const LanguageGuard guard(language);
        try {
            convert();
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // languages are still tried.
            ADD_FAILURE() << "accepted in language " << language;
        } catch (const MessageError& error) {
            // Compared while the guard is still in force, since localText follows the current
            // language. An exception of another type is not caught here and fails the test.
            EXPECT_EQ(error.text(), localText("invalid")) << "language " << language;
        }
    }
}

struct Utf8Refusal {
    const char* what;
    std::string bytes;
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the case name and not
// raw, possibly unprintable bytes.
void PrintTo(const Utf8Refusal& c, std::ostream* out) { *out << c.what; }

class ToWideRefuses : public ::testing::TestWithParam<Utf8Refusal> {};

TEST_P(ToWideRefuses, IllFormedUtf8) {
    const std::string bytes = GetParam().bytes;
    expectRefusedWithInvalid([&] { return toWide(bytes); });
}

// Each value breaks a different UTF-8 rule. For example, F4 8F BF BF is U+10FFFF, the last code
// point, so F4 90 80 80 would be U+110000 and is refused. Some rows put the fault after good text,
// where a converter that stops at the first error might return the good part. The names become
// part of the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    TextConversion, ToWideRefuses,
    ::testing::Values(Utf8Refusal{"LeadWithoutContinuation", "\xC3\x28"},
                      Utf8Refusal{"EncodedSurrogate", "\xED\xA0\x80"},
                      Utf8Refusal{"EncodedLowSurrogate", "\xED\xBF\xBF"}, Utf8Refusal{"OverlongNul", "\xC0\x80"},
                      Utf8Refusal{"OverlongThreeByteSlash", "\xE0\x80\xAF"},
                      Utf8Refusal{"AboveU10FFFF", "\xF4\x90\x80\x80"}, Utf8Refusal{"LoneContinuation", "\x80"},
                      Utf8Refusal{"CutOffSequence", "\xE2\x82"},
                      Utf8Refusal{"CutOffAtTheEndOfText", std::string("6000\t3\nPost\xE2\x82")},
                      Utf8Refusal{"FiveByteForm", "\xF8\x88\x80\x80\x80"}, Utf8Refusal{"ByteFF", "ab\xFF"},
                      Utf8Refusal{"BadByteInsideGoodText", "Post\xC3\x28ok"}),
    [](const ::testing::TestParamInfo<Utf8Refusal>& param) { return std::string(param.param.what); });

struct Utf16Refusal {
    const char* what;
    std::u16string units;
};

void PrintTo(const Utf16Refusal& c, std::ostream* out) { *out << c.what; }

class ToUtf8Refuses : public ::testing::TestWithParam<Utf16Refusal> {};

TEST_P(ToUtf8Refuses, UnpairedSurrogates) {
    const std::u16string units = GetParam().units;
    expectRefusedWithInvalid([&] { return toUtf8(units); });
}

INSTANTIATE_TEST_SUITE_P(
    TextConversion, ToUtf8Refuses,
    ::testing::Values(Utf16Refusal{"LoneHighSurrogate", std::u16string(1, u'\xD800')},
                      Utf16Refusal{"LoneLowSurrogate", std::u16string(1, u'\xDE00')},
                      Utf16Refusal{"HighSurrogateBeforeLetter", std::u16string{u'\xD83D', u'a'}},
                      Utf16Refusal{"PairInWrongOrder", std::u16string{u'\xDE00', u'\xD83D'}},
                      Utf16Refusal{"HighSurrogateAtTheEnd", std::u16string{u'P', u'o', u'\xDBFF'}}),
    [](const ::testing::TestParamInfo<Utf16Refusal>& param) { return std::string(param.param.what); });

// Well-formed text converts both ways into exactly these units and bytes.
struct Conversion {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.what; }

class Converts : public ::testing::TestWithParam<Conversion> {};

// The two directions are compared with the table separately, because a round trip alone would also
// pass if both made matching mistakes.
TEST_P(Converts, BothWaysUnitForUnit) {
    EXPECT_EQ(toWide(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(toUtf8(GetParam().utf16), GetParam().utf8);
    EXPECT_EQ(toUtf8(toWide(GetParam().utf8)), GetParam().utf8);
}

// The byte order mark literals are split in two because a hex escape takes in every hex digit that
// follows: "\xBF6000" would be read as one oversized escape. The rows on either side of the
// surrogate range, U+D7FF and U+E000, show that the refusal stops exactly at its borders.
INSTANTIATE_TEST_SUITE_P(
    TextConversion, Converts,
    ::testing::Values(Conversion{"Empty", "", u""},
                      // A byte order mark is an ordinary character: kept, not dropped or added.
                      Conversion{"ByteOrderMark", "\xEF\xBB\xBF", std::u16string(1, u'\xFEFF')},
                      Conversion{"ByteOrderMarkBeforeText",
                                 "\xEF\xBB\xBF"
                                 "6000",
                                 u"\xFEFF"
                                 u"6000"},
                      Conversion{"SurrogatePair", "\xF0\x9F\x98\x80", std::u16string{u'\xD83D', u'\xDE00'}},
                      Conversion{"HighestCodePoint", "\xF4\x8F\xBF\xBF", std::u16string{u'\xDBFF', u'\xDFFF'}},
                      Conversion{"Ascii", "6000\t3\nPost\t2450\t4\n", u"6000\t3\nPost\t2450\t4\n"},
                      // The length is explicit: a NUL byte is a character like any other.
                      Conversion{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Conversion{"Cyrillic", "\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0",
                                 u"\u0421\u0442\u043E\u0439\u043A\u0430"},
                      Conversion{"KazakhLetters", "\xD2\x9B\xD3\xA9\xD2\xA3", u"\u049B\u04E9\u04A3"},
                      Conversion{"DashesAndSign", "\xE2\x80\x93\xE2\x80\x94\xE2\x84\x96", u"\u2013\u2014\u2116"},
                      Conversion{"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
                      Conversion{"FirstAfterSurrogates", "\xEE\x80\x80", u"\uE000"}),
    [](const ::testing::TestParamInfo<Conversion>& param) { return std::string(param.param.what); });

TEST(TextConversion, RoundTripsEveryCatalogText) {
    for (const auto& entry : messageCatalog()) {
        for (const std::u16string& text : entry.second) {
            EXPECT_EQ(toWide(toUtf8(text)), text) << entry.first;
        }
    }
}

// An ill-formed sample would make toWide throw. The comparison also catches a conversion that
// silently replaces something.
TEST(TextConversion, SampleDocumentsAreWellFormedUtf8) {
    for (const LanguageRecord& record : languageRecords()) {
        EXPECT_EQ(toUtf8(toWide(record.sampleDocument)), record.sampleDocument);
    }
}

// A platform whose conversions answer as told and count their calls, to
// check what the conversions leave to the platform and what they do alone.
class ScriptedPlatform : public platform::Platform {
public:
    // An empty answer stands for a refusal. Both start empty, so a test that sets neither gets a
    // platform that refuses.
    std::optional<std::u16string> wideAnswer;
    std::optional<std::string> narrowAnswer;
    // Shared by both directions, so one call of each gives 2.
    int conversionCalls = 0;

    // The file and system members give fixed, inert answers and leave the counter alone.
    std::optional<std::string> readWholeFile(const std::u16string&, std::uint64_t) override { return std::nullopt; }
    std::unique_ptr<platform::NewFile> createNewFile(const std::u16string&) override { return nullptr; }
    platform::ReplaceResult replaceFile(const std::u16string&, const std::u16string&) override {
        return platform::ReplaceResult::failed;
    }
    bool deleteFile(const std::u16string&) override { return false; }
    std::optional<platform::FileIdentity> identifyFile(const std::u16string&) override { return std::nullopt; }
    std::uint32_t processId() override { return 1; }
    std::uint64_t millisecondCounter() override { return 0; }
    std::optional<std::u16string> utf8ToUtf16(std::string_view) override {
        ++conversionCalls;
        return wideAnswer;
    }
    std::optional<std::string> utf16ToUtf8(std::u16string_view) override {
        ++conversionCalls;
        return narrowAnswer;
    }
    std::uint16_t userInterfaceLanguage() override { return 0x0409; }
    bool highContrast() override { return false; }
};

class TextConversionThroughPlatform : public ::testing::Test {
protected:
    // The installed pointer refers to a member of the fixture, so it has to be withdrawn before
    // the fixture is destroyed. GoogleTest runs TearDown before that.
    void SetUp() override { platform::installPlatform(&scripted); }
    void TearDown() override { platform::installPlatform(nullptr); }
    ScriptedPlatform scripted;
};

TEST_F(TextConversionThroughPlatform, EmptyInputIsAnsweredWithoutThePlatform) {
    // With no answers set, a call that reached the platform would be refused, so these lines fail
    // as well as the count if the shortcut is lost.
    EXPECT_EQ(toWide(""), u"");
    EXPECT_EQ(toUtf8(u""), "");
    EXPECT_EQ(scripted.conversionCalls, 0);
}

TEST_F(TextConversionThroughPlatform, ReturnsThePlatformsAnswer) {
    scripted.wideAnswer = u"wide";
    scripted.narrowAnswer = "narrow";
    // The scripted answer has nothing to do with the input "x", so getting it back shows that the
    // result comes from the platform.
    EXPECT_EQ(toWide("x"), u"wide");
    EXPECT_EQ(toUtf8(u"x"), "narrow");
    EXPECT_EQ(scripted.conversionCalls, 2);
}

TEST_F(TextConversionThroughPlatform, RefusalOfThePlatformBecomesInvalid) {
    // Both answers are still empty here, so well-formed input is refused purely on the platform's
    // word.
    expectRefusedWithInvalid([] { return toWide("x"); });
    expectRefusedWithInvalid([] { return toUtf8(u"x"); });
}

}  // namespace
}  // namespace kelmocut
