// The greedy packings: first fit and best fit decreasing give the packings
// of the plain scans of their rules over the items, largest first, and
// every item; first fit stays within 11/9 of the optimum and 6/9 of a bin;
// completed_by_first_fit keeps the bins it is given and packs the rest as
// first fit does; and their packings of the shared families, digested.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "answer_digest.hpp"
#include "case_names.hpp"
#include "first_fit_scan.hpp"
#include "best/greedy_packings.hpp"
#include "instance_families.hpp"
#include "packing_checks.hpp"

namespace {

using cut::PackedBin;
using cut::PackingInstance;
using kelmocut::test_support::AnswerDigest;
using kelmocut::test_support::describe;
using kelmocut::test_support::DigestCase;
using kelmocut::test_support::instance_of;
using kelmocut::test_support::InstanceWithOptimum;
using kelmocut::test_support::KnownOptimum;
using kelmocut::test_support::packing_problem;

// A packing as the kinds of its items, bin by bin, in the order of the bins.
using KindLists = std::vector<std::vector<std::size_t>>;

KindLists kindListsOf(const std::vector<PackedBin>& bins) {
    KindLists lists;
    for (const PackedBin& bin : bins) {
        std::vector<std::size_t>& kinds = lists.emplace_back();
        for (const auto& [kind, count] : bin) kinds.insert(kinds.end(), count, kind);
    }
    return lists;
}

// The plain first-fit scan of the engine's tests (first_fit_scan.hpp), each
// item a piece whose part is its kind.
KindLists plainFirstFit(const PackingInstance& instance) {
    std::vector<cut::Piece> pieces;
    for (std::size_t k = 0; k < instance.kinds.size(); ++k)
        pieces.insert(pieces.end(), instance.kinds[k].count, cut::Piece{k, instance.kinds[k].size});
    KindLists lists;
    for (const auto& bar : kelmocut::test_support::pack_first_fit_scan(pieces, instance.capacity, 0))
        lists.push_back(bar.partIndexes);
    return lists;
}

// Best fit, item by item, largest first: into the open bin it leaves the
// least room in, the first such bin among equals, or into a new bin.
KindLists plainBestFit(const PackingInstance& instance) {
    KindLists lists;
    std::vector<std::uint64_t> rooms;
    for (std::size_t k = 0; k < instance.kinds.size(); ++k) {
        const std::uint64_t size = instance.kinds[k].size;
        for (std::uint32_t i = 0; i < instance.kinds[k].count; ++i) {
            std::size_t best = rooms.size();
            for (std::size_t b = 0; b < rooms.size(); ++b)
                if (rooms[b] >= size && (best == rooms.size() || rooms[b] < rooms[best])) best = b;
            if (best == rooms.size()) {
                lists.emplace_back();
                rooms.push_back(instance.capacity);
            }
            lists[best].push_back(k);
            rooms[best] -= size;
        }
    }
    return lists;
}

// Small instances, with items of every size, and the larger families.
std::vector<InstanceWithOptimum> instancesToCompare() {
    std::vector<InstanceWithOptimum> instances = kelmocut::test_support::small_instances(200, 61);
    std::mt19937_64 random(62);
    for (int i = 0; i < 5; ++i) {
        instances.push_back({kelmocut::test_support::uniform_sizes(random, 150, 120, 20, 100), 0});
        instances.push_back(kelmocut::test_support::triplets(random, 40));
        instances.push_back(kelmocut::test_support::perfect_packing(random, 10'000, 40, 2, 6));
    }
    return instances;
}

TEST(GreedyPackings, AreThePlainScansOfTheirRules) {
    for (const auto& [instance, optimum] : instancesToCompare()) {
        const std::vector<PackedBin> firstFit = cut::first_fit_decreasing_bins(instance);
        const std::vector<PackedBin> bestFit = cut::best_fit_decreasing_bins(instance);
        EXPECT_EQ(packing_problem(instance, firstFit, true), "") << describe(instance);
        EXPECT_EQ(packing_problem(instance, bestFit, true), "") << describe(instance);
        EXPECT_EQ(kindListsOf(firstFit), plainFirstFit(instance)) << describe(instance);
        EXPECT_EQ(kindListsOf(bestFit), plainBestFit(instance)) << describe(instance);
        // Dósa's bound, which is tight: FFD <= 11/9 OPT + 6/9.
        if (optimum > 0) {
            EXPECT_LE(9 * firstFit.size(), 11 * optimum + 6) << describe(instance);
        }
    }
}

struct GreedyCase {
    const char* label;
    PackingInstance instance;
    std::size_t firstFit, bestFit;
    std::uint64_t optimum;
};

void PrintTo(const GreedyCase& c, std::ostream* os) { *os << c.label; }

class GreedyPackingsKnown : public ::testing::TestWithParam<GreedyCase> {};

TEST_P(GreedyPackingsKnown, TakeTheirBins) {
    const GreedyCase& c = GetParam();
    ASSERT_EQ(kelmocut::test_support::exhaustive_optimum(c.instance), c.optimum);
    EXPECT_EQ(cut::first_fit_decreasing_bins(c.instance).size(), c.firstFit);
    EXPECT_EQ(cut::best_fit_decreasing_bins(c.instance).size(), c.bestFit);
}

INSTANTIATE_TEST_SUITE_P(Instances, GreedyPackingsKnown,
                         ::testing::Values(
                             // Best fit puts the first 6 beside 17 + 13, where 4 + 3 had to go.
                             GreedyCase{"FirstFitBeatsBestFit", instance_of(38, {26, 17, 13, 6, 6, 4, 3}), 2, 3, 2},
                             // First fit puts the 9 beside the 27, where 6 + 5 had to go.
                             GreedyCase{"BestFitBeatsFirstFit", instance_of(38, {27, 15, 14, 9, 6, 5}), 3, 2, 2},
                             // Both pair the 4s; the optimum is 4 + 3 + 3 twice.
                             GreedyCase{"BothMissTheSplit", instance_of(10, {4, 4, 3, 3, 3, 3}), 3, 3, 2}),
                         kelmocut::test_support::ByLabel{});

class GreedyPackingsEdge : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(GreedyPackingsEdge, TakeTheOptimum) {
    const KnownOptimum& c = GetParam();
    for (const auto& packing :
         {cut::first_fit_decreasing_bins(c.instance), cut::best_fit_decreasing_bins(c.instance)}) {
        EXPECT_EQ(packing_problem(c.instance, packing, true), "");
        EXPECT_EQ(packing.size(), c.optimum);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, GreedyPackingsEdge, ::testing::ValuesIn(kelmocut::test_support::edge_instances()),
                         kelmocut::test_support::ByLabel{});

// The sizes of each bin's items, for packings whose kinds are of different instances.
std::vector<std::vector<std::uint64_t>> sizeListsOf(const PackingInstance& instance, const KindLists& lists) {
    std::vector<std::vector<std::uint64_t>> sizes;
    for (const auto& kinds : lists) {
        std::vector<std::uint64_t>& bin = sizes.emplace_back();
        for (const std::size_t kind : kinds) bin.push_back(instance.kinds[kind].size);
    }
    return sizes;
}

// Best fit's first bins given, from none to all: they stay as they are, in
// front, and the items they leave out get first fit's bins.
TEST(GreedyPackings, CompletedByFirstFitKeepsTheBinsGivenAndPacksTheRest) {
    std::mt19937_64 random(63);
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(100, 64)) {
        const std::vector<PackedBin> bestFit = cut::best_fit_decreasing_bins(instance);
        const auto given = static_cast<std::ptrdiff_t>(kelmocut::test_support::draw(random, 0, bestFit.size()));
        const std::vector<PackedBin> kept(bestFit.begin(), bestFit.begin() + given);
        const std::vector<PackedBin> completed = cut::completed_by_first_fit(instance, kept);
        EXPECT_EQ(packing_problem(instance, completed, true), "") << describe(instance);
        ASSERT_GE(completed.size(), kept.size()) << describe(instance);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), completed.begin())) << describe(instance);

        // The rest as an instance of its own, packed by the plain scan.
        std::vector<std::uint64_t> rest = kelmocut::test_support::sizes_of(instance);
        for (const auto& bin : sizeListsOf(instance, kindListsOf(kept)))
            for (const std::uint64_t size : bin) rest.erase(std::find(rest.begin(), rest.end(), size));
        const PackingInstance restInstance = instance_of(instance.capacity, rest);
        const std::vector<PackedBin> added(completed.begin() + given, completed.end());
        EXPECT_EQ(sizeListsOf(instance, kindListsOf(added)), sizeListsOf(restInstance, plainFirstFit(restInstance)))
            << describe(instance);
    }
}

