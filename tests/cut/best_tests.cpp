// The best plan and the lower bound: every plan of cut_best is a valid
// cutting of exactly the document's pieces in cut_calculate's format, never
// with more bars than cut_calculate's plan nor fewer than the bound; on small
// documents an exhaustive search here proves the plan optimal and the bound
// never above the optimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "case_names.hpp"
#include "engine_calls.hpp"
#include "exhaustive_packing.hpp"
#include "instance_families.hpp"
#include "plan_checker.hpp"

namespace {

using kelmocut::test_support::calculate;
using kelmocut::test_support::check_plan;
using kelmocut::test_support::englishExample;

const auto* bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

std::string best(std::string_view document) {
    std::vector<std::uint8_t> buffer(1 << 20);
    const std::uint64_t written = cut_best(bytes(document), document.size(), buffer.data(), buffer.size());
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
}

std::uint64_t bound(std::string_view document) { return cut_lower_bound(bytes(document), document.size()); }

std::uint64_t barsOf(const std::string& report) {
    const std::size_t at = report.rfind("TOTAL\t");
    return at == std::string::npos ? 0 : std::stoull(report.substr(at + 6));
}

// Checks everything that holds for any valid document; returns the bars of cut_best.
std::uint64_t expectSoundBestPlan(const std::string& document) {
    const std::string report = best(document);
    const auto plan = check_plan(document, report);
    EXPECT_EQ(plan.problem, "") << document << report;
    const std::uint64_t firstFit = barsOf(calculate(document));
    EXPECT_LE(plan.bars, firstFit) << document;
    EXPECT_GE(plan.bars, bound(document)) << document;
    // Bars longest first, as cut_calculate orders its own.
    EXPECT_TRUE(std::is_sorted(plan.longestPieces.begin(), plan.longestPieces.end(), std::greater<>{})) << report;
    // The same document gives the same bytes.
    EXPECT_EQ(best(document), report);
    return plan.bars;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct WorkedCase {
    const char* label;
    std::string document;
    std::uint64_t bars;  // the optimum, which the bound proves
};

void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.label; }

// Two hundred pieces of a fifth to a third of the stock, three to five to a
// bar: the simple bounds fall a bar short, and only the relaxation solved
// to its end proves the plan.
std::string piecesOfAFifthToAThird(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    return kelmocut::test_support::document_of(kelmocut::test_support::uniform_sizes(random, 100000, 200, 20000, 35000),
                                               0);
}

class BestPlanWorked : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(BestPlanWorked, IsValidOptimalAndProven) {
    const WorkedCase& c = GetParam();
    EXPECT_EQ(expectSoundBestPlan(c.document), c.bars);
    EXPECT_EQ(bound(c.document), c.bars);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, BestPlanWorked,
    ::testing::Values(WorkedCase{"EnglishExample", std::string(englishExample), 4},
                      WorkedCase{"ExampleFile", readFile(KELMOCUT_SOURCE_DIR "/examples/example-en.tsv"), 4},
                      // First fit decreasing takes five bars; each of four holds one of each.
                      WorkedCase{"ThreeLengthsFillFourBars", "6000\t3\nA\t2490\t4\nB\t1990\t4\nC\t1490\t4\n", 4},
                      // Triples that fill their bars exactly, which first fit decreasing misses.
                      WorkedCase{"ExactTriples", "1000\t0\nA\t490\t1\nB\t260\t1\nC\t250\t1\nD\t400\t1\nE\t300\t2\n", 2},
                      WorkedCase{"OnePiece", "6000\t3\nPost\t6000\t1\n", 1},
                      WorkedCase{"AllPiecesOnOneBar", "100000\t50\nTiny\t1\t1000\n", 1},
                      WorkedCase{"EveryPieceItsOwnBar", "5000\t50\nBar\t5000\t1000\n", 1000},
                      WorkedCase{"HalvesWithKerf", "1001\t1\nHalf\t500\t10\n", 5},
                      WorkedCase{"HalvesOneTooLongForKerf", "1000\t1\nHalf\t500\t10\n", 10},
                      WorkedCase{"LongAndShortAlternate", "100000\t0\nLong\t50001\t500\nShort\t49999\t500\n", 500},
                      WorkedCase{"EqualLengthsOfTwoRows", "1000\t0\nA\t500\t1\nB\t500\t1\nC\t300\t1\nD\t700\t1\n", 2},
                      // Small jobs whose plan of one bar fewer than first fit's
                      // lies deep in the complete search's tree, among many
                      // nodes that reach the same pieces left by other ways.
                      WorkedCase{"SmallJobOfLongBars",
                                 "38152\t50\nP0\t16905\t10\nP1\t16548\t12\nP2\t13937\t5\nP3\t13127\t3\n"
                                 "P4\t12024\t2\nP5\t11411\t3\nP6\t9222\t4\nP7\t5787\t6\n",
                                 17},
                      WorkedCase{"SmallJobOfTwelveLengths",
                                 "67\t0\nP0\t34\t4\nP1\t30\t12\nP2\t27\t1\nP3\t26\t4\nP4\t21\t9\nP5\t16\t4\n"
                                 "P6\t14\t3\nP7\t12\t7\nP8\t11\t1\nP9\t9\t4\nP10\t7\t1\nP11\t6\t1\n",
                                 16},
                      WorkedCase{"TwoHundredPiecesOfAFifthToAThird", piecesOfAFifthToAThird(8), 56},
                      // Proven only by a relaxation solved to its end.
                      WorkedCase{"TwoHundredPiecesProvenByTheSolvedRelaxation", piecesOfAFifthToAThird(41), 56}),
    kelmocut::test_support::ByLabel{});

TEST(BestPlan, ListsFollowDocumentOrderAndTheFirstFitPlanIsKeptWhenNothingBeatsIt) {
    // Nothing beats first fit decreasing here, so the two reports are the same.
    EXPECT_EQ(best(englishExample), calculate(englishExample));
    // Rows of one length share it; the lists name rows in document order.
    const std::string document = "1000\t0\nA\t500\t1\nB\t500\t1\nC\t300\t1\nD\t700\t1\n";
    EXPECT_EQ(best(document),
              "1\tC \xC3\x97 1 + D \xC3\x97 1\t1000\t0\n2\tA \xC3\x97 1 + B \xC3\x97 1\t1000\t0\nTOTAL\t2\t4\t0\t0\n");
}

// Random valid documents: rows of random lengths and quantities.
std::string randomDocument(std::mt19937_64& random, std::uint64_t stock, std::uint64_t kerf, int rows,
                           std::uint64_t shortest, std::uint64_t longest, int mostCopies) {
    std::string text = std::to_string(stock) + "\t" + std::to_string(kerf) + "\n";
    for (int row = 0; row < rows; ++row) {
        const std::uint64_t length = shortest + random() % (longest - shortest + 1);
        const auto copies = 1 + random() % static_cast<std::uint64_t>(mostCopies);
        text += "R" + std::to_string(row + 1) + "\t" + std::to_string(length) + "\t" + std::to_string(copies) + "\n";
    }
    return text;
}

TEST(BestPlan, RandomDocumentsGiveValidPlansNoLongerThanFirstFit) {
    std::mt19937_64 random(11);
    int improved = 0;
    for (int d = 0; d < 60; ++d) {
        const std::uint64_t stock = 1000 + random() % 11000;
        const std::uint64_t kerf = random() % 6;
        const int rows = 1 + static_cast<int>(random() % 12);
        const std::string document =
            randomDocument(random, stock, kerf, rows, 1 + random() % (stock / 4), stock * (1 + random() % 3) / 4, 6);
        if (expectSoundBestPlan(document) < barsOf(calculate(document))) ++improved;
    }
    // The documents are drawn so that first fit decreasing misses now and then.
    EXPECT_GT(improved, 0);
}

std::uint64_t optimumBars(const std::string& document) {
    std::istringstream in(document);
    std::uint64_t stock = 0, kerf = 0;
    in >> stock >> kerf;
    std::vector<std::uint64_t> items;  // length + kerf in bins of stock + kerf
    std::string name;
    std::uint64_t length = 0, copies = 0;
    while (in >> name >> length >> copies) items.insert(items.end(), copies, length + kerf);
    return kelmocut::test_support::fewest_bins(items, stock + kerf);
}

TEST(BestPlan, SmallRandomDocumentsGetTheOptimumAndABoundNotAboveIt) {
    std::mt19937_64 random(2026);
    for (int d = 0; d < 150; ++d) {
        const std::uint64_t stock = 100 + random() % 900;
        const std::uint64_t kerf = random() % 4;
        const int rows = 1 + static_cast<int>(random() % 5);
        const std::string document = randomDocument(random, stock, kerf, rows, stock / 10, stock * 3 / 5, 3);
        const std::uint64_t optimum = optimumBars(document);
        EXPECT_EQ(expectSoundBestPlan(document), optimum) << document;
        EXPECT_LE(bound(document), optimum) << document;
    }
}

// The document of an instance whose items are pieces with the kerf after
// each (packing_instance.hpp): one row a length, shortest first.
TEST(BestPlan, TripletsOfKnownOptimum) {
    // Bar by bar three lengths that fill it, in the way of Falkenauer's
    // triplets; the plan needs exactly one bar per triple.
    std::mt19937_64 random(60);
    for (int d = 0; d < 5; ++d) {
        const std::string document =
            kelmocut::test_support::document_of(kelmocut::test_support::triplets(random, 20).instance, 0);
        EXPECT_EQ(expectSoundBestPlan(document), 20u) << document;
    }
}

// Bars of long stock each cut without waste into a few pieces of random
// lengths: the items' total proves the optimum, one bar per bar cut, and
// with lengths this large nearly every exact fill of a bar is the one it was
// cut into, which a search that looks for fuller bars seldom finds.
TEST(BestPlan, LongBarsCutWithoutWasteOfKnownOptimum) {
    struct Case {
        std::uint64_t stock, kerf;
        int bars;
        std::uint64_t fewest, most, seed;
    };
    const Case cases[] = {
        {100000, 0, 60, 3, 5, 1}, {100000, 0, 60, 3, 5, 6}, {100000, 3, 50, 2, 6, 3},
        {50000, 0, 40, 3, 5, 4},  {100000, 0, 70, 3, 5, 5},
    };
    for (const Case& c : cases) {
        const std::string document = kelmocut::test_support::document_of(
            kelmocut::test_support::perfect_packing(c.stock + c.kerf, c.bars, c.fewest, c.most, c.seed, c.kerf)
                .instance,
            c.kerf);
        EXPECT_EQ(expectSoundBestPlan(document), static_cast<std::uint64_t>(c.bars)) << c.seed;
        EXPECT_EQ(bound(document), static_cast<std::uint64_t>(c.bars)) << c.seed;
    }
}

TEST(BestPlan, TheBoundOfADocumentIsItsOwnWhateverWasAskedBefore) {
    // Each pair differs only where a remembered search could be mistaken for
    // the other's: the kerf, the stock, one count, one length.
    const std::string a = "1000\t0\nA\t490\t1\nB\t260\t1\nC\t250\t1\nD\t400\t1\nE\t300\t2\n";
    const std::vector<std::string> others{
        "1000\t1\nA\t490\t1\nB\t260\t1\nC\t250\t1\nD\t400\t1\nE\t300\t2\n",
        "999\t0\nA\t490\t1\nB\t260\t1\nC\t250\t1\nD\t400\t1\nE\t300\t2\n",
        "1000\t0\nA\t490\t1\nB\t260\t1\nC\t250\t1\nD\t400\t1\nE\t300\t3\n",
        "1000\t0\nA\t491\t1\nB\t260\t1\nC\t250\t1\nD\t400\t1\nE\t300\t2\n",
    };
    const std::string planOfA = best(a);
    for (const std::string& other : others) {
        const std::string planOfOther = best(other);
        const std::uint64_t boundOfOther = bound(other);
        EXPECT_EQ(bound(a), 2u) << other;
        EXPECT_EQ(best(a), planOfA) << other;
        EXPECT_EQ(bound(other), boundOfOther) << other;
        EXPECT_EQ(best(other), planOfOther) << other;
        EXPECT_EQ(check_plan(other, planOfOther).problem, "") << other;
    }
}

TEST(BestPlan, CallsFromManyThreadsGetTheirOwnAnswers) {
    std::mt19937_64 random(7);
    std::vector<std::string> documents;
    for (int d = 0; d < 8; ++d) documents.push_back(randomDocument(random, 6000, 3, 12, 300, 2500, 6));
    std::vector<std::string> plans;
    std::vector<std::uint64_t> bounds;
    for (const std::string& document : documents) {
        plans.push_back(best(document));
        bounds.push_back(bound(document));
    }
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 6; ++round) {
                const std::size_t d = static_cast<std::size_t>(t + round) % documents.size();
                if (best(documents[d]) != plans[d] || bound(documents[d]) != bounds[d]) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The answers of a few documents of every kind the search treats in its own
// way (few items to a bar, where the pattern bound works in floating point;
// small items; exact fills; a workshop's), digested. The digest is the same
// for the native and the Windows build: a document gives the same plan on
// every machine. It changes whenever the search does; then it is the new
// value printed here, taken from the native build, that the Windows build
// must match.
TEST(BestPlan, TheSameDocumentsGiveTheSameAnswersOnEveryBuild) {
    std::mt19937_64 random(4242);
    std::vector<std::string> documents;
    for (int d = 0; d < 2; ++d) documents.push_back(randomDocument(random, 100000, 0, 150, 20000, 50000, 3));
    for (int d = 0; d < 2; ++d) documents.push_back(randomDocument(random, 150, 0, 81, 20, 100, 5));
    for (int d = 0; d < 2; ++d) documents.push_back(randomDocument(random, 6000, 2 + d, 30, 200, 3000, 20));
    for (int d = 0; d < 2; ++d) documents.push_back(randomDocument(random, 10000, 0, 120, 2000, 5000, 2));
    std::uint64_t digest = 0xcbf29ce484222325ull;  // FNV-1a
    for (const std::string& document : documents) {
        const std::string answer = best(document) + std::to_string(bound(document)) + "\n";
        for (const char c : answer) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    EXPECT_EQ(digest, 0x6f97330a38a92a06ull) << std::hex << "digest 0x" << digest;
}

// Documents the engine refuses, each with its error result. The grammar's
// whole table is in parse_tests.cpp, which checks cut_best there too.
struct InvalidCase {
    const char* label;
    std::string document;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.label; }

class BestPlanInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(BestPlanInvalid, SameErrorBytesAsCalculateAndNoBound) {
    const std::string& document = GetParam().document;
    const std::string expected = calculate(document);
    ASSERT_EQ(expected.front(), '!');
    EXPECT_EQ(best(document), expected);
    EXPECT_EQ(bound(document), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engine, BestPlanInvalid,
                         ::testing::Values(InvalidCase{"Empty", ""}, InvalidCase{"HeaderOnly", "6000\t3\n"},
                                           InvalidCase{"StockZero", "0\t3\nA\t1\t1\n"},
                                           InvalidCase{"KerfTooWide", "6000\t51\nA\t1\t1\n"},
                                           InvalidCase{"NameEmpty", "6000\t3\n \t100\t1\n"},
                                           InvalidCase{"NameRepeated", "6000\t3\nA\t100\t1\nA\t200\t1\n"},
                                           InvalidCase{"PieceLongerThanStock", "6000\t3\nA\t6001\t1\n"},
                                           InvalidCase{"TooManyPieces", "6000\t3\nA\t100\t600\nB\t100\t401\n"},
                                           InvalidCase{"IllFormedUtf8", "6000\t3\nA\xC0\x80\t100\t1\n"},
                                           InvalidCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF"}),
                         kelmocut::test_support::ByLabel{});

TEST(BestPlan, CapacityProtocolIsCalculates) {
    const std::string report = best(englishExample);
    const std::size_t length = report.size();
    std::vector<std::uint8_t> buffer(length + 8, 0x5A);
    EXPECT_EQ(cut_best(bytes(englishExample), englishExample.size(), buffer.data(), length - 1), 0u);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0x5A; }));
    ASSERT_EQ(cut_best(bytes(englishExample), englishExample.size(), buffer.data(), length), length);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()), length), report);
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(),
                            [](std::uint8_t b) { return b == 0x5A; }));

    // Null pointers: nothing, before either length is looked at.
    EXPECT_EQ(cut_best(nullptr, UINT64_MAX, buffer.data(), buffer.size()), 0u);
    EXPECT_EQ(cut_best(bytes(englishExample), englishExample.size(), nullptr, UINT64_MAX), 0u);
    EXPECT_EQ(cut_lower_bound(nullptr, UINT64_MAX), 0u);
    // An error result needs its full length too.
    std::array<std::uint8_t, 8> small;
    small.fill(0x11);
    EXPECT_EQ(cut_best(bytes("x"), 1, small.data(), 7), 0u);
    EXPECT_EQ(small[0], 0x11);
    EXPECT_EQ(cut_best(bytes("x"), 1, small.data(), 8), 8u);
}

}  // namespace
