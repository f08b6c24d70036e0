// The strict conversions: the hand-written codec and platform() agree with
// each other and with the fixed cases below. On Windows platform() converts
// with MultiByteToWideChar and WideCharToMultiByte, so the agreement checks
// compare the codec with the system's own conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform.hpp"
#include "utf_codec.hpp"

namespace kelmocut::platform {
namespace {

// Tests the conversions between UTF-8 and UTF-16 twice over: the utf functions and platform() must
// each give the expected result for fixed cases, and must give the same result as each other on
// large generated input sets. Both report ill-formed input as std::nullopt, which differs from the
// empty text that empty input gives. bytesOf() and unitsOf() build the strings from numbers, so
// that ill-formed sequences and zero values can be written down exactly. The fixed tables come
// first, then the generators utf8Inputs() and utf16Inputs() feed the agreement tests.
std::string bytesOf(std::initializer_list<unsigned> list) {
    std::string bytes;
    for (unsigned byte : list) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

std::u16string unitsOf(std::initializer_list<unsigned> list) {
    std::u16string text;
    for (unsigned unit : list) {
        text.push_back(static_cast<char16_t>(unit));
    }
    return text;
}

// One naming function serves the three case types because each has a member called name.
// GoogleTest needs these names to be unique within a suite and made of letters, digits or
// underscores.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// --- ill-formed UTF-8 --------------------------------------------------------

struct BadBytes {
    const char* name;
    // A std::string keeps its length, so the case that ends in a zero byte is not cut short as a C
    // string would be.
    std::string bytes;
};

class IllFormedUtf8 : public ::testing::TestWithParam<BadBytes> {};

TEST_P(IllFormedUtf8, IsRefusedAloneAndWithinText) {
    const std::string& bad = GetParam().bytes;
    // The place matters because a sequence that is cut off fails in different ways: alone it meets
    // the end of the input, while before " 2450" it meets a space where a continuation byte is
    // due. The added text is ASCII, so it can never complete a bad sequence. Good text in front
    // also catches a conversion that returns what it had read before the error.
    for (const std::string& input : {bad, "Post " + bad, bad + " 2450", "a" + bad + "b"}) {
        SCOPED_TRACE(::testing::PrintToString(input));
        EXPECT_EQ(utf::toUtf16(input), std::nullopt);
        EXPECT_EQ(platform().utf8ToUtf16(input), std::nullopt);
    }
}

// Overlong forms hold a value that fits in fewer bytes: E0 9F BF works out as 0x7FF, which is
// properly DF BF, and F0 8F BF BF as 0xFFFF, properly EF BF BF. F4 90 80 80 works out as 0x110000,
// one past the last code point. Each of these has a neighbour in the well-formed table that must
// be accepted, so a limit that is off by one fails in one table or the other.
INSTANTIATE_TEST_SUITE_P(Cases, IllFormedUtf8,
                         ::testing::Values(BadBytes{"InvalidSecondByte", bytesOf({0xC3, 0x28})},
                                           BadBytes{"EncodedHighSurrogate", bytesOf({0xED, 0xA0, 0x80})},
                                           BadBytes{"EncodedLowSurrogate", bytesOf({0xED, 0xBF, 0xBF})},
                                           BadBytes{"OverlongNul", bytesOf({0xC0, 0x80})},
                                           BadBytes{"OverlongTwoByteC1", bytesOf({0xC1, 0xBF})},
                                           BadBytes{"OverlongThreeByte", bytesOf({0xE0, 0x80, 0xAF})},
                                           BadBytes{"OverlongThreeByteHigh", bytesOf({0xE0, 0x9F, 0xBF})},
                                           BadBytes{"OverlongFourByte", bytesOf({0xF0, 0x8F, 0xBF, 0xBF})},
                                           BadBytes{"AboveLastCodePoint", bytesOf({0xF4, 0x90, 0x80, 0x80})},
                                           BadBytes{"LeadF5", bytesOf({0xF5, 0x80, 0x80, 0x80})},
                                           BadBytes{"LoneContinuation", bytesOf({0x80})},
                                           BadBytes{"LoneLastContinuation", bytesOf({0xBF})},
                                           BadBytes{"CutOffThreeByte", bytesOf({0xE2, 0x82})},
                                           BadBytes{"CutOffFourByte", bytesOf({0xF0, 0x9F, 0x98})},
                                           BadBytes{"LeadWithoutContinuation", bytesOf({0xD0})},
                                           BadBytes{"ContinuationMissingInFourByte", bytesOf({0xF0, 0x9F, 0x41, 0x80})},
                                           BadBytes{"FiveByteForm", bytesOf({0xF8, 0x88, 0x80, 0x80, 0x80})},
                                           BadBytes{"SixByteForm", bytesOf({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80})},
                                           BadBytes{"ByteFE", bytesOf({0xFE})}, BadBytes{"ByteFF", bytesOf({0xFF})},
                                           BadBytes{"Utf16LittleEndianBom", bytesOf({0xFF, 0xFE, 0x41, 0x00})}),
                         caseName<BadBytes>);

// --- ill-formed UTF-16 -------------------------------------------------------

struct BadUnits {
    const char* name;
    std::u16string units;
};

class IllFormedUtf16 : public ::testing::TestWithParam<BadUnits> {};

TEST_P(IllFormedUtf16, IsRefusedAloneAndWithinText) {
    const std::u16string& bad = GetParam().units;
    // None of the added characters is a surrogate, so the text around a case cannot turn half a
    // pair into a whole one. With bad last, a high surrogate meets the end of the input; with bad
    // first, it meets a space.
    for (const std::u16string& input : {bad, u"Балка " + bad, bad + u" 2450", u"a" + bad + u"b"}) {
        SCOPED_TRACE(::testing::PrintToString(input));
        EXPECT_EQ(utf::toUtf8(input), std::nullopt);
        EXPECT_EQ(platform().utf16ToUtf8(input), std::nullopt);
    }
}

// A pair is valid only as high then low. ReversedPair has both halves in the wrong order, and in
// TwoHighSurrogates the second unit neither completes the first nor has a partner of its own.
INSTANTIATE_TEST_SUITE_P(Cases, IllFormedUtf16,
                         ::testing::Values(BadUnits{"LoneHighSurrogate", unitsOf({0xD800})},
                                           BadUnits{"LoneLastHighSurrogate", unitsOf({0xDBFF})},
                                           BadUnits{"LoneLowSurrogate", unitsOf({0xDC00})},
                                           BadUnits{"LoneLastLowSurrogate", unitsOf({0xDFFF})},
                                           BadUnits{"ReversedPair", unitsOf({0xDC00, 0xD800})},
                                           BadUnits{"TwoHighSurrogates", unitsOf({0xD83D, 0xD83D})},
                                           BadUnits{"HighBeforeLetter", unitsOf({0xD83D, 0x0041})}),
                         caseName<BadUnits>);

// --- well-formed texts -------------------------------------------------------

struct GoodText {
    const char* name;
    std::string bytes;
    std::u16string units;
};

class WellFormedText : public ::testing::TestWithParam<GoodText> {};

TEST_P(WellFormedText, ConvertsBothWaysAlike) {
    const GoodText& c = GetParam();
    // The functions return optionals, and an empty optional never equals a value, so a refusal of
    // good text fails here as well.
    EXPECT_EQ(utf::toUtf16(c.bytes), c.units);
    EXPECT_EQ(utf::toUtf8(c.units), c.bytes);
    EXPECT_EQ(platform().utf8ToUtf16(c.bytes), c.units);
    EXPECT_EQ(platform().utf16ToUtf8(c.units), c.bytes);
}

// The rows stand on both sides of each change in encoded length: 0x7F and 0x80, 0x7FF and 0x800,
// 0xFFFF and the first surrogate pair. 0xD7FF and 0xE000 enclose the surrogates. A byte order mark
// is kept as the unit 0xFEFF, not dropped. EmbeddedNul passes the length 3, since a constructor
// without it would stop at the zero. For SurrogatePair, 0x1F600 less 0x10000 is 0xF600, whose
// upper ten bits give 0xD83D and lower ten 0xDE00.
INSTANTIATE_TEST_SUITE_P(
    Cases, WellFormedText,
    ::testing::Values(
        GoodText{"Empty", "", u""}, GoodText{"Ascii", "6000\t3\r\n", u"6000\t3\r\n"},
        GoodText{"ByteOrderMark", bytesOf({0xEF, 0xBB, 0xBF}), unitsOf({0xFEFF})},
        GoodText{"ByteOrderMarkBeforeText", bytesOf({0xEF, 0xBB, 0xBF, 0x36}), unitsOf({0xFEFF, 0x36})},
        GoodText{"SurrogatePair", bytesOf({0xF0, 0x9F, 0x98, 0x80}), unitsOf({0xD83D, 0xDE00})},
        GoodText{"Russian", bytesOf({0xD0, 0xA0, 0xD0, 0xB0, 0xD1, 0x81, 0xD0, 0xBF, 0xD0, 0xB8, 0xD0, 0xBB}),
                 u"Распил"},
        GoodText{"Kazakh", bytesOf({0xD2, 0x9A, 0xD0, 0xB0, 0xD0, 0xB7, 0xD0, 0xB0, 0xD2, 0x9B}), u"Қазақ"},
        GoodText{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        GoodText{"LastOneByte", bytesOf({0x7F}), unitsOf({0x7F})},
        GoodText{"FirstTwoByte", bytesOf({0xC2, 0x80}), unitsOf({0x80})},
        GoodText{"LastTwoByte", bytesOf({0xDF, 0xBF}), unitsOf({0x7FF})},
        GoodText{"FirstThreeByte", bytesOf({0xE0, 0xA0, 0x80}), unitsOf({0x800})},
        GoodText{"BelowSurrogates", bytesOf({0xED, 0x9F, 0xBF}), unitsOf({0xD7FF})},
        GoodText{"AboveSurrogates", bytesOf({0xEE, 0x80, 0x80}), unitsOf({0xE000})},
        GoodText{"NoncharacterFFFE", bytesOf({0xEF, 0xBF, 0xBE}), unitsOf({0xFFFE})},
        GoodText{"LastThreeByte", bytesOf({0xEF, 0xBF, 0xBF}), unitsOf({0xFFFF})},
        GoodText{"FirstFourByte", bytesOf({0xF0, 0x90, 0x80, 0x80}), unitsOf({0xD800, 0xDC00})},
        GoodText{"LastCodePoint", bytesOf({0xF4, 0x8F, 0xBF, 0xBF}), unitsOf({0xDBFF, 0xDFFF})}),
    caseName<GoodText>);

// --- the codec against platform() on many inputs -----------------------------

// Bytes around every boundary of the UTF-8 tables, used to build the two-,
// three- and four-byte inputs below.
const std::vector<unsigned> edgeBytes = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                         0xBF, 0xC0, 0xC2, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};

// Returns every string of one byte and of two, then longer ones whose later bytes come from
// edgeBytes. That makes 256 + 65536 + 65536 + 131072, or 262400 strings, where trying all
// three-byte strings alone would take over 16 million.
std::vector<std::string> utf8Inputs() {
    std::vector<std::string> inputs;
    for (unsigned first = 0; first < 256; ++first) {
        inputs.push_back(bytesOf({first}));
        for (unsigned second = 0; second < 256; ++second) {
            inputs.push_back(bytesOf({first, second}));
        }
        for (unsigned second : edgeBytes) {
            for (unsigned third : edgeBytes) {
                inputs.push_back(bytesOf({first, second, third}));
                // Lead bytes below 0xE0 never start a form longer than two bytes, so a fourth byte
                // adds little for them. Leaving them out gives 32 × 4096 four-byte strings instead
                // of 256 × 4096.
                if (first >= 0xE0) {
                    for (unsigned fourth : edgeBytes) {
                        inputs.push_back(bytesOf({first, second, third, fourth}));
                    }
                }
            }
        }
    }
    return inputs;
}

// Returns each unit alone, after a high surrogate and before a low one, then all triples of the 14
// edge units: 3 × 65536 + 2744, or 199352 strings.
std::vector<std::u16string> utf16Inputs() {
    const std::vector<unsigned> edgeUnits = {0x0000, 0x0041, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF,
                                             0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFEFF, 0xFFFF};
    std::vector<std::u16string> inputs;
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        inputs.push_back(unitsOf({unit}));
        // Only the 1024 units from 0xDC00 to 0xDFFF make this a valid pair; the rest must be
        // refused.
        inputs.push_back(unitsOf({0xD83D, unit}));
        // The mirror image: here only the 1024 units from 0xD800 to 0xDBFF are valid in front of
        // the low surrogate.
        inputs.push_back(unitsOf({unit, 0xDE00}));
    }
    for (unsigned first : edgeUnits) {
        for (unsigned second : edgeUnits) {
            for (unsigned third : edgeUnits) {
                inputs.push_back(unitsOf({first, second, third}));
            }
        }
    }
    return inputs;
}

TEST(CodecAgreesWithPlatform, OnUtf8Inputs) {
    int mismatches = 0;
    for (const std::string& input : utf8Inputs()) {
        const auto expected = platform().utf8ToUtf16(input);
        // The optionals are compared whole, so it is a mismatch when one side refuses what the
        // other converts. Because && stops early, the counter rises only on a mismatch; it counts
        // them all, but only the first ten are printed.
        if (utf::toUtf16(input) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "bytes " << ::testing::PrintToString(input) << ": platform gives "
                          << ::testing::PrintToString(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(CodecAgreesWithPlatform, OnUtf16Inputs) {
    int mismatches = 0;
    for (const std::u16string& input : utf16Inputs()) {
        const auto expected = platform().utf16ToUtf8(input);
        // The counter works as in the UTF-8 test: all mismatches count, ten are described.
        if (utf::toUtf8(input) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "units " << ::testing::PrintToString(input) << ": platform gives "
                          << ::testing::PrintToString(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace kelmocut::platform
