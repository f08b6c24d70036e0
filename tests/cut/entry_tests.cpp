// The entry point's protocol: pointers, capacity, byte-order marks, UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "case_names.hpp"
#include "engine_calls.hpp"

namespace {

using kelmocut::test_support::calculate;
using kelmocut::test_support::englishExample;
using kelmocut::test_support::englishExampleReport;

const auto* bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

TEST(EngineEntry, EnglishExampleGivesTheFiveLineReport) {
    const std::string result = calculate(englishExample);
    EXPECT_EQ(result, englishExampleReport);
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result.front(), '1');
}

TEST(EngineEntry, NullPointersReturnZeroBeforeLookingAtLengths) {
    std::array<std::uint8_t, 16> buffer;
    buffer.fill(0xAB);
    // Lengths far beyond any real buffer: they must not be looked at.
    EXPECT_EQ(cut_calculate(nullptr, UINT64_MAX, buffer.data(), buffer.size()), 0u);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xAB; }));
    EXPECT_EQ(cut_calculate(bytes(englishExample), englishExample.size(), nullptr, UINT64_MAX), 0u);
    EXPECT_EQ(cut_calculate(nullptr, 0, nullptr, 0), 0u);
}

TEST(EngineEntry, EmptyDocumentIsInvalidNotZero) {
    std::uint8_t buffer[16] = {};
    const std::uint8_t empty = 0;
    ASSERT_EQ(cut_calculate(&empty, 0, buffer, sizeof buffer), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "!invalid");
}

TEST(EngineEntry, ResultMustFitWholeOrNothingIsWritten) {
    const std::size_t length = englishExampleReport.size();
    std::vector<std::uint8_t> buffer(length + 8, 0x5A);

    ASSERT_EQ(cut_calculate(bytes(englishExample), englishExample.size(), buffer.data(), length - 1), 0u);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0x5A; }));

    ASSERT_EQ(cut_calculate(bytes(englishExample), englishExample.size(), buffer.data(), length), length);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()), length), englishExampleReport);
    // No terminating NUL, nothing beyond the result.
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(),
                            [](std::uint8_t b) { return b == 0x5A; }));
}

TEST(EngineEntry, ErrorResultsNeedTheirFullLengthToo) {
    std::uint8_t buffer[8];
    std::memset(buffer, 0x11, sizeof buffer);
    EXPECT_EQ(cut_calculate(bytes("x"), 1, buffer, 7), 0u);
    EXPECT_EQ(buffer[0], 0x11);
    EXPECT_EQ(cut_calculate(bytes("x"), 1, buffer, 8), 8u);
}

TEST(EngineEntry, ReadsExactlyDocLengthBytes) {
    // The text needs no NUL: what follows docLength is not part of it.
    const std::string withTail = std::string(englishExample) + "Extra\t1\t1\n";
    std::vector<std::uint8_t> buffer(4096);
    const auto written = cut_calculate(bytes(withTail), englishExample.size(), buffer.data(), buffer.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()), written), englishExampleReport);
}

TEST(EngineEntry, NulByteIsAnOrdinaryCharacter) {
    using namespace std::string_literals;
    // Inside a name it is a control character; inside a number it is not a digit.
    EXPECT_EQ(calculate("6000\t3\nPo\0st\t100\t1\n"s), "!name");
    EXPECT_EQ(calculate("6000\t3\nPost\t10\0\t1\n"s), "!invalid");
}

TEST(EngineEntry, CallsAreIndependent) {
    EXPECT_EQ(calculate("6000\t3\nPost\t7000\t1\n"), "!piece");
    EXPECT_EQ(calculate(englishExample), englishExampleReport);
    EXPECT_EQ(calculate(englishExample), englishExampleReport);
}

TEST(EngineEntry, LeadingByteOrderMarksAreRemovedOthersKept) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(calculate(bom + bom + bom + std::string(englishExample)), englishExampleReport);
    EXPECT_EQ(calculate(bom), "!invalid");
    EXPECT_EQ(calculate(bom + bom + "\n" + bom), "!invalid");
    // After an empty line the mark no longer stands at the very start of the text.
    EXPECT_EQ(calculate("\n" + bom + std::string(englishExample)), "!stockSize");
    // At the start of a row it belongs to the name, which then differs from "Post".
    EXPECT_EQ(calculate("6000\t3\n" + bom + "Post\t100\t1\nPost\t200\t1\n"),
              "1\t" + bom + "Post \xC3\x97 1 + Post \xC3\x97 1\t303\t5697\nTOTAL\t1\t2\t3\t5697\n");
}

struct Utf8Case {
    const char* label;
    std::string bytes;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.label; }

class IllFormedUtf8 : public ::testing::TestWithParam<Utf8Case> {};

// Each sequence, in a part name or at the very end, makes the document invalid.
TEST_P(IllFormedUtf8, AnywhereGivesInvalid) {
    const std::string& bad = GetParam().bytes;
    EXPECT_EQ(calculate("6000\t3\nPo" + bad + "st\t100\t1\n"), "!invalid");
    EXPECT_EQ(calculate(std::string(englishExample) + bad), "!invalid");
    EXPECT_EQ(calculate(bad + std::string(englishExample)), "!invalid");
}

INSTANTIATE_TEST_SUITE_P(
    Engine, IllFormedUtf8,
    ::testing::Values(Utf8Case{"OverlongNul", "\xC0\x80"}, Utf8Case{"OverlongC1", "\xC1\xBF"},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF"}, Utf8Case{"OverlongFourByte", "\xF0\x8F\xBF\xBF"},
                      Utf8Case{"EncodedSurrogate", "\xED\xA0\x80"}, Utf8Case{"EncodedLowSurrogate", "\xED\xBF\xBF"},
                      Utf8Case{"AboveU10FFFF", "\xF4\x90\x80\x80"}, Utf8Case{"LeadF5", "\xF5\x80\x80\x80"},
                      Utf8Case{"LoneContinuation", "\x80"}, Utf8Case{"LeadWithoutContinuation", "\xC3\x28"},
                      Utf8Case{"CutOffThreeByte", "\xE2\x82"}, Utf8Case{"FiveByteForm", "\xF8\x88\x80\x80\x80"},
                      Utf8Case{"ByteFF", "\xFF"}),
    kelmocut::test_support::ByLabel{});

TEST(EngineEntry, WellFormedEdgesOfUtf8AreAccepted) {
    // The largest scalar values of each length and the values around the surrogates.
    for (const std::string name :
         {"\x7F", "\xDF\xBF", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        const std::string result = calculate("6000\t3\nA" + name + "\t100\t1\n");
        if (name == "\x7F") {
            EXPECT_EQ(result, "!name");  // well-formed, but a control character
        } else {
            EXPECT_EQ(result.substr(0, 2), "1\t") << result;
        }
    }
}

TEST(EngineEntry, LargeDocumentsAreHandledWhole) {
    // Far beyond the application's 2 MiB file limit: the engine itself has none.
    std::string padded = std::string(englishExample) + std::string(3 << 20, '\n');
    EXPECT_EQ(calculate(padded), englishExampleReport);
    padded += "junk";
    EXPECT_EQ(calculate(padded), "!invalid");
}

}  // namespace
