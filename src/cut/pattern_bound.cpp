// The pattern formulation's linear relaxation, by column generation: a master
// linear program over the patterns found so far, solved by a revised simplex
// of its own, and an integer bounded knapsack that prices the patterns. A
// pricing that finds the exact maximum also proves a bound (Farley 1990):
// the prices over that maximum are feasible for the dual of the relaxation.
//
// This file is compiled with -ffp-contract=off: the simplex does the same
// double operations in the same order everywhere (vectorising a loop leaves
// each element's operations as they are, and no sum is reordered), so it
// takes the same pivots and gives the same prices, and so the same bound,
// under every compiler.
#include "pattern_bound.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace cut {

namespace {

// The prices of the kinds, between 0 and 1 bin, become integers at this scale.
// The totals stay far below 2^64: a pattern holds at most 1000 items, so its
// value is below 2^40, and a price times a size is below 2^47.
constexpr std::uint64_t priceScale = std::uint64_t{1} << 30;

// Step caps, which keep the largest documents (300 kinds, bins of 100001)
// to about a tenth of a second. A knapsack's branch and bound that runs out
// of nodes hands over to the table, which is only built when small enough.
// A pivot costs about rows * rows steps, so the pivots are capped by that.
constexpr std::uint64_t nodesPerKnapsack = 200'000;
constexpr std::uint64_t knapsackNodesTotal = 300'000;
constexpr std::uint64_t tableCellsPerKnapsack = 30'000'000;
constexpr std::uint64_t tableCellsTotal = 60'000'000;
// Tables up to this size are built instead of any search.
constexpr std::uint64_t smallTableCells = 250'000;
constexpr std::uint64_t smallTableCellsTotal = 50'000'000;
constexpr std::uint64_t pivotSteps = 100'000'000;
constexpr std::uint64_t pivotsAtLeast = 1'000;
constexpr std::uint64_t roundsPerRow = 20;
constexpr std::uint64_t roundsAtLeast = 200;
// A quick look goes on this many nodes after its first pattern above the
// threshold, for better ones; the patterns it adds need only a negative
// reduced cost, while the exact maximum is needed only for a proof.
constexpr std::uint64_t nodesAfterFinding = 2'000;
// Every this many rounds the pricing is exact, for a proof on the way.
constexpr std::uint64_t exactEvery = 16;
// The patterns a pricing adds to the pool at most, and the pivots the master
// makes between two pricings at most: the prices need not be optimal for the
// pool to price well, and a fresh pattern often ends a run of degenerate pivots.
constexpr std::size_t columnsPerRound = 10;
constexpr std::uint64_t pivotsPerRound = 10;

constexpr double pricingTolerance = 1e-9;
constexpr double pivotTolerance = 1e-9;

// A pattern: how many items of each kind (by index) one bin holds.
using Pattern = std::vector<std::uint32_t>;

// The patterns of greatest value for integer prices of the kinds, exactly.
class PatternPricer {
public:
    explicit PatternPricer(const PackingInstance& instance) : capacity_(instance.capacity) {
        for (const ItemKind& kind : instance.kinds) {
            sizes_.push_back(kind.size);
            most_.push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(kind.count, capacity_ / kind.size)));
        }
    }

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
                  std::vector<Pattern>& better) {
        better.clear();
        runnersUp_.clear();
        prepare(values);
        best_ = threshold;
        found_ = false;
        quick_ = quick;
        const std::uint64_t cells = cellsOf(values);
        if (cells <= smallTableCells && cells <= smallTableCellsLeft_) {
            smallTableCellsLeft_ -= cells;
            table(values, false);
            return finish(Outcome::exact, better, maximum);
        }
        const std::uint64_t nodes = std::min(nodesPerKnapsack, nodesLeft_);
        nodeBudget_ = nodes;
        nodesUsed_ = 0;
        take_.assign(order_.size(), 0);
        search(0, capacity_, 0);
        nodesLeft_ -= nodesUsed_;
        Outcome outcome = Outcome::exact;
        if (nodeBudget_ == 0) {
            if (quick && found_) {
                outcome = Outcome::improved;
            } else if (!table(values, true)) {
                // The search was cut short and the table would be too large.
                return Outcome::failed;
            }
        }
        return finish(outcome, better, maximum);
    }

