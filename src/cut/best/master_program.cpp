// The revised simplex of the pattern bound's master program
// (master_program.hpp).
//
// This file is compiled with -ffp-contract=off: the simplex does the same
// double operations in the same order everywhere (vectorising a loop leaves
// each element's operations as they are, and no sum is reordered), so it
// takes the same pivots and gives the same prices, and so the same bound,
// under every compiler.
#include "master_program.hpp"

#include <algorithm>

#include "inverse_update.hpp"
#include "search_options.hpp"

namespace cut {

MasterProgram::MasterProgram(const std::vector<double>& demands, const std::vector<std::uint32_t>& most, bool exchanges)
    : m_(demands.size()),
      firstPattern_(m_ + (exchanges && m_ > 0 ? m_ - 1 : 0)),
      demands_(demands),
      inverse_(m_ * m_, 0.0),
      primal_(m_),
      duals_(m_),
      basis_(m_),
      inBasis_(firstPattern_, false),
      pending_(m_),
      alpha_(m_),
      current_(m_) {
    // The basis of the single-kind patterns, as many items as a bin holds:
    // diagonal, and feasible at once.
    for (std::size_t i = 0; i < m_; ++i) {
        Pattern single(m_, 0);
        single[i] = most[i];
        add(single);
        basis_[i] = firstPattern_ + i;
        inBasis_[firstPattern_ + i] = true;
        inverse_[i * m_ + i] = 1.0 / most[i];
        primal_[i] = demands_[i] / most[i];
    }
    computeDuals();
}

bool MasterProgram::add(const Pattern& pattern) {
    if (!known_.insert(pattern).second) return false;
    for (std::uint32_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == 0) continue;
        entryRow_.push_back(i);
        entryItems_.push_back(pattern[i]);
    }
    entryStart_.push_back(entryRow_.size());
    inBasis_.push_back(false);
    return true;
}

bool MasterProgram::optimise(StepBudget& pivotSteps, std::uint64_t pivotsNow) {
    // The pivots' changes to the inverse wait, up to pivotsPerUpdate of
    // them, and are then made one column at a time, while the column stays
    // in the cache: going through the whole inverse once per pivot was most
    // of the simplex's time. Meanwhile the columns a pivot reads, and the
    // leaving row for the prices, are brought up to date on their own, by
    // the same operations in the same order, so every double is the one a
    // change made at once would give.
    for (std::uint64_t pivots = 0;; ++pivots) {
        // Whatever would enter, the call ends here: no need to look.
        if (pivots == pivotsNow) {
            applyPending();
            return true;
        }
        // Dantzig's rule: the most negative reduced cost enters.
        std::size_t entering = none;
        double lowest = -tuning::pricingTolerance;
        for (std::size_t i = 0; i < m_; ++i) {
            if (!inBasis_[i] && duals_[i] < lowest) {
                lowest = duals_[i];
                entering = i;
            }
        }
        for (std::size_t i = 0; i < firstPattern_ - m_; ++i) {
            const double reduced = duals_[i] - duals_[i + 1];
            if (!inBasis_[m_ + i] && reduced < lowest) {
                lowest = reduced;
                entering = m_ + i;
            }
        }
        const char* patternInBasis = inBasis_.data() + firstPattern_;
        const std::uint32_t* rows = entryRow_.data();
        const double* items = entryItems_.data();
        for (std::size_t j = 0; j < patterns(); ++j) {
            if (patternInBasis[j]) continue;
            double reduced = 1.0;
            for (std::size_t e = entryStart_[j]; e < entryStart_[j + 1]; ++e) reduced -= items[e] * duals_[rows[e]];
            if (reduced < lowest) {
                lowest = reduced;
                entering = firstPattern_ + j;
            }
        }
        if (entering == none || !pivotSteps.take(1)) {
            applyPending();
            return entering == none;
        }

        // The entering column in terms of the basis.
        if (entering < m_) {
            const double* current = currentColumn(entering);
            for (std::size_t i = 0; i < m_; ++i) alpha_[i] = -current[i];
        } else if (entering < firstPattern_) {
            const std::size_t larger = entering - m_;
            const double* current = currentColumn(larger + 1);
            for (std::size_t i = 0; i < m_; ++i) alpha_[i] = current[i];
            current = currentColumn(larger);
            for (std::size_t i = 0; i < m_; ++i) alpha_[i] -= current[i];
        } else {
            std::fill(alpha_.begin(), alpha_.end(), 0.0);
            const std::size_t j = entering - firstPattern_;
            for (std::size_t e = entryStart_[j]; e < entryStart_[j + 1]; ++e) {
                const double* current = currentColumn(rows[e]);
                const double times = items[e];
                for (std::size_t i = 0; i < m_; ++i) alpha_[i] += current[i] * times;
            }
        }
        // The ratio test; among near ties the largest entry leaves, for stability.
        std::size_t leaving = none;
        double ratio = 0.0;
        for (std::size_t i = 0; i < m_; ++i) {
            if (alpha_[i] <= tuning::pivotTolerance) continue;
            const double r = std::max(primal_[i], 0.0) / alpha_[i];
            if (leaving == none || r < ratio - tuning::ratioTieTolerance ||
                (r <= ratio + tuning::ratioTieTolerance && alpha_[i] > alpha_[leaving])) {
                leaving = i;
                ratio = r;
            }
        }
        // The objective is bounded below by 0, so only failed arithmetic gets here.
        if (leaving == none) {
            applyPending();
            return false;
        }

        const double pivot = alpha_[leaving];
        for (std::size_t i = 0; i < m_; ++i) primal_[i] -= ratio * alpha_[i];
        primal_[leaving] = ratio;
        // The inverse's leaving row is divided by the pivot and taken off
        // the other rows in proportion to the entering column; the prices
        // move along that row by the reduced cost, which makes the
        // entering column's 0. Columns the leaving row has no entry in stay
        // as they are. Here only each column's share is worked out, from
        // its entry in the leaving row as it stands now.
        const std::size_t change = pending_.count;
        std::copy(alpha_.begin(), alpha_.end(), pending_.entries.begin() + change * m_);
        pending_.leaving[change] = leaving;
        for (std::size_t k = 0; k < m_; ++k) {
            const double entry = currentEntry(k, leaving);
            double& share = pending_.shares[k * tuning::pivotsPerUpdate + change];
            if (entry == 0.0) {
                share = unchanged;
                continue;
            }
            share = entry / pivot;
            duals_[k] += lowest * share;
        }
        ++pending_.count;
        if (pending_.count == tuning::pivotsPerUpdate) applyPending();
        inBasis_[basis_[leaving]] = false;
        inBasis_[entering] = true;
        basis_[leaving] = entering;
    }
}

