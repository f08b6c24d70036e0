// The steps a search may still take (search_options.hpp says what a step is).
#pragma once

#include <algorithm>
#include <cstdint>

namespace cut {

// A budget of steps. A phase hands a run a share of its own and takes back
// what the run leaves, so a run that ends early leaves its steps to the runs
// after it and no run spends more than the phase was given.
class StepBudget {
public:
    explicit StepBudget(std::uint64_t steps) : left_(steps) {}

    // Spends `count` of the steps left, or, when fewer are left, all of them
    // and returns false: a search that runs out stops where it is.
    bool take(std::uint64_t count) {
        if (left_ < count) {
            spent_ += left_;
            left_ = 0;
            return false;
        }
        left_ -= count;
        spent_ += count;
        return true;
    }

    std::uint64_t left() const { return left_; }
    bool exhausted() const { return left_ == 0; }
    // The steps taken, by this budget and the shares handed back to it.
    std::uint64_t spent() const { return spent_; }

    // A share of at most `most` of the steps left, taken off this budget.
    StepBudget share(std::uint64_t most) {
        const std::uint64_t steps = std::min(most, left_);
        left_ -= steps;
        return StepBudget(steps);
    }

    // Adds `steps` to the steps left, for a search given more after it ran out.
    void grant(std::uint64_t steps) { left_ += steps; }

    // Takes back what a share did not spend, and counts what it did.
    void refund(const StepBudget& part) {
        left_ += part.left_;
        spent_ += part.spent_;
    }

private:
    std::uint64_t left_;
    std::uint64_t spent_ = 0;
};

}  // namespace cut
