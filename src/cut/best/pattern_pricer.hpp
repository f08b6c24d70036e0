// The pricing of the pattern bound: the patterns of greatest value for
// integer prices of the kinds, exactly, by an integer bounded knapsack.
#pragma once

#include <cstdint>
#include <vector>

#include "packing_instance.hpp"
#include "search_options.hpp"
#include "step_budget.hpp"

namespace cut {

class PatternPricer {
public:
    PatternPricer(const PackingInstance& instance, const SearchBudget& budget);

    // Adds `times` the budget's caps to what is left of them.
    void grant(const SearchBudget& budget, std::uint64_t times) {
        nodesLeft_.grant(budget.knapsackNodes * times);
        tableCellsLeft_.grant(budget.knapsackTableCells * times);
        smallTableCellsLeft_.grant(budget.smallTableCells * times);
    }

    // The steps of the caps the pricings have spent.
    std::uint64_t spent() const { return nodesLeft_.spent() + tableCellsLeft_.spent() + smallTableCellsLeft_.spent(); }

    enum class Outcome {
        exact,     // `maximum` is the maximum
        improved,  // a quick look found patterns above the threshold, the maximum is unknown
        failed,    // the step caps ran out first
    };

    // The maximum of sum values[i] * a[i] over all patterns a, into `maximum`,
    // when it is above `threshold`, and otherwise `threshold`: either way no
    // pattern's value passes `maximum`. `better` gets a few patterns above
    // the threshold, the best found last, or none if there are none. A
    // quick look stops a while after it has found a pattern above the
    // threshold, and then leaves the maximum unknown. A small table is
    // quicker than any search, and exact.
    Outcome price(const std::vector<std::uint64_t>& values, std::uint64_t threshold, bool quick, std::uint64_t& maximum,
                  std::vector<Pattern>& better);

private:
    Outcome finish(Outcome outcome, std::vector<Pattern>& better, std::uint64_t& maximum);

    // The cells of the table for the values: the room times the pieces.
    std::uint64_t cellsOf(const std::vector<std::uint64_t>& values) const;

    // The kinds of positive value, best value per size first (ties: larger
    // size first), with their sizes, values and most items in a bin.
    void prepare(const std::vector<std::uint64_t>& values);

    // The relaxation's bound on what the kinds from `pos` on add in `room`:
    // whole kinds in order while they fit, then the share of the next one
    // that fills the room, rounded down. Kinds larger than the room itself
    // are left out, since no item of theirs fits anywhere below this node;
    // a kind that fits the room but not what the kinds before it leave must
    // stay in, as an item of it may replace them.
    std::uint64_t relaxation(std::size_t pos, std::uint64_t room) const;

    // The first position from `pos` on whose kind fits `room`, or the end:
    // the search and its relaxation skip the kinds too large for the room
    // left, which near the leaves are most of them.
    std::size_t firstFitting(std::size_t pos, std::uint64_t room) const;

    // Depth first over the kinds in order, most items first; a branch is cut
    // when even the relaxation cannot beat the best value known. Values are
    // integers, so a bound equal to the best is cut too.
    void search(std::size_t pos, std::uint64_t room, std::uint64_t value);

    // The bounded knapsack by a table over the room: each kind split into
    // pieces of 1, 2, 4, ... items (any count up to its most is a sum of
    // distinct pieces), each piece taken at most once. A bit per piece and
    // room says whether the piece was taken, to read the pattern back.
    void table(const std::vector<std::uint64_t>& values);

    // The same maximum by the patterns of the kinds in order, one kind more
    // at a time, keeping only those no other beats (no more value for no
    // more room) and that the relaxation of the kinds after them leaves a
    // chance to pass the best value known. Where the branch and bound ran
    // out, that best is close to the maximum, and few patterns stay: far
    // fewer than the cells of a table over a large bin. False when they
    // would pass the table's caps (a pattern made counting as
    // tuning::cellsPerDominanceStep cells).
    bool dominantPatterns();

    std::uint64_t capacity_;
    std::vector<std::uint64_t> sizes_;
    std::vector<std::uint32_t> most_;  // items of the kind one bin can hold: min(count, capacity / size)
    std::vector<std::uint32_t> order_;
    std::vector<std::uint64_t> ow_, ov_;
    std::vector<std::uint32_t> ou_;
    // The smallest size of each range of positions, as a tree: leaves from
    // leaves_ on, a node the smaller of its two children's.
    std::size_t leaves_ = 1;
    std::vector<std::uint64_t> smallest_;
    std::vector<std::uint32_t> take_, bestTake_;  // counts in order_'s positions
    std::vector<std::vector<std::uint32_t>> runnersUp_;
    std::uint64_t best_ = 0;
    bool found_ = false;
    bool quick_ = false;
    std::uint64_t nodeBudget_ = 0;
    std::uint64_t nodesUsed_ = 0;
    StepBudget nodesLeft_;
    StepBudget tableCellsLeft_;
    StepBudget smallTableCellsLeft_;
};

}  // namespace cut
