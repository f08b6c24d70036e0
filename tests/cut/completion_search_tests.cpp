// The bin-completion search: on small instances, whose optimum the
// exhaustive search gives, a complete run packs the items into the
// optimum's bins and proves one bin fewer impossible, whatever the order of
// its ties; a short run's packings are packings; a run after others answers
// as a fresh search; a run that runs out of steps claims no proof and spends
// no more than it was given; and its answers on the shared families,
// digested.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "answer_digest.hpp"
#include "case_names.hpp"
#include "best/completion_search.hpp"
#include "instance_families.hpp"
#include "packing_checks.hpp"

namespace {

using cut::CompletionOutcome;
using cut::CompletionSearch;
using cut::PackedBin;
using cut::PackingInstance;
using cut::StepBudget;
using kelmocut::test_support::AnswerDigest;
using kelmocut::test_support::describe;
using kelmocut::test_support::DigestCase;
using kelmocut::test_support::InstanceWithOptimum;
using kelmocut::test_support::KnownOptimum;
using kelmocut::test_support::packing_problem_within;

// Far more than any small instance needs.
constexpr std::uint64_t generous = 2'000'000;

// Not a packing of any instance here: what a run that packs nothing must leave.
const std::vector<PackedBin> untouched{{{0, 1}}, {{0, 1}}};

struct RunCase {
    const char* label;
    std::uint64_t seed;  // shuffleTies
    std::size_t keep;    // keepFullest
    std::uint64_t stepsPerNode;
    bool complete;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.label; }

class CompletionSearchRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(CompletionSearchRuns, PackTheOptimumAndProveOneBinFewerImpossible) {
    const RunCase& c = GetParam();
    int packedOptimum = 0, instances = 0;
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(200, 71)) {
        ++instances;
        CompletionSearch search(instance);
        search.shuffleTies(c.seed);
        search.keepFullest(c.keep, c.stepsPerNode);
        for (const std::uint64_t bins : {optimum, optimum - 1}) {
            std::vector<PackedBin> packing;
            StepBudget steps(generous);
            const CompletionOutcome outcome = search.run(bins, steps, packing);
            ASSERT_NE(outcome, CompletionOutcome::outOfSteps) << describe(instance);
            if (outcome == CompletionOutcome::packed) {
                EXPECT_EQ(packing_problem_within(instance, packing, bins), "") << describe(instance);
                if (bins == optimum) ++packedOptimum;
            }
            if (c.complete) {
                EXPECT_EQ(outcome, bins == optimum ? CompletionOutcome::packed : CompletionOutcome::impossible)
                    << bins << " bins, " << describe(instance);
            }
        }
    }
    // Complete runs pack every one; short runs try only the fullest
    // completions, which on instances this small nearly always lead to an
    // optimum.
    EXPECT_GE(packedOptimum * 10, instances * 9);
}

INSTANTIATE_TEST_SUITE_P(Settings, CompletionSearchRuns,
                         ::testing::Values(RunCase{"InTheOrderOfTheEnumeration", 0, 0, 0, true},
                                           RunCase{"TiesShuffled", 5, 0, 0, true},
                                           RunCase{"ShortRunsWide", 1, 4, 500, false},
                                           RunCase{"ShortRunsNarrow", 2, 2, 200, false}),
                         kelmocut::test_support::ByLabel{});

class CompletionSearchEdge : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(CompletionSearchEdge, PacksTheOptimumAndProvesOneBinFewerImpossible) {
    const KnownOptimum& c = GetParam();
    CompletionSearch search(c.instance);
    std::vector<PackedBin> packing;
    StepBudget steps(generous);
    ASSERT_EQ(search.run(c.optimum, steps, packing), CompletionOutcome::packed);
    EXPECT_EQ(packing_problem_within(c.instance, packing, c.optimum), "");
    if (c.optimum == 0) return;
    std::vector<PackedBin> fewer = untouched;
    EXPECT_EQ(search.run(c.optimum - 1, steps, fewer), CompletionOutcome::impossible);
    EXPECT_EQ(fewer, untouched);
}

INSTANTIATE_TEST_SUITE_P(Edges, CompletionSearchEdge, ::testing::ValuesIn(kelmocut::test_support::edge_instances()),
                         kelmocut::test_support::ByLabel{});

