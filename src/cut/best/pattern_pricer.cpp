// The bounded knapsack of the pattern bound's pricing: a branch and bound
// over the kinds, best value per size first, a table over the room where
// that is small, and a search among dominant patterns where the branch and
// bound runs out (pattern_pricer.hpp).
#include "pattern_pricer.hpp"

#include <algorithm>
#include <cstdint>

namespace cut {

PatternPricer::PatternPricer(const PackingInstance& instance, const SearchBudget& budget)
    : capacity_(instance.capacity),
      nodesLeft_(budget.knapsackNodes),
      tableCellsLeft_(budget.knapsackTableCells),
      smallTableCellsLeft_(budget.smallTableCells) {
    for (const ItemKind& kind : instance.kinds) {
        sizes_.push_back(kind.size);
        most_.push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(kind.count, capacity_ / kind.size)));
    }
}

PatternPricer::Outcome PatternPricer::price(const std::vector<std::uint64_t>& values, std::uint64_t threshold,
                                            bool quick, std::uint64_t& maximum, std::vector<Pattern>& better) {
    better.clear();
    runnersUp_.clear();
    prepare(values);
    best_ = threshold;
    found_ = false;
    quick_ = quick;
    const std::uint64_t cells = cellsOf(values);
    if (cells <= tuning::smallTableCellsPerKnapsack && cells <= smallTableCellsLeft_.left()) {
        smallTableCellsLeft_.take(cells);
        table(values);
        return finish(Outcome::exact, better, maximum);
    }
    const std::uint64_t nodes = std::min(tuning::nodesPerKnapsack, nodesLeft_.left());
    nodeBudget_ = nodes;
    nodesUsed_ = 0;
    take_.assign(order_.size(), 0);
    search(0, capacity_, 0);
    nodesLeft_.take(nodesUsed_);
    Outcome outcome = Outcome::exact;
    if (nodeBudget_ == 0) {
        if (quick && found_) {
            outcome = Outcome::improved;
        } else if (!dominantPatterns()) {
            // The search was cut short, and so was the one for dominant patterns.
            return Outcome::failed;
        }
    }
    return finish(outcome, better, maximum);
}

PatternPricer::Outcome PatternPricer::finish(Outcome outcome, std::vector<Pattern>& better, std::uint64_t& maximum) {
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

std::uint64_t PatternPricer::cellsOf(const std::vector<std::uint64_t>& values) const {
    std::uint64_t pieces = 0;
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        if (values[i] == 0) continue;
        for (std::uint64_t left = most_[i], items = 1; left > 0; items *= 2, ++pieces) left -= std::min(items, left);
    }
    return (capacity_ + 1) * pieces;
}

void PatternPricer::prepare(const std::vector<std::uint64_t>& values) {
    order_.clear();
    for (std::uint32_t i = 0; i < sizes_.size(); ++i)
        if (values[i] > 0) order_.push_back(i);
    // Exact comparison of values[a] / size[a] with values[b] / size[b]:
    // both products stay below 2^48.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return values[a] * sizes_[b] > values[b] * sizes_[a]; });
    ow_.clear();
    ov_.clear();
    ou_.clear();
    for (const std::uint32_t i : order_) {
        ow_.push_back(sizes_[i]);
        ov_.push_back(values[i]);
        ou_.push_back(most_[i]);
    }
    leaves_ = 1;
    while (leaves_ < ow_.size()) leaves_ *= 2;
    smallest_.assign(2 * leaves_, UINT64_MAX);
    std::copy(ow_.begin(), ow_.end(), smallest_.begin() + static_cast<std::ptrdiff_t>(leaves_));
    for (std::size_t node = leaves_; node-- > 1;)
        smallest_[node] = std::min(smallest_[2 * node], smallest_[2 * node + 1]);
}