private:
    Outcome finish(Outcome outcome, std::vector<Pattern>& better, std::uint64_t& maximum) {
        maximum = best_;
        if (found_) {
            if (runnersUp_.empty() || runnersUp_.back() != bestTake_) runnersUp_.push_back(bestTake_);
            for (const std::vector<std::uint32_t>& take : runnersUp_) {
                Pattern pattern(sizes_.size(), 0);
                for (std::size_t p = 0; p < order_.size(); ++p) pattern[order_[p]] = take[p];
                better.push_back(std::move(pattern));
            }
        }
        return outcome;
    }

    // The cells of the table for the values: the room times the pieces.
    std::uint64_t cellsOf(const std::vector<std::uint64_t>& values) const {
        std::uint64_t pieces = 0;
        for (std::size_t i = 0; i < sizes_.size(); ++i) {
            if (values[i] == 0) continue;
            for (std::uint64_t left = most_[i], items = 1; left > 0; items *= 2, ++pieces)
                left -= std::min(items, left);
        }
        return (capacity_ + 1) * pieces;
    }

    // The kinds of positive value, best value per size first (ties: larger
    // size first), with their sizes, values and most items in a bin.
    void prepare(const std::vector<std::uint64_t>& values) {
        order_.clear();
        for (std::uint32_t i = 0; i < sizes_.size(); ++i)
            if (values[i] > 0) order_.push_back(i);
        // Exact comparison of values[a] / size[a] with values[b] / size[b]:
        // both products stay below 2^48.
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return values[a] * sizes_[b] > values[b] * sizes_[a];
        });
        ow_.clear();
        ov_.clear();
        ou_.clear();
        for (const std::uint32_t i : order_) {
            ow_.push_back(sizes_[i]);
            ov_.push_back(values[i]);
            ou_.push_back(most_[i]);
        }
    }

    // The relaxation's bound on what the kinds from `pos` on add in `room`:
    // whole kinds in order while they fit, then the share of the next one
    // that fills the room, rounded down. Kinds larger than the room itself
    // are left out, since no item of theirs fits anywhere below this node;
    // a kind that fits the room but not what the kinds before it leave must
    // stay in, as an item of it may replace them.
    std::uint64_t relaxation(std::size_t pos, std::uint64_t room) const {
        std::uint64_t total = 0;
        std::uint64_t left = room;
        for (std::size_t p = pos; p < ow_.size() && left > 0; ++p) {
            if (ow_[p] > room) continue;
            const std::uint64_t all = ou_[p] * ow_[p];
            if (all <= left) {
                total += ou_[p] * ov_[p];
                left -= all;
            } else {
                return total + ov_[p] * left / ow_[p];
            }
        }
        return total;
    }

    // Depth first over the kinds in order, most items first; a branch is cut
    // when even the relaxation cannot beat the best value known. Values are
    // integers, so a bound equal to the best is cut too.
    void search(std::size_t pos, std::uint64_t room, std::uint64_t value) {
        if (value > best_) {
            best_ = value;
            if (quick_ && !found_) nodeBudget_ = std::min(nodeBudget_, nodesAfterFinding);
            found_ = true;
            bestTake_ = take_;
            // The patterns passed on the way are above the threshold too.
            if (runnersUp_.size() == columnsPerRound) runnersUp_.erase(runnersUp_.begin());
            runnersUp_.push_back(take_);
        }
        while (pos < ow_.size() && ow_[pos] > room) ++pos;
        if (pos == ow_.size()) return;
        if (nodeBudget_ == 0) return;
        --nodeBudget_;
        ++nodesUsed_;
        const std::uint64_t most = std::min<std::uint64_t>(ou_[pos], room / ow_[pos]);
        for (std::uint64_t t = most + 1; t-- > 0;) {
            // Each count tried is a step too: a kind of small items may allow
            // hundreds, each with a relaxation to work out.
            if (t < most) {
                if (nodeBudget_ == 0) return;
                --nodeBudget_;
                ++nodesUsed_;
            }
            const std::uint64_t left = room - t * ow_[pos];
            const std::uint64_t gained = value + t * ov_[pos];
            if (gained + relaxation(pos + 1, left) <= best_) continue;
            take_[pos] = static_cast<std::uint32_t>(t);
            search(pos + 1, left, gained);
            take_[pos] = 0;
            if (nodeBudget_ == 0) return;
        }
    }

    // The bounded knapsack by a table over the room: each kind split into
    // pieces of 1, 2, 4, ... items (any count up to its most is a sum of
    // distinct pieces), each piece taken at most once. A bit per piece and
    // room says whether the piece was taken, to read the pattern back.
    bool table(const std::vector<std::uint64_t>& values, bool capped) {
        struct Piece {
            std::uint32_t kind;
            std::uint32_t items;
        };
        std::vector<Piece> pieces;
        for (std::size_t p = 0; p < order_.size(); ++p) {
            std::uint32_t left = ou_[p];
            for (std::uint32_t items = 1; left > 0; items *= 2) {
                const std::uint32_t now = std::min(items, left);
                pieces.push_back(Piece{order_[p], now});
                left -= now;
            }
        }
        const std::uint64_t cells = (capacity_ + 1) * pieces.size();
        if (capped) {
            if (cells > tableCellsPerKnapsack || cells > tableCellsLeft_) return false;
            tableCellsLeft_ -= cells;
        }
        const std::size_t words = static_cast<std::size_t>(capacity_ / 64 + 1);
        std::vector<std::uint64_t> taken(words * pieces.size(), 0);
        std::vector<std::uint64_t> best(static_cast<std::size_t>(capacity_ + 1), 0);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::uint64_t weight = pieces[k].items * sizes_[pieces[k].kind];
            const std::uint64_t value = pieces[k].items * values[pieces[k].kind];
            std::uint64_t* bits = taken.data() + k * words;
            for (std::uint64_t room = capacity_; room >= weight; --room) {
                const std::uint64_t with = best[room - weight] + value;
                if (with > best[room]) {
                    best[room] = with;
                    bits[room / 64] |= std::uint64_t{1} << (room % 64);
                }
                if (room == weight) break;
            }
        }
        // The search's own best, if it found one, is as good when it ties.
        const std::uint64_t maximum = best[capacity_];
        if (maximum <= best_) return true;
        best_ = maximum;
        found_ = true;
        // Read the pieces back, last first, into the counts in order_'s positions.
        std::vector<std::uint32_t> counts(sizes_.size(), 0);
        std::uint64_t room = capacity_;
        for (std::size_t k = pieces.size(); k-- > 0;) {
            if ((taken[k * words + room / 64] >> (room % 64)) & 1) {
                counts[pieces[k].kind] += pieces[k].items;
                room -= pieces[k].items * sizes_[pieces[k].kind];
            }
        }
        bestTake_.assign(order_.size(), 0);
        for (std::size_t p = 0; p < order_.size(); ++p) bestTake_[p] = counts[order_[p]];
        return true;
    }

    std::uint64_t capacity_;
    std::vector<std::uint64_t> sizes_;
    std::vector<std::uint32_t> most_;  // items of the kind one bin can hold: min(count, capacity / size)
    std::vector<std::uint32_t> order_;
    std::vector<std::uint64_t> ow_, ov_;
    std::vector<std::uint32_t> ou_;
    std::vector<std::uint32_t> take_, bestTake_;  // counts in order_'s positions
    std::vector<std::vector<std::uint32_t>> runnersUp_;
    std::uint64_t best_ = 0;
    bool found_ = false;
    bool quick_ = false;
    std::uint64_t nodeBudget_ = 0;
    std::uint64_t nodesUsed_ = 0;
    std::uint64_t nodesLeft_ = knapsackNodesTotal;
    std::uint64_t tableCellsLeft_ = tableCellsTotal;
    std::uint64_t smallTableCellsLeft_ = smallTableCellsTotal;
};