MasterProgram::Pending::Pending(std::size_t rows)
    : entries(tuning::pivotsPerUpdate * rows),
      shares(tuning::pivotsPerUpdate * rows),
      leaving(tuning::pivotsPerUpdate) {}

void MasterProgram::changeColumn(std::size_t k, double* column) const {
    InverseChange changes[tuning::pivotsPerUpdate];
    std::size_t leavingRows[tuning::pivotsPerUpdate];
    std::size_t count = 0;
    for (std::size_t change = 0; change < pending_.count; ++change) {
        const double share = pending_.shares[k * tuning::pivotsPerUpdate + change];
        if (share == unchanged) continue;
        changes[count] = {pending_.entries.data() + change * m_, share};
        leavingRows[count] = pending_.leaving[change];
        ++count;
    }
    if (count == 0) return;
    change_rows(column, changes, count, m_);
    // A change sets its leaving row to its share rather than taking off
    // from it, and the changes after it take off from that: each leaving
    // row once more, from the last change that sets it.
    for (std::size_t c = 0; c < count; ++c) {
        const std::size_t row = leavingRows[c];
        if (std::find(leavingRows + c + 1, leavingRows + count, row) != leavingRows + count) continue;
        double entry = changes[c].share;
        for (std::size_t later = c + 1; later < count; ++later)
            entry -= changes[later].entries[row] * changes[later].share;
        column[row] = entry;
    }
}

const double* MasterProgram::currentColumn(std::size_t k) {
    std::copy_n(inverse_.data() + k * m_, m_, current_.data());
    changeColumn(k, current_.data());
    return current_.data();
}

double MasterProgram::currentEntry(std::size_t k, std::size_t row) const {
    double entry = inverse_[k * m_ + row];
    for (std::size_t change = 0; change < pending_.count; ++change) {
        const double share = pending_.shares[k * tuning::pivotsPerUpdate + change];
        if (share == unchanged) continue;
        if (pending_.leaving[change] == row)
            entry = share;
        else
            entry -= pending_.entries[change * m_ + row] * share;
    }
    return entry;
}

void MasterProgram::applyPending() {
    if (pending_.count == 0) return;
    for (std::size_t k = 0; k < m_; ++k) changeColumn(k, inverse_.data() + k * m_);
    pending_.count = 0;
}