class GreedyPackingsDigest : public ::testing::TestWithParam<DigestCase> {};

// First fit's and best fit's packings of every instance of the family. A
// family's value changes whenever one of these packings does; it must then
// be updated here deliberately, to the value the failure prints.
TEST_P(GreedyPackingsDigest, IsTheGoldenValue) {
    const DigestCase& c = GetParam();
    AnswerDigest digest;
    for (const InstanceWithOptimum& known : c.instances()) {
        digest.add(cut::first_fit_decreasing_bins(known.instance));
        digest.add(cut::best_fit_decreasing_bins(known.instance));
    }
    EXPECT_EQ(digest.value(), c.digest) << std::hex << "digest 0x" << digest.value();
}

INSTANTIATE_TEST_SUITE_P(
    Families, GreedyPackingsDigest,
    ::testing::Values(
        DigestCase{"Triplets", [] { return kelmocut::test_support::drawn_triplets(10, 65, 30); },
                   0x8ed25ccaeb4dcc65ull},
        DigestCase{"Perfect", [] { return kelmocut::test_support::drawn_perfect_packings(10, 66, 10'000, 30, 2, 5); },
                   0xa7ef0b0a8ffa36a5ull},
        DigestCase{"Uniform", [] { return kelmocut::test_support::drawn_uniform_sizes(10, 67, 150, 120, 20, 100); },
                   0xbea13e1873f4d323ull},
        DigestCase{"Small", [] { return kelmocut::test_support::small_instances(100, 68); }, 0x338e0b40248c81c7ull}),
    kelmocut::test_support::ByLabel{});

}  // namespace
