// The master program of the pattern bound: minimise the patterns used so
// that every kind's count is covered, over the patterns in the pool, by a
// revised simplex of its own. Columns 0 to m - 1 are the surplus of each row
// (cost 0, entry -1); with exchanges, the next m - 1 let an item of kind k
// stand in for one of kind k + 1, the next smaller (cost 0, entry -1 in row
// k and 1 in row k + 1); then come the patterns (cost 1). The basis inverse
// is kept dense; there are at most 300 rows.
//
// The exchanges are dual-optimal inequalities (Ben Amor, Desrosiers and
// Valerio de Carvalho 2006): their prices say that no kind's price is below
// a smaller kind's, which some optimal prices of the relaxation always
// satisfy, so they leave its value as it is. The simplex then no longer
// wanders among prices that no optimum has: solved to its end, the
// relaxation of 1000 pieces in bins of two to five takes about 30% less
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "packing_instance.hpp"
#include "step_budget.hpp"

namespace cut {

class MasterProgram {
public:
    using Column = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // (row, items), rows increasing

    MasterProgram(const std::vector<double>& demands, const std::vector<std::uint32_t>& most, bool exchanges);

    // Adds a pattern to the pool; false if it is there already.
    bool add(const Pattern& pattern);

    // Pivots towards the optimum over the pool, `pivotsNow` times at most;
    // false if all the pivots ran out or the arithmetic failed. Every basis on
    // the way is feasible, so the objective never falls below the relaxation's.
    bool optimise(StepBudget& pivotSteps, std::uint64_t pivotsNow);

    // The prices of the current basis, recomputed from the inverse.
    void computeDuals();

    double objective() const;

    const std::vector<double>& duals() const { return duals_; }

    // The patterns of the solution with how many whole times it uses each,
    // in the order of the basis. Where exchanges are in the basis these are
    // patterns with items moved down to smaller kinds (solution()), which
    // may not be in the pool.
    std::vector<std::pair<Column, std::uint64_t>> wholeUses() const;

    // The patterns the solution uses, as wholeUses has them, with how much
    // of each.
    std::vector<std::pair<Column, double>> uses() const;

private:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    // The changes of the pivots made since the inverse was last brought up
    // to date, in order: each one's entering column in terms of the basis,
    // its leaving row, and for each column of the inverse its share
    // (`unchanged` where its entry in the leaving row was 0).
    struct Pending {
        explicit Pending(std::size_t rows);
        std::vector<double> entries;  // pivotsPerUpdate columns of m
        std::vector<double> shares;   // by column, then change
        std::vector<std::size_t> leaving;
        std::size_t count = 0;
    };
    static constexpr double unchanged = std::numeric_limits<double>::infinity();

    // Column k of the inverse as the pending changes leave it (in
    // current_, until the next call); its entry in `row` alone; the pending
    // changes made to `column`, which holds column k as the inverse has it.
    const double* currentColumn(std::size_t k);
    double currentEntry(std::size_t k, std::size_t row) const;
    void changeColumn(std::size_t k, double* column) const;
    // Makes the pending changes to the whole inverse.
    void applyPending();

    std::size_t patterns() const { return entryStart_.size() - 1; }
    // The basic patterns with their uses, items of a kind moved down to the
    // next smaller kind as the exchanges in the basis move them: a solution
    // of patterns alone that covers what the basis covers.
    std::vector<std::pair<Pattern, double>> solution() const;
    static Column columnOf(const Pattern& pattern);

    std::size_t m_;
    std::size_t firstPattern_;
    std::vector<double> demands_;
    std::vector<double> inverse_;  // m by m, column after column
    std::vector<double> primal_;   // the basic variables' values, by row
    std::vector<double> duals_;
    std::vector<std::size_t> basis_;
    std::vector<char> inBasis_;  // by column
    // The pool's patterns, by column less m, their entries one after
    // another for the scan of every pivot, which reads them all: pattern
    // j's are from entryStart_[j] on to entryStart_[j + 1].
    std::vector<std::size_t> entryStart_{0};
    std::vector<std::uint32_t> entryRow_;
    std::vector<double> entryItems_;
    // The patterns in the pool, to add none twice; only whether one is
    // there matters, so they are hashed rather than ordered.
    std::unordered_set<Pattern, CountsHash> known_;
    // The simplex's work space, kept from one call to the next: none is
    // pending between calls.
    Pending pending_;
    std::vector<double> alpha_;
    std::vector<double> current_;
};

}  // namespace cut