void MasterProgram::computeDuals() {
    // Each price is the sum of its inverse column over the rows of the
    // patterns, in the order of the rows. Four columns at a time keep four
    // sums going side by side, each added up in that same order, so the
    // prices are the same doubles as one column at a time, sooner.
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_; ++i)
        if (basis_[i] >= firstPattern_) rows.push_back(i);
    std::size_t k = 0;
    for (; k + 4 <= m_; k += 4) {
        const double* first = inverse_.data() + k * m_;
        const double* second = first + m_;
        const double* third = second + m_;
        const double* fourth = third + m_;
        double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
        for (const std::size_t i : rows) {
            a += first[i];
            b += second[i];
            c += third[i];
            d += fourth[i];
        }
        duals_[k] = a;
        duals_[k + 1] = b;
        duals_[k + 2] = c;
        duals_[k + 3] = d;
    }
    for (; k < m_; ++k) {
        const double* column = inverse_.data() + k * m_;
        double total = 0.0;
        for (const std::size_t i : rows) total += column[i];
        duals_[k] = total;
    }
}

double MasterProgram::objective() const {
    double total = 0.0;
    for (std::size_t i = 0; i < m_; ++i)
        if (basis_[i] >= firstPattern_) total += primal_[i];
    return total;
}

std::vector<std::pair<Pattern, double>> MasterProgram::solution() const {
    std::vector<std::pair<Pattern, double>> solution;
    for (std::size_t i = 0; i < m_; ++i) {
        if (basis_[i] < firstPattern_ || !(primal_[i] > 0.0)) continue;
        Pattern pattern(m_, 0);
        const std::size_t j = basis_[i] - firstPattern_;
        for (std::size_t e = entryStart_[j]; e < entryStart_[j + 1]; ++e)
            pattern[entryRow_[e]] = static_cast<std::uint32_t>(entryItems_[e]);
        solution.emplace_back(std::move(pattern), primal_[i]);
    }
    std::vector<double> moved(m_, 0.0);
    for (std::size_t i = 0; i < m_; ++i)
        if (basis_[i] >= m_ && basis_[i] < firstPattern_) moved[basis_[i] - m_] = primal_[i];
    // Largest kind first, so that items moved down to a kind can move on
    // from it: each move takes the items of that kind from the patterns in
    // turn, whole patterns while they do not take more than is moved, and
    // splits the last one's use where it would.
    for (std::size_t k = 0; k + 1 < m_; ++k) {
        double left = moved[k];
        for (std::size_t e = 0; e < solution.size() && left > tuning::wholeTolerance; ++e) {
            Pattern& pattern = solution[e].first;
            const double use = solution[e].second;
            if (pattern[k] == 0) continue;
            if (pattern[k] * use <= left + tuning::wholeTolerance) {
                left -= pattern[k] * use;
                pattern[k + 1] += pattern[k];
                pattern[k] = 0;
                continue;
            }
            const auto whole = static_cast<std::uint32_t>(left / use);
            pattern[k] -= whole;
            pattern[k + 1] += whole;
            left -= whole * use;
            if (left <= tuning::wholeTolerance) break;
            Pattern split = pattern;
            --split[k];
            ++split[k + 1];
            solution[e].second = use - left;
            solution.emplace(solution.begin() + static_cast<std::ptrdiff_t>(e) + 1, std::move(split), left);
            break;
        }
    }
    return solution;
}

MasterProgram::Column MasterProgram::columnOf(const Pattern& pattern) {
    Column column;
    for (std::uint32_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] > 0) column.emplace_back(i, pattern[i]);
    return column;
}

std::vector<std::pair<MasterProgram::Column, std::uint64_t>> MasterProgram::wholeUses() const {
    std::vector<std::pair<Column, std::uint64_t>> uses;
    for (const auto& [pattern, use] : solution()) {
        if (!(use >= 1.0)) continue;
        // A value a rounding error short of a whole number counts as it.
        const auto times = static_cast<std::uint64_t>(use + tuning::wholeTolerance);
        uses.emplace_back(columnOf(pattern), times);
    }
    return uses;
}

std::vector<std::pair<MasterProgram::Column, double>> MasterProgram::uses() const {
    std::vector<std::pair<Column, double>> uses;
    for (const auto& [pattern, use] : solution())
        if (use > tuning::wholeTolerance) uses.emplace_back(columnOf(pattern), use);
    return uses;
}

}  // namespace cut