// The master program: minimise the patterns used so that every kind's count
// is covered, over the patterns in the pool. Columns 0 to m - 1 are the
// surplus of each row (cost 0, entry -1), then come the patterns (cost 1).
// The basis inverse is kept dense; there are at most 300 rows.
class MasterProgram {
public:
    using Column = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // (row, items), rows increasing

    MasterProgram(const std::vector<double>& demands, const std::vector<std::uint32_t>& most)
        : m_(demands.size()),
          demands_(demands),
          inverse_(m_ * m_, 0.0),
          primal_(m_),
          duals_(m_),
          basis_(m_),
          inBasis_(m_, false) {
        // The basis of the single-kind patterns, as many items as a bin holds:
        // diagonal, and feasible at once.
        for (std::size_t i = 0; i < m_; ++i) {
            Pattern single(m_, 0);
            single[i] = most[i];
            add(single);
            basis_[i] = m_ + i;
            inBasis_[m_ + i] = true;
            inverse_[i * m_ + i] = 1.0 / most[i];
            primal_[i] = demands_[i] / most[i];
        }
        computeDuals();
    }

    // Adds a pattern to the pool; false if it is there already.
    bool add(const Pattern& pattern) {
        if (!known_.insert(pattern).second) return false;
        Column column;
        for (std::uint32_t i = 0; i < pattern.size(); ++i)
            if (pattern[i] > 0) column.emplace_back(i, pattern[i]);
        columns_.push_back(std::move(column));
        inBasis_.push_back(false);
        return true;
    }

