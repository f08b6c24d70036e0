// First fit decreasing: the engine's tree search gives exactly the bars of
// the plain scan, on the worked cases and on many random piece lists.
#include <gtest/gtest.h>

#include <random>

#include "case_names.hpp"
#include "cut_engine.hpp"
#include "engine_calls.hpp"
#include "first_fit_scan.hpp"

namespace {

using cut::Piece;
using cut::StockBar;

// Pieces of rows given as (length, quantity), in document order.
std::vector<Piece> piecesOf(std::initializer_list<std::pair<std::uint64_t, int>> rows) {
    // The position of a row in the list becomes the partIndex of its pieces, counted from 0, so
    // {{400, 1}, {700, 1}} gives pieces {0, 400} and {1, 700}. Rows of equal length still keep
    // different indexes.
    std::vector<Piece> pieces;
    std::size_t row = 0;
    for (const auto& [length, quantity] : rows) {
        for (int k = 0; k < quantity; ++k) pieces.push_back({row, length});
        ++row;
    }
    return pieces;
}

struct ExpectedBar {
    std::vector<std::size_t> partIndexes;
    // The pieces plus one kerf between neighbours, none after the last piece: 2450 + 2450 + 680
    // with a kerf of 3 gives 5580 + 6 = 5586.
    std::uint64_t usedLength;
};

struct PackCase {
    const char* label;
    std::vector<Piece> pieces;
    std::uint64_t stock, kerf;
    std::vector<ExpectedBar> bars;
};

// GoogleTest finds this by argument-dependent lookup and shows the label where it would otherwise
// print the bytes of the struct.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.label; }

class Packing : public ::testing::TestWithParam<PackCase> {};

// Copies the indexes into a std::vector, so bars of either packer compare by == with the expected
// lists whatever container they hold them in.
template <typename Bar>
std::vector<std::size_t> indexesOf(const Bar& bar) {
    return std::vector<std::size_t>(bar.partIndexes.begin(), bar.partIndexes.end());
}

template <typename Bars>
void expectBars(const Bars& actual, const std::vector<ExpectedBar>& expected) {
    // The loop indexes both lists by the same i, so a difference in size has to end the function
    // here. ASSERT leaves only this function; the caller goes on to its next comparison.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(indexesOf(actual[i]), expected[i].partIndexes) << "bar " << i + 1;
        EXPECT_EQ(actual[i].usedLength, expected[i].usedLength) << "bar " << i + 1;
    }
}

TEST_P(Packing, TreeAndScanGiveTheExpectedBars) {
    const PackCase& c = GetParam();
    // Both packers are held to bars worked out by hand, so a mistake they had in common would
    // still show here, which the random comparison below could not reveal.
    expectBars(cut::pack_first_fit_decreasing(c.pieces, c.stock, c.kerf), c.bars);
    expectBars(kelmocut::test_support::pack_first_fit_scan(c.pieces, c.stock, c.kerf), c.bars);
}

std::vector<ExpectedBar> manyBars(int count, std::size_t part, std::uint64_t used) {
    return std::vector<ExpectedBar>(static_cast<std::size_t>(count), ExpectedBar{{part}, used});
}

// EnglishExample traced: two 2450s use 4903, and 1120 with its kerf would make 6026, so the 1120s
// open bar 3. Five of them use 5612 and the sixth opens bar 4. The 680s then go to the first bar
// with room: bars 1 and 2 reach 5586, bar 3 has none, and bar 4 takes three, 1120 + 3 * 683 =
// 3169.
INSTANTIATE_TEST_SUITE_P(
    Engine, Packing,
    ::testing::Values(
        PackCase{"EnglishExample",
                 piecesOf({{2450, 4}, {1120, 6}, {680, 5}}),
                 6000,
                 3,
                 {{{0, 0, 2}, 5586}, {{0, 0, 2}, 5586}, {{1, 1, 1, 1, 1}, 5612}, {{1, 2, 2, 2}, 3169}}},
        PackCase{"SinglePiece", piecesOf({{1234, 1}}), 6000, 3, {{{0}, 1234}}},
        PackCase{"PieceAsLongAsStockSharesNoBar", piecesOf({{1000, 1}, {1, 1}}), 1000, 0, {{{0}, 1000}, {{1}, 1}}},
        PackCase{"TwoHalvesShareWithoutKerf", piecesOf({{500, 2}}), 1000, 0, {{{0, 0}, 1000}}},
        PackCase{"TwoHalvesSplitByKerf", piecesOf({{500, 2}}), 1000, 1, {{{0}, 500}, {{0}, 500}}},
        PackCase{
            "FirstFitNotBestFit", piecesOf({{100, 1}, {400, 2}, {700, 1}}), 1000, 0, {{{2, 0}, 800}, {{1, 1}, 800}}},
        PackCase{"FirstFitOtherOrder",
                 piecesOf({{400, 1}, {700, 1}, {100, 1}, {400, 1}}),
                 1000,
                 0,
                 {{{1, 2}, 800}, {{0, 3}, 800}}},
        PackCase{
            "EqualLengthsKeepDocumentOrder", piecesOf({{1000, 1}, {1000, 1}}), 1500, 0, {{{0}, 1000}, {{1}, 1000}}},
        PackCase{"ShortPieceListedFirstPlacedLast", piecesOf({{680, 1}, {2450, 2}}), 6000, 3, {{{1, 1, 0}, 5586}}},
        PackCase{"ThousandTinyPiecesOnOneBar",
                 piecesOf({{1, 1000}}),
                 100000,
                 50,
                 {{std::vector<std::size_t>(1000, 0), 50950}}},
        PackCase{"ThousandFullBars", piecesOf({{100000, 1000}}), 100000, 50, manyBars(1000, 0, 100000)},
        PackCase{"ExactFillTakesNoMore", piecesOf({{600, 1}, {397, 1}, {1, 1}}), 1000, 3, {{{0, 1}, 1000}, {{2}, 1}}}),
    kelmocut::test_support::ByLabel{});

