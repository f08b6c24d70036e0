// The report text written for a plan and its bars.
#include <gtest/gtest.h>

#include "engine_calls.hpp"

namespace {

using kelmocut::test_support::calculate;

const std::string times = " \xC3\x97 ";

TEST(Report, PartListFollowsDocumentOrder) {
    EXPECT_EQ(calculate("6000\t3\nStrip\t680\t1\nPost\t2450\t2\n"),
              "1\tStrip" + times + "1 + Post" + times + "2\t5586\t414\nTOTAL\t1\t3\t6\t414\n");
}

TEST(Report, SinglePieceExactFillAndZeroKerf) {
    EXPECT_EQ(calculate("1000\t0\nA\t1000\t1\nB\t250\t4\n"),
              "1\tA" + times + "1\t1000\t0\n2\tB" + times + "4\t1000\t0\nTOTAL\t2\t5\t0\t0\n");
}

TEST(Report, ThousandFullBars) {
    const std::string result = calculate("5000\t50\nBar\t5000\t1000\n");
    std::string expected;
    for (int bar = 1; bar <= 1000; ++bar) expected += std::to_string(bar) + "\tBar" + times + "1\t5000\t0\n";
    expected += "TOTAL\t1000\t1000\t0\t0\n";
    EXPECT_EQ(result, expected);
}

TEST(Report, NamesWrittenUnchanged) {
    // Separators inside a name are not escaped; the trimmed name is written.
    EXPECT_EQ(calculate("6000\t3\n  A + B \xC3\x97 2\xC2\xA0\t100\t1\n"),
              "1\tA + B \xC3\x97 2" + times + "1\t100\t5900\nTOTAL\t1\t1\t0\t5900\n");
}

TEST(Report, LocalisedExamplesGiveTheSameNumbers) {
    EXPECT_EQ(calculate("6000\t3\n\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0\t2450\t4\n"
                        "\xD0\x9F\xD0\xBE\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD1\x87\xD0\xB8\xD0\xBD\xD0\xB0\t1120\t6\n"
                        "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0\t680\t5\n"),
              "1\t\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0" + times + "2 + \xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0" +
                  times + "1\t5586\t414\n" +
                  "2\t\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0" + times + "2 + \xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0" +
                  times + "1\t5586\t414\n" +
                  "3\t\xD0\x9F\xD0\xBE\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD1\x87\xD0\xB8\xD0\xBD\xD0\xB0" + times +
                  "5\t5612\t388\n" +
                  "4\t\xD0\x9F\xD0\xBE\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD1\x87\xD0\xB8\xD0\xBD\xD0\xB0" + times +
                  "1 + \xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0" + times + "3\t3169\t2831\n" +
                  "TOTAL\t4\t15\t33\t4047\n");
}

TEST(Report, ManyRowsOnOneBarListedInRowOrder) {
    // Placement runs longest first; the list runs in row order.
    std::string text = "100000\t1\n";
    std::string list;
    for (int row = 1; row <= 300; ++row) {
        text += "N" + std::to_string(row) + "\t" + std::to_string(row) + "\t1\n";
        list += (row > 1 ? " + N" : "N") + std::to_string(row) + times + "1";
    }
    // Sum of 1..300 is 45150, plus 299 kerfs.
    EXPECT_EQ(calculate(text), "1\t" + list + "\t45449\t54551\nTOTAL\t1\t300\t299\t54551\n");
}

}  // namespace