    // Pivots towards the optimum over the pool, `pivotsNow` times at most;
    // false if all the pivots ran out or the arithmetic failed. Every basis on
    // the way is feasible, so the objective never falls below the relaxation's.
    bool optimise(std::uint64_t& pivotsLeft, std::uint64_t pivotsNow) {
        std::vector<double> alpha(m_);
        for (std::uint64_t pivots = 0;; ++pivots) {
            // Dantzig's rule: the most negative reduced cost enters.
            std::size_t entering = none;
            double lowest = -pricingTolerance;
            for (std::size_t i = 0; i < m_; ++i) {
                if (!inBasis_[i] && duals_[i] < lowest) {
                    lowest = duals_[i];
                    entering = i;
                }
            }
            for (std::size_t j = 0; j + m_ < inBasis_.size(); ++j) {
                if (inBasis_[m_ + j]) continue;
                double reduced = 1.0;
                for (const auto& [row, entry] : columns_[j]) reduced -= entry * duals_[row];
                if (reduced < lowest) {
                    lowest = reduced;
                    entering = m_ + j;
                }
            }
            if (entering == none || pivots == pivotsNow) return true;
            if (pivotsLeft == 0) return false;
            --pivotsLeft;

            // The entering column in terms of the basis.
            if (entering < m_) {
                const double* column = inverse_.data() + entering * m_;
                for (std::size_t i = 0; i < m_; ++i) alpha[i] = -column[i];
            } else {
                std::fill(alpha.begin(), alpha.end(), 0.0);
                for (const auto& [row, entry] : columns_[entering - m_]) {
                    const double* column = inverse_.data() + row * m_;
                    const double times = entry;
                    for (std::size_t i = 0; i < m_; ++i) alpha[i] += column[i] * times;
                }
            }
            // The ratio test; among near ties the largest entry leaves, for stability.
            std::size_t leaving = none;
            double ratio = 0.0;
            for (std::size_t i = 0; i < m_; ++i) {
                if (alpha[i] <= pivotTolerance) continue;
                const double r = std::max(primal_[i], 0.0) / alpha[i];
                if (leaving == none || r < ratio - 1e-12 || (r <= ratio + 1e-12 && alpha[i] > alpha[leaving])) {
                    leaving = i;
                    ratio = r;
                }
            }
            // The objective is bounded below by 0, so only failed arithmetic gets here.
            if (leaving == none) return false;

            const double pivot = alpha[leaving];
            for (std::size_t i = 0; i < m_; ++i) primal_[i] -= ratio * alpha[i];
            primal_[leaving] = ratio;
            // The inverse's leaving row is divided by the pivot and taken off
            // the other rows in proportion to the entering column; the prices
            // move along that row by the reduced cost, which makes the
            // entering column's 0. Column by column, as the inverse is stored,
            // and columns the leaving row has no entry in stay as they are.
            const double* entries = alpha.data();
            for (std::size_t k = 0; k < m_; ++k) {
                double* column = inverse_.data() + k * m_;
                if (column[leaving] == 0.0) continue;
                const double share = column[leaving] / pivot;
                for (std::size_t i = 0; i < m_; ++i) column[i] -= entries[i] * share;
                column[leaving] = share;
                duals_[k] += lowest * share;
            }
            inBasis_[basis_[leaving]] = false;
            inBasis_[entering] = true;
            basis_[leaving] = entering;
        }
    }

    // The prices of the current basis, recomputed from the inverse.
    void computeDuals() {
        for (std::size_t k = 0; k < m_; ++k) {
            const double* column = inverse_.data() + k * m_;
            double total = 0.0;
            for (std::size_t i = 0; i < m_; ++i)
                if (basis_[i] >= m_) total += column[i];
            duals_[k] = total;
        }
    }

    double objective() const {
        double total = 0.0;
        for (std::size_t i = 0; i < m_; ++i)
            if (basis_[i] >= m_) total += primal_[i];
        return total;
    }

    const std::vector<double>& duals() const { return duals_; }

    // The patterns of the basis with how many whole times the solution uses
    // each, in the order of the basis.
    std::vector<std::pair<Column, std::uint64_t>> wholeUses() const {
        std::vector<std::pair<Column, std::uint64_t>> uses;
        for (std::size_t i = 0; i < m_; ++i) {
            if (basis_[i] < m_ || !(primal_[i] >= 1.0)) continue;
            // A value a rounding error short of a whole number counts as it.
            const auto times = static_cast<std::uint64_t>(primal_[i] + 1e-9);
            uses.emplace_back(columns_[basis_[i] - m_], times);
        }
        return uses;
    }

private:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    std::size_t m_;
    std::vector<double> demands_;
    std::vector<double> inverse_;  // m by m, column after column
    std::vector<double> primal_;   // the basic variables' values, by row
    std::vector<double> duals_;
    std::vector<std::size_t> basis_;
    std::vector<bool> inBasis_;    // by column
    std::vector<Column> columns_;  // the pool's patterns, by column less m
    std::set<Pattern> known_;
};