// The engine runs one search again and again: after a run cut short half way
// to its packing and a run that proved its bins impossible, the next run
// must find the counts and the path as a fresh search does.
TEST(CompletionSearch, ARunAfterOthersAnswersAsAFreshSearch) {
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(150, 72)) {
        std::vector<PackedBin> fresh, again, ignored;
        StepBudget freshSteps(generous);
        ASSERT_EQ(CompletionSearch(instance).run(optimum, freshSteps, fresh), CompletionOutcome::packed);

        CompletionSearch search(instance);
        StepBudget halfWay(freshSteps.spent() / 2);
        search.run(optimum, halfWay, ignored);
        StepBudget proof(generous);
        EXPECT_EQ(search.run(optimum - 1, proof, ignored), CompletionOutcome::impossible) << describe(instance);
        StepBudget againSteps(generous);
        ASSERT_EQ(search.run(optimum, againSteps, again), CompletionOutcome::packed) << describe(instance);
        EXPECT_EQ(again, fresh) << describe(instance);
        EXPECT_EQ(againSteps.spent(), freshSteps.spent()) << describe(instance);
    }
}

TEST(CompletionSearch, GivenNoStepsRunsOutAtOnce) {
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(50, 73)) {
        std::vector<PackedBin> packing = untouched;
        StepBudget none(0);
        EXPECT_EQ(CompletionSearch(instance).run(optimum, none, packing), CompletionOutcome::outOfSteps);
        EXPECT_EQ(packing, untouched);
        EXPECT_EQ(none.spent(), 0u);
    }
}

// With budgets from one step up, each run either ends with the right answer
// or runs out, and then it has spent exactly its steps: an outcome of
// impossible from a run cut short would be a false proof.
TEST(CompletionSearch, RunsOutOfStepsWithoutAFalseProof) {
    const auto instances = kelmocut::test_support::small_instances(100, 74);
    for (const std::uint64_t budget : {1, 2, 5, 20, 100, 1000}) {
        for (const auto& [instance, optimum] : instances) {
            for (const std::uint64_t bins : {optimum, optimum - 1}) {
                std::vector<PackedBin> packing = untouched;
                StepBudget steps(budget);
                const CompletionOutcome outcome = CompletionSearch(instance).run(bins, steps, packing);
                EXPECT_EQ(steps.spent() + steps.left(), budget);
                if (outcome == CompletionOutcome::packed) {
                    EXPECT_EQ(bins, optimum) << describe(instance);
                    EXPECT_EQ(packing_problem_within(instance, packing, bins), "") << describe(instance);
                    continue;
                }
                EXPECT_EQ(packing, untouched);
                if (outcome == CompletionOutcome::outOfSteps) {
                    EXPECT_EQ(steps.left(), 0u);
                }
                if (outcome == CompletionOutcome::impossible) {
                    EXPECT_LT(bins, optimum) << describe(instance);
                }
            }
        }
    }
}

class CompletionSearchDigest : public ::testing::TestWithParam<DigestCase> {};

// A complete run and a short run into the optimum's bins (where it is not
// known, the bins the items' total fills) of every instance of the family:
// their outcomes and packings. A family's value changes whenever one of
// these answers does; it must then be updated here deliberately, to the
// value the failure prints.
TEST_P(CompletionSearchDigest, IsTheGoldenValue) {
    const DigestCase& c = GetParam();
    AnswerDigest digest;
    for (const auto& [instance, optimum] : c.instances()) {
        const std::uint64_t total = cut::total_size(instance);
        const std::uint64_t bins = optimum > 0 ? optimum : (total + instance.capacity - 1) / instance.capacity;
        CompletionSearch search(instance);
        for (const bool shortRun : {false, true}) {
            if (shortRun) {
                search.shuffleTies(1);
                search.keepFullest(4, 500);
            }
            std::vector<PackedBin> packing;
            StepBudget steps(50'000);
            digest.add(static_cast<std::uint64_t>(search.run(bins, steps, packing)));
            digest.add(packing);
        }
    }
    EXPECT_EQ(digest.value(), c.digest) << std::hex << "digest 0x" << digest.value();
}

INSTANTIATE_TEST_SUITE_P(
    Families, CompletionSearchDigest,
    ::testing::Values(
        DigestCase{"Triplets", [] { return kelmocut::test_support::drawn_triplets(6, 75, 20); }, 0xf13f64520852434aull},
        DigestCase{"Perfect", [] { return kelmocut::test_support::drawn_perfect_packings(6, 76, 1000, 15, 2, 4); },
                   0x48b8cb3645d2df45ull},
        DigestCase{"Uniform", [] { return kelmocut::test_support::drawn_uniform_sizes(6, 77, 150, 60, 20, 100); },
                   0x7664d4d03c17e79cull},
        DigestCase{"Small", [] { return kelmocut::test_support::small_instances(60, 78); }, 0x28a4b55ef4f56c67ull}),
    kelmocut::test_support::ByLabel{});

}  // namespace