std::size_t PatternPricer::firstFitting(std::size_t pos, std::uint64_t room) const {
    if (pos >= ow_.size()) return ow_.size();
    std::size_t node = leaves_ + pos;
    for (;;) {
        if (smallest_[node] <= room) {
            while (node < leaves_) {
                node *= 2;
                if (smallest_[node] > room) ++node;
            }
            return node - leaves_;
        }
        // Up while this is a right child, then on to the range to the right.
        while (node & 1) node >>= 1;
        if (node == 0) return ow_.size();
        ++node;
    }
}

std::uint64_t PatternPricer::relaxation(std::size_t pos, std::uint64_t room) const {
    std::uint64_t total = 0;
    std::uint64_t left = room;
    for (std::size_t p = firstFitting(pos, room); p < ow_.size() && left > 0; p = firstFitting(p + 1, room)) {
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

void PatternPricer::search(std::size_t pos, std::uint64_t room, std::uint64_t value) {
    if (value > best_) {
        best_ = value;
        if (quick_ && !found_) nodeBudget_ = std::min(nodeBudget_, tuning::nodesAfterFinding);
        found_ = true;
        bestTake_ = take_;
        // The patterns passed on the way are above the threshold too.
        if (runnersUp_.size() == tuning::columnsPerRound) runnersUp_.erase(runnersUp_.begin());
        runnersUp_.push_back(take_);
    }
    pos = firstFitting(pos, room);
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

void PatternPricer::table(const std::vector<std::uint64_t>& values) {
    struct Bundle {
        std::uint32_t kind;
        std::uint32_t items;
    };
    std::vector<Bundle> pieces;
    for (std::size_t p = 0; p < order_.size(); ++p) {
        std::uint32_t left = ou_[p];
        for (std::uint32_t items = 1; left > 0; items *= 2) {
            const std::uint32_t now = std::min(items, left);
            pieces.push_back(Bundle{order_[p], now});
            left -= now;
        }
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
    if (maximum <= best_) return;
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
}

bool PatternPricer::dominantPatterns() {
    // A pattern of the kinds so far: its room, its value and how it was
    // made, as a link into `links`: the pattern it extends and how many
    // items of which kind it adds. A pattern made from one of them with
    // the next kind is only linked in if it is kept.
    struct Partial {
        std::uint64_t weight;
        std::uint64_t value;
        std::uint32_t link;
    };
    struct Link {
        std::uint32_t from;
        std::uint32_t pos;
        std::uint32_t items;
    };
    struct Made {
        std::uint64_t weight;
        std::uint64_t value;
        std::uint32_t from;  // the link of the pattern it extends
        std::uint32_t items;
    };
    constexpr std::uint32_t root = UINT32_MAX;
    std::vector<Link> links;
    std::vector<Partial> partials{Partial{0, 0, root}};
    std::vector<Made> next;
    std::vector<std::uint32_t> bettered;  // the links of the patterns that beat the best so far
    const std::uint64_t cap =
        std::min(tuning::tableCellsPerKnapsack, tableCellsLeft_.left()) / tuning::cellsPerDominanceStep;
    std::uint64_t steps = 0;
    for (std::size_t p = 0; p < ow_.size() && !partials.empty(); ++p) {
        // Each pattern made is a step, kept or not, and what the caps allow
        // is also all the memory it takes.
        std::uint64_t making = 0;
        for (const Partial& partial : partials)
            making += std::min<std::uint64_t>(ou_[p], (capacity_ - partial.weight) / ow_[p]) + 1;
        if (steps + making > cap) {
            tableCellsLeft_.take(cap * tuning::cellsPerDominanceStep);
            return false;
        }
        steps += making;
        // Less room first, and of equal room more value first, ties in the
        // order made; then only those worth more than every one with less
        // room, and of those only the ones the relaxation of the kinds
        // after them leaves a chance to pass the best value known when the
        // kind began. The relaxation grows with the room, so where it cuts
        // a pattern it cuts every one that pattern beats: cutting after the
        // comparison keeps the same patterns as cutting before it, for far
        // fewer relaxations.
        const auto before = [](const Made& a, const Made& b) {
            return a.weight != b.weight ? a.weight < b.weight : a.value > b.value;
        };
        next.clear();
        // The patterns kept are in order of room, so those with t items of
        // the kind added are too: with few counts, merging them is quicker
        // than sorting them all.
        const std::uint64_t counts = std::min<std::uint64_t>(ou_[p], (capacity_ - partials[0].weight) / ow_[p]) + 1;
        if (counts <= tuning::dominanceMergedCounts) {
            std::size_t heads[tuning::dominanceMergedCounts] = {};
            for (;;) {
                std::size_t from = SIZE_MAX;
                std::uint32_t items = 0;
                Made best{};
                for (std::uint32_t t = 0; t < counts; ++t) {
                    // Skip to the next pattern that has room for t items.
                    while (heads[t] < partials.size() && partials[heads[t]].weight + t * ow_[p] > capacity_)
                        heads[t] = partials.size();
                    if (heads[t] == partials.size()) continue;
                    const Partial& partial = partials[heads[t]];
                    const Made made{partial.weight + t * ow_[p], partial.value + t * ov_[p], partial.link, t};
                    // Of equal keys, the one made first: from the earlier
                    // pattern, and from the same one with fewer items.
                    if (from == SIZE_MAX || before(made, best) || (!before(best, made) && heads[t] < from)) {
                        best = made;
                        from = heads[t];
                        items = t;
                    }
                }
                if (from == SIZE_MAX) break;
                next.push_back(best);
                ++heads[items];
            }
        } else {
            for (const Partial& partial : partials) {
                const std::uint64_t most = std::min<std::uint64_t>(ou_[p], (capacity_ - partial.weight) / ow_[p]);
                for (std::uint64_t t = 0; t <= most; ++t)
                    next.push_back(Made{partial.weight + t * ow_[p], partial.value + t * ov_[p], partial.link,
                                        static_cast<std::uint32_t>(t)});
            }
            std::stable_sort(next.begin(), next.end(), before);
        }
        const std::uint64_t bestBefore = best_;
        partials.clear();
        std::uint64_t beaten = 0;  // the most value of those with less room
        for (std::size_t e = 0; e < next.size(); ++e) {
            const Made& made = next[e];
            if (e > 0 && made.value <= beaten) continue;
            beaten = made.value;
            if (made.value + relaxation(p + 1, capacity_ - made.weight) <= bestBefore) continue;
            std::uint32_t link = made.from;
            if (made.items > 0) {
                link = static_cast<std::uint32_t>(links.size());
                links.push_back(Link{made.from, static_cast<std::uint32_t>(p), made.items});
            }
            partials.push_back(Partial{made.weight, made.value, link});
            if (made.value > best_) {
                best_ = made.value;
                bettered.push_back(link);
            }
        }
    }
    tableCellsLeft_.take(steps * tuning::cellsPerDominanceStep);
    if (bettered.empty()) return true;
    found_ = true;
    const auto takeOf = [&](std::uint32_t link) {
        std::vector<std::uint32_t> take(order_.size(), 0);
        for (; link != root; link = links[link].from) take[links[link].pos] += links[link].items;
        return take;
    };
    // Each pattern that beat the best before it is above the threshold too,
    // and goes to the pool with the best: where the branch and bound ran
    // out, a round would otherwise add a single pattern.
    const std::size_t first = bettered.size() - std::min(bettered.size(), tuning::columnsPerRound);
    for (std::size_t b = first; b + 1 < bettered.size(); ++b) {
        // Room for the best, which finish adds last.
        if (runnersUp_.size() + 1 >= tuning::columnsPerRound) runnersUp_.erase(runnersUp_.begin());
        runnersUp_.push_back(takeOf(bettered[b]));
    }
    bestTake_ = takeOf(bettered.back());
    return true;
}

}  // namespace cut