Pattern patternOf(const PackedBin& bin, std::size_t kinds) {
    Pattern pattern(kinds, 0);
    for (const auto& [kind, count] : bin) pattern[kind] += count;
    return pattern;
}

}  // namespace

std::uint64_t pattern_bound(const PackingInstance& instance, std::uint64_t enough) {
    return pattern_relaxation(instance, enough).bound;
}

PatternRelaxation pattern_relaxation(const PackingInstance& instance, std::uint64_t enough) {
    PatternRelaxation relaxation;
    std::uint64_t& best = relaxation.bound;
    best = packing_lower_bound(instance);
    if (best >= enough || instance.kinds.empty()) return relaxation;
    const std::size_t m = instance.kinds.size();
    for (const ItemKind& kind : instance.kinds)
        if (kind.size == 0 || kind.size > instance.capacity) return relaxation;

    std::vector<double> demands;
    std::vector<std::uint32_t> most;
    for (const ItemKind& kind : instance.kinds) {
        demands.push_back(kind.count);
        most.push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(kind.count, instance.capacity / kind.size)));
    }
    MasterProgram master(demands, most);
    for (const PackedBin& bin : first_fit_decreasing_bins(instance)) master.add(patternOf(bin, m));

    PatternPricer pricer(instance);
    std::uint64_t pivotsLeft = std::max<std::uint64_t>(pivotsAtLeast, pivotSteps / (m * m));
    const std::uint64_t rounds = std::max<std::uint64_t>(roundsAtLeast, roundsPerRow * m);
    std::vector<std::uint64_t> prices(m);
    std::vector<Pattern> better;
    bool exactNext = false;
    for (std::uint64_t round = 0; round < rounds; ++round) {
        const bool pivoting = master.optimise(pivotsLeft, pivotsPerRound);
        master.computeDuals();
        const std::vector<double>& duals = master.duals();

        // The integer prices, and the proof from them when the pricing is exact.
        for (std::size_t i = 0; i < m; ++i) {
            const double price = std::min(std::max(duals[i], 0.0), 1.0);
            prices[i] = static_cast<std::uint64_t>(price * static_cast<double>(priceScale));
        }
        const bool quick = pivoting && !exactNext && round % exactEvery != exactEvery - 1;
        std::uint64_t maximum = 0;
        // A pattern above the scale has a negative reduced cost, in the
        // pool or not; below it, the scale itself bounds every pattern.
        const auto outcome = pricer.price(prices, priceScale, quick, maximum, better);
        if (outcome == PatternPricer::Outcome::failed) break;
        const bool exact = outcome == PatternPricer::Outcome::exact;
        if (exact && maximum > 0) {
            std::uint64_t covered = 0;
            for (std::size_t i = 0; i < m; ++i) covered += instance.kinds[i].count * prices[i];
            best = std::max(best, (covered + maximum - 1) / maximum);
        }
        if (best >= enough || !pivoting) break;

        // The pool's feasible solution costs at least the relaxation of all
        // patterns, so no price of the kinds proves more than its round-up.
        const double reach = master.objective() - 1e-7;
        if (static_cast<double>(best) >= reach) break;
        exactNext = false;
        bool added = false;
        for (const Pattern& pattern : better) {
            double value = 0.0;
            for (std::size_t i = 0; i < m; ++i) value += pattern[i] * duals[i];
            if (value > 1.0 + pricingTolerance) {
                master.add(pattern);
                added = true;
            }
        }
        if (!added) {
            // Nothing the prices could still gain: the bound of an exact
            // pricing is the last word; after a quick one, make it exact.
            if (exact) break;
            exactNext = true;
        }
    }

    // Copies of a pattern never take more items of a kind than are left;
    // only the counts decide, so the bins are items of the instance.
    std::vector<std::uint32_t> left = counts_of(instance);
    for (const auto& [column, times] : master.wholeUses()) {
        for (std::uint64_t copy = 0; copy < times; ++copy) {
            PackedBin bin;
            for (const auto& [kind, items] : column) {
                const std::uint32_t take = std::min(items, left[kind]);
                if (take == 0) continue;
                left[kind] -= take;
                bin.emplace_back(kind, take);
            }
            if (bin.empty()) break;
            relaxation.wholePatterns.push_back(std::move(bin));
        }
    }
    return relaxation;
}

}  // namespace cut
