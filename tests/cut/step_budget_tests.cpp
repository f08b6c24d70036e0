// The budget of steps: take spends the steps asked for, or all that are
// left when fewer are, and says whether there were enough; a share takes
// its steps off the budget without counting them spent, and a refund gives
// back what the share left and counts what it spent, so that the steps left
// and spent always add up to the steps given, through shares of shares too.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "case_names.hpp"
#include "best/step_budget.hpp"

namespace {

using cut::StepBudget;

struct TakeCase {
    const char* label;
    std::uint64_t steps, count;
    bool enough;
    std::uint64_t left, spent;
};

void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.label; }

class StepBudgetTake : public ::testing::TestWithParam<TakeCase> {};

TEST_P(StepBudgetTake, SpendsWhatIsLeftAtMost) {
    const TakeCase& c = GetParam();
    StepBudget budget(c.steps);
    EXPECT_EQ(budget.take(c.count), c.enough);
    EXPECT_EQ(budget.left(), c.left);
    EXPECT_EQ(budget.spent(), c.spent);
    EXPECT_EQ(budget.exhausted(), c.left == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StepBudgetTake,
    ::testing::Values(TakeCase{"Some", 10, 3, true, 7, 3}, TakeCase{"AllThatIsLeft", 10, 10, true, 0, 10},
                      TakeCase{"OneMoreThanIsLeft", 10, 11, false, 0, 10},
                      TakeCase{"TheLargestCount", 5, std::numeric_limits<std::uint64_t>::max(), false, 0, 5},
                      TakeCase{"NoneOfSome", 10, 0, true, 10, 0}, TakeCase{"NoneOfNone", 0, 0, true, 0, 0},
                      TakeCase{"OneOfNone", 0, 1, false, 0, 0}),
    kelmocut::test_support::ByLabel{});

struct ShareCase {
    const char* label;
    std::uint64_t steps, spentBefore, most, spentByShare;
    std::uint64_t shared, leftWhileShared, leftAfter, spentAfter;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.label; }

class StepBudgetShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(StepBudgetShare, IsRefundedWhatItLeavesAndCountsWhatItSpends) {
    const ShareCase& c = GetParam();
    StepBudget budget(c.steps);
    budget.take(c.spentBefore);
    StepBudget share = budget.share(c.most);
    EXPECT_EQ(share.left(), c.shared);
    EXPECT_EQ(share.spent(), 0u);
    EXPECT_EQ(budget.left(), c.leftWhileShared);
    EXPECT_EQ(budget.spent(), c.spentBefore);
    share.take(c.spentByShare);
    budget.refund(share);
    EXPECT_EQ(budget.left(), c.leftAfter);
    EXPECT_EQ(budget.spent(), c.spentAfter);
    EXPECT_EQ(budget.left() + budget.spent(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Shares, StepBudgetShare,
                         ::testing::Values(ShareCase{"PartOfWhatIsLeft", 100, 10, 30, 5, 30, 60, 85, 15},
                                           ShareCase{"MoreThanIsLeft", 100, 10, 500, 50, 90, 0, 40, 60},
                                           // The share spends its 30 and no more.
                                           ShareCase{"ShareRunsOut", 100, 0, 30, 40, 30, 70, 70, 30},
                                           ShareCase{"ShareUnspent", 100, 0, 40, 0, 40, 60, 100, 0},
                                           ShareCase{"NothingShared", 100, 0, 0, 1, 0, 100, 100, 0},
                                           ShareCase{"ShareOfAnExhaustedBudget", 10, 10, 5, 1, 0, 0, 0, 10}),
                         kelmocut::test_support::ByLabel{});

// A phase shares with a run, which shares with a try, as the searches do.
TEST(StepBudget, SharesOfSharesAddUpWhenRefundedInTurn) {
    StepBudget phase(1000);
    StepBudget run = phase.share(600);
    StepBudget attempt = run.share(100);
    EXPECT_EQ(run.left(), 500u);
    attempt.take(30);
    run.take(200);
    run.refund(attempt);
    EXPECT_EQ(run.left(), 370u);
    EXPECT_EQ(run.spent(), 230u);
    phase.refund(run);
    EXPECT_EQ(phase.left(), 770u);
    EXPECT_EQ(phase.spent(), 230u);
}

}  // namespace