// A bar's invariant: used = pieces + kerf between them, never above the stock.
void expectConsistent(const cut::BarList& bars, const std::vector<Piece>& pieces, std::uint64_t stock,
                      std::uint64_t kerf) {
    std::size_t placed = 0;
    for (const StockBar& bar : bars) {
        // An empty bar would make size() - 1 below wrap around to the largest std::size_t.
        ASSERT_FALSE(bar.partIndexes.empty());
        std::uint64_t sum = 0;
        for (const std::size_t index : bar.partIndexes) {
            // The first piece with the index gives the length, which is enough because all pieces
            // of a row are equally long.
            for (const Piece& piece : pieces) {
                if (piece.partIndex == index) {
                    sum += piece.pieceLength;
                    break;
                }
            }
        }
        EXPECT_EQ(bar.usedLength, sum + kerf * (bar.partIndexes.size() - 1));
        EXPECT_LE(bar.usedLength, stock);
        placed += bar.partIndexes.size();
    }
    EXPECT_EQ(placed, pieces.size());
}

TEST(PackingRandom, TreeMatchesPlainScan) {
    // The seed is fixed and the draws use a plain remainder, not a library distribution whose
    // results may differ between implementations, so a reported round can be repeated.
    std::mt19937_64 random(20261220);
    const auto below = [&](std::uint64_t n) { return random() % n; };
    for (int round = 0; round < 3000; ++round) {
        const std::uint64_t stock = 1 + below(round % 3 == 0 ? 100 : cut::stockLengths.highest);
        const std::uint64_t kerf = below(cut::kerfWidths.highest + 1);
        const std::size_t rows = 1 + below(round % 5 == 0 ? cut::maxPieceRows : 12);
        std::vector<Piece> pieces;
        std::size_t total = 0;
        // Stopping at maxPieces keeps maxPieces - total at 1 or more, so each row gets at least
        // one piece and the list never exceeds the limit.
        for (std::size_t row = 0; row < rows && total < cut::maxPieces; ++row) {
            // Lengths clustered near fractions of the stock, so that ties and exact fills occur.
            const std::uint64_t near = stock / (1 + below(6));
            // In odd rounds the length is up to 2 below a whole fraction of the stock: for 100 / 3
            // it is 33, 32 or 31. The inner min keeps the unsigned subtraction from wrapping when
            // near is 0 or 1, and the max lifts 0 to 1. No length exceeds the stock.
            const std::uint64_t length =
                round % 2 == 0 ? 1 + below(stock) : std::max<std::uint64_t>(1, near - std::min(near, below(3)));
            const std::size_t quantity =
                std::min<std::size_t>(1 + below(round % 7 == 0 ? cut::quantities.highest : 20), cut::maxPieces - total);
            for (std::size_t k = 0; k < quantity; ++k) pieces.push_back({row, length});
            total += quantity;
        }
        const auto tree = cut::pack_first_fit_decreasing(pieces, stock, kerf);
        const auto scan = kelmocut::test_support::pack_first_fit_scan(pieces, stock, kerf);
        // Equal sizes are needed before scan[i] is read, and the first round that differs ends the
        // test.
        ASSERT_EQ(tree.size(), scan.size()) << "round " << round;
        for (std::size_t i = 0; i < tree.size(); ++i) {
            ASSERT_EQ(indexesOf(tree[i]), scan[i].partIndexes) << "round " << round << " bar " << i;
            ASSERT_EQ(tree[i].usedLength, scan[i].usedLength) << "round " << round << " bar " << i;
        }
        if (round % 50 == 0) expectConsistent(tree, pieces, stock, kerf);
    }
}

TEST(PackingRandom, QuadraticCaseForAPlainScan) {
    // Every 49999 must pass all bars already filled to reach its own.
    std::vector<Piece> pieces;
    // Two of these make 100002, so each opens its own bar. With no kerf a 49999 then fills one
    // exactly, and the last must pass 499 full bars; a kerf of 1 would already keep every pair
    // apart.
    for (int i = 0; i < 500; ++i) pieces.push_back({0, 50001});
    for (int i = 0; i < 500; ++i) pieces.push_back({1, 49999});
    const auto bars = cut::pack_first_fit_decreasing(pieces, 100000, 0);
    ASSERT_EQ(bars.size(), 500u);
    for (const StockBar& bar : bars) {
        EXPECT_EQ(indexesOf(bar), (std::vector<std::size_t>{0, 1}));
        EXPECT_EQ(bar.usedLength, 100000u);
    }
}

}  // namespace
