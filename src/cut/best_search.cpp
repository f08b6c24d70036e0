// The packing with the fewest bins: first fit and best fit decreasing and the
// rounded pattern relaxation (pattern_bound.hpp), then a bin-completion
// search (one whole bin per node, always the bin of the largest item left),
// the search among exact fills (exact_fill_search.hpp) and a local search
// into a fixed number of bins (fixed_bins_search.hpp) for fewer bins, within
// a budget of steps.
#include <algorithm>
#include <limits>
#include <set>

#include "exact_fill_search.hpp"
#include "fixed_bins_search.hpp"
#include "packing.hpp"
#include "pattern_bound.hpp"

namespace cut {

namespace {

// The completions a node of a short run tries at most, about, and the steps
// it spends looking for them once it has found one: short runs take turns
// between a wider and a narrower search, which suit different documents.
constexpr std::size_t restartKeep[2] = {4, 2};
constexpr std::uint64_t stepsPerNode[2] = {500, 200};
// The steps of a short run: the budget's own plus this many per bin.
constexpr std::uint64_t restartStepsPerBin = 500;

constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

void addToBin(PackedBin& bin, std::uint32_t kind) {
    if (!bin.empty() && bin.back().first == kind) {
        ++bin.back().second;
    } else {
        bin.emplace_back(kind, 1);
    }
}

// Decides whether the instance's items fit in a given number of bins.
//
// Every node takes the largest item left and fills its bin with one of the
// completions that may belong to a best packing, fullest first:
// - a completion is maximal: no item left over fits the room it leaves;
// - no item of it can be swapped for a larger item left over that still
//   fits (the swap would give a fuller bin and a packing as good);
// - the room left empty over all bins never passes the number of bins times
//   the capacity less the items' total;
// - Martello and Toth's L2 of the items left never asks for more bins than
//   are left.
// Each rule only drops bins that some packing at least as good avoids, so a
// search that runs to its end proves the number of bins impossible.
class CompletionSearch {
public:
    enum class Outcome { packed, impossible, outOfSteps };

    CompletionSearch(const PackingInstance& instance, std::uint64_t& steps)
        : instance_(instance),
          steps_(steps),
          counts_(counts_of(instance)),
          suffix_(instance.kinds.size() + 1, 0),
          lastLeft_(instance.kinds.size(), none) {
        for (const ItemKind& kind : instance.kinds) {
            total_ += kind.size * kind.count;
            itemsLeft_ += kind.count;
        }
    }

    // From now on the completions of equal room are tried in an order drawn
    // from the seed (0: in the order of the enumeration).
    void shuffleTies(std::uint64_t seed) { seed_ = seed; }

    // From now on every node tries only about its `keep` fullest completions
    // and stops looking for them `steps` steps after finding one (keep 0:
    // all of them); such a run no longer proves anything impossible.
    void keepFullest(std::size_t keep, std::uint64_t steps) {
        keep_ = keep;
        stepsPerNode_ = steps;
    }

    Outcome run(std::uint64_t bins, std::vector<PackedBin>& packing) {
        if (bins * instance_.capacity < total_) return Outcome::impossible;
        bins_ = bins;
        wasteLeft_ = bins * instance_.capacity - total_;
        path_.clear();
        const Outcome outcome = node();
        if (outcome == Outcome::packed) packing = std::move(packed_);
        return outcome;
    }

private:
    // A completion: its pairs in completionItems_ from begin to end, and the
    // room it leaves.
    struct Completion {
        std::size_t begin, end;
        std::uint64_t room;
    };

    Outcome node() {
        if (itemsLeft_ == 0) {
            packed_ = path_;
            return Outcome::packed;
        }
        if (!take_steps(steps_, 1)) return Outcome::outOfSteps;
        if (path_.size() >= bins_) return Outcome::impossible;
        // Short runs look at the bound only when the bins may leave less than
        // a bin's room empty, where it prunes most; they prove nothing.
        const bool bounded = keep_ == 0 || wasteLeft_ < instance_.capacity;
        if (bounded && path_.size() + martello_toth_bound(instance_, counts_) > bins_) return Outcome::impossible;

        const std::size_t n = counts_.size();
        std::uint32_t largest = 0;
        while (counts_[largest] == 0) ++largest;
        --counts_[largest];
        --itemsLeft_;
        for (std::size_t j = n; j > largest; --j)
            suffix_[j - 1] = suffix_[j] + counts_[j - 1] * instance_.kinds[j - 1].size;
        smallestLeft_ = none;
        for (std::size_t j = largest; j < n; ++j) {
            if (counts_[j] > 0) smallestLeft_ = j;
            lastLeft_[j] = smallestLeft_;
        }

        // The completions of this node, fullest first; ties keep the order of
        // the enumeration, larger items first.
        const std::size_t itemsMark = completionItems_.size();
        const std::size_t completionsMark = completions_.size();
        chosen_.clear();
        nodeCompletions_ = completionsMark;
        nodeLimit_ = unlimited;
        nodeSteps_ = 0;
        enough_ = false;
        bool complete =
            enumerate(largest, instance_.capacity - instance_.kinds[largest].size, wasteLeft_ + 1, unlimited);
        Outcome outcome = complete ? Outcome::impossible : Outcome::outOfSteps;
        if (complete) {
            std::stable_sort(completions_.begin() + static_cast<std::ptrdiff_t>(completionsMark), completions_.end(),
                             [](const Completion& a, const Completion& b) { return a.room < b.room; });
            if (seed_ != 0) perturbOrder(completionsMark);
            const std::size_t completionsEnd = completions_.size();
            for (std::size_t c = completionsMark; c < completionsEnd; ++c) {
                const Completion completion = completions_[c];
                path_.push_back(
                    take_completion(largest, completionItems_, completion.begin, completion.end, counts_, itemsLeft_));
                wasteLeft_ -= completion.room;
                const Outcome below = node();
                path_.pop_back();
                wasteLeft_ += completion.room;
                put_back_completion(completionItems_, completion.begin, completion.end, counts_, itemsLeft_);
                if (below != Outcome::impossible) {
                    outcome = below;
                    break;
                }
            }
        }
        completions_.resize(completionsMark);
        completionItems_.resize(itemsMark);
        ++counts_[largest];
        ++itemsLeft_;
        return outcome;
    }

    void record(std::uint64_t room) {
        const std::size_t begin = completionItems_.size();
        completionItems_.insert(completionItems_.end(), chosen_.begin(), chosen_.end());
        completions_.push_back(Completion{begin, completionItems_.size(), room});
        if (keep_ > 0 && completions_.size() - nodeCompletions_ >= 2 * keep_) keepOnlyFullest();
    }

    // Drops all but the node's `keep_` fullest completions found so far (and
    // those as full as the last kept), and from now on looks only for
    // completions at least as full.
    void keepOnlyFullest() {
        const auto begin = completions_.begin() + static_cast<std::ptrdiff_t>(nodeCompletions_);
        std::stable_sort(begin, completions_.end(),
                         [](const Completion& a, const Completion& b) { return a.room < b.room; });
        const std::uint64_t lastKept = (begin + static_cast<std::ptrdiff_t>(keep_ - 1))->room;
        auto end = begin + static_cast<std::ptrdiff_t>(keep_);
        while (end != completions_.end() && end->room == lastKept) ++end;
        // Their items stay where they are; only the list of completions shrinks.
        completions_.erase(end, completions_.end());
        nodeLimit_ = lastKept + 1;
    }

    // Reorders the completions from `from` on by their room plus a random
    // amount of up to a quarter of the room the bins may still leave, and
    // at random among equal keys; the order is fullest first only roughly.
    void perturbOrder(std::size_t from) {
        const std::uint64_t spread = std::min(wasteLeft_ / 4, instance_.capacity / 20);
        struct Keyed {
            std::uint64_t key, tie;
            Completion completion;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(completions_.size() - from);
        for (std::size_t c = from; c < completions_.size(); ++c) {
            const std::uint64_t noise = spread == 0 ? 0 : nextRandom() % (spread + 1);
            keyed.push_back(Keyed{completions_[c].room + noise, nextRandom(), completions_[c]});
        }
        std::sort(keyed.begin(), keyed.end(),
                  [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.tie < b.tie; });
        for (std::size_t k = 0; k < keyed.size(); ++k) completions_[from + k] = keyed[k].completion;
    }

    std::uint64_t nextRandom() { return next_random(seed_); }

    // Lists the completions that use kinds from `kind` on, with `room` still
    // free; the room finally left must stay below `limit`. `unusedAbove` is
    // the size of the smallest larger kind with an item left over (unlimited
    // when there is none). Returns false when the steps ran out.
    bool enumerate(std::size_t kind, std::uint64_t room, std::uint64_t limit, std::uint64_t unusedAbove) {
        if (enough_) return true;
        if (!take_steps(steps_, 1)) return false;
        // A short run looks at a node's completions only for a while, once it has one.
        if (keep_ > 0 && ++nodeSteps_ > stepsPerNode_ && completions_.size() > nodeCompletions_) {
            enough_ = true;
            return true;
        }
        const std::size_t n = counts_.size();
        // The kinds too large for the room are left over whole; the smallest
        // of them with an item left counts for the swaps.
        const auto firstFitting = static_cast<std::size_t>(
            std::partition_point(instance_.kinds.begin() + static_cast<std::ptrdiff_t>(kind), instance_.kinds.end(),
                                 [room](const ItemKind& k) { return k.size > room; }) -
            instance_.kinds.begin());
        if (firstFitting > kind && lastLeft_[firstFitting - 1] != none && lastLeft_[firstFitting - 1] >= kind)
            unusedAbove = instance_.kinds[lastLeft_[firstFitting - 1]].size;
        kind = firstFitting;
        while (kind < n && counts_[kind] == 0) ++kind;
        if (kind == n) {
            if (room < limit && room < nodeLimit_) record(room);
            return true;
        }
        // When even two of the smallest items left do not fit, one more item
        // at most does, and then only the largest that fits: any other would
        // be swapped for it, and none would leave room for it.
        if (room < 2 * instance_.kinds[smallestLeft_].size) {
            const std::uint64_t size = instance_.kinds[kind].size;
            std::uint64_t newLimit = std::min(limit, nodeLimit_);
            if (unusedAbove != unlimited) newLimit = std::min(newLimit, unusedAbove - size);
            if (room - size < newLimit) {
                chosen_.emplace_back(static_cast<std::uint32_t>(kind), 1);
                record(room - size);
                chosen_.pop_back();
            }
            return true;
        }
        const std::uint64_t size = instance_.kinds[kind].size;
        const std::uint32_t available = counts_[kind];
        const auto most = static_cast<std::uint32_t>(std::min<std::uint64_t>(available, room / size));
        for (std::uint32_t take = most + 1; take-- > 0;) {
            const std::uint64_t left = room - take * size;
            std::uint64_t newLimit = limit;
            // An item of this kind could be swapped for the larger one left over.
            if (take > 0 && unusedAbove != unlimited) newLimit = std::min(newLimit, unusedAbove - size);
            // An item of this kind is left over, so the completion must not leave room for it.
            const bool leftOver = take < available;
            if (leftOver) newLimit = std::min(newLimit, size);
            // Even every smaller item cannot bring the room below the limit.
            if (left >= suffix_[kind + 1] + std::min(newLimit, nodeLimit_)) continue;
            if (take > 0) chosen_.emplace_back(static_cast<std::uint32_t>(kind), take);
            const bool complete = enumerate(kind + 1, left, newLimit, leftOver ? size : unusedAbove);
            if (take > 0) chosen_.pop_back();
            if (!complete) return false;
        }
        return true;
    }

    const PackingInstance& instance_;
    std::uint64_t& steps_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint64_t> suffix_;  // suffix_[j]: total size of the items left of kinds j and after
    std::vector<std::size_t> lastLeft_;  // lastLeft_[j]: the last kind up to j with an item left, or none
    std::size_t smallestLeft_ = 0;       // the last kind with an item left
    std::uint64_t total_ = 0;
    std::uint64_t itemsLeft_ = 0;
    std::uint64_t bins_ = 0;
    std::uint64_t wasteLeft_ = 0;
    std::uint64_t seed_ = 0;
    std::size_t keep_ = 0;
    std::size_t nodeCompletions_ = 0;      // where the completions of the node being enumerated start
    std::uint64_t nodeLimit_ = unlimited;  // the node's completions must leave less room than this
    std::uint64_t stepsPerNode_ = 0;
    std::uint64_t nodeSteps_ = 0;  // steps spent on the node's completions so far
    bool enough_ = false;          // a short run has looked long enough at the node's completions
    std::vector<PackedBin> path_;
    std::vector<PackedBin> packed_;  // the path of the last node that packed every item
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chosen_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> completionItems_;
    std::vector<Completion> completions_;
};

}  // namespace

std::vector<PackedBin> first_fit_decreasing_bins(const PackingInstance& instance) {
    std::vector<PackedBin> bins;
    std::vector<std::uint64_t> room;
    for (std::uint32_t kind = 0; kind < instance.kinds.size(); ++kind) {
        const std::uint64_t size = instance.kinds[kind].size;
        std::size_t from = 0;  // items of one size never go into a bin before the last one's
        for (std::uint32_t k = 0; k < instance.kinds[kind].count; ++k) {
            while (from < bins.size() && room[from] < size) ++from;
            if (from == bins.size()) {
                bins.emplace_back();
                room.push_back(instance.capacity);
            }
            addToBin(bins[from], kind);
            room[from] -= size;
        }
    }
    return bins;
}

std::vector<PackedBin> best_fit_decreasing_bins(const PackingInstance& instance) {
    std::vector<PackedBin> bins;
    std::set<std::pair<std::uint64_t, std::size_t>> open;  // (room, bin)
    for (std::uint32_t kind = 0; kind < instance.kinds.size(); ++kind) {
        const std::uint64_t size = instance.kinds[kind].size;
        for (std::uint32_t k = 0; k < instance.kinds[kind].count; ++k) {
            auto fit = open.lower_bound({size, 0});
            std::size_t bin;
            std::uint64_t room;
            if (fit == open.end()) {
                bin = bins.size();
                bins.emplace_back();
                room = instance.capacity;
            } else {
                bin = fit->second;
                room = fit->first;
                open.erase(fit);
            }
            addToBin(bins[bin], kind);
            open.emplace(room - size, bin);
        }
    }
    return bins;
}

PackingInstance left_over_instance(const PackingInstance& instance, const std::vector<PackedBin>& bins,
                                   std::vector<std::uint32_t>& kindOf) {
    PackingInstance rest;
    rest.capacity = instance.capacity;
    std::vector<std::uint32_t> counts = counts_of(instance);
    for (const PackedBin& bin : bins)
        for (const auto& [kind, count] : bin) counts[kind] -= count;
    kindOf.clear();
    for (std::uint32_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0) continue;
        rest.kinds.push_back(ItemKind{instance.kinds[k].size, counts[k]});
        kindOf.push_back(k);
    }
    return rest;
}

void append_left_over_bins(std::vector<PackedBin>& bins, std::vector<PackedBin> more,
                           const std::vector<std::uint32_t>& kindOf) {
    bins.reserve(bins.size() + more.size());
    for (PackedBin& bin : more) {
        for (auto& item : bin) item.first = kindOf[item.first];
        bins.push_back(std::move(bin));
    }
}

std::vector<PackedBin> completed_by_first_fit(const PackingInstance& instance, std::vector<PackedBin> bins) {
    std::vector<std::uint32_t> kindOf;
    const PackingInstance rest = left_over_instance(instance, bins, kindOf);
    append_left_over_bins(bins, first_fit_decreasing_bins(rest), kindOf);
    return bins;
}

BestPacking best_packing(const PackingInstance& instance, const SearchBudget& budget) {
    BestPacking best;
    best.lowerBound = packing_lower_bound(instance);
    best.bins = first_fit_decreasing_bins(instance);
    if (best.bins.size() <= best.lowerBound) return best;
    std::vector<PackedBin> bestFit = best_fit_decreasing_bins(instance);
    if (bestFit.size() < best.bins.size()) best.bins = std::move(bestFit);
    // The relaxation's bound settles most documents the bounds above leave
    // open, and lets the searches stop as soon as they meet it; its solution
    // rounded down, with the rest by first fit, is a plan of its own.
    PatternRelaxation relaxation = pattern_relaxation(instance, best.bins.size());
    best.lowerBound = relaxation.bound;
    if (best.bins.size() <= best.lowerBound) return best;
    std::vector<PackedBin> rounded = completed_by_first_fit(instance, std::move(relaxation.wholePatterns));
    if (rounded.size() < best.bins.size()) best.bins = std::move(rounded);
    if (best.bins.size() <= best.lowerBound) return best;

    // A first short run of the complete search settles the easy cases both
    // ways: it finds a packing in fewer bins or proves there is none.
    std::uint64_t steps = budget.firstCompleteSteps;
    CompletionSearch search(instance, steps);
    const auto completeRun = [&] {
        while (best.bins.size() > best.lowerBound) {
            std::vector<PackedBin> fewer;
            const auto outcome = search.run(best.bins.size() - 1, fewer);
            if (outcome == CompletionSearch::Outcome::packed) {
                best.bins = std::move(fewer);
            } else {
                if (outcome == CompletionSearch::Outcome::impossible) best.lowerBound = best.bins.size();
                return;
            }
        }
    };
    completeRun();

    // Where the bins of the lower bound leave almost no room, each must be
    // filled (almost) exactly, and the search among exact fills settles it.
    if (best.bins.size() > best.lowerBound && budget.exactFillSteps > 0) {
        std::vector<PackedBin> packed;
        const ExactFillOutcome outcome = pack_exactly(instance, best.lowerBound, budget.exactFillSteps, packed);
        if (outcome == ExactFillOutcome::packed) {
            best.bins = std::move(packed);
            return best;
        }
        if (outcome == ExactFillOutcome::impossible) best.lowerBound += 1;
    }

    // The local search for one bin fewer at a time: it reaches packings that
    // leave almost no room, which the tree search seldom finds among its many
    // completions. A run starts from the best packing so far, which is often
    // close to one with a bin fewer; when it fails, a run from best fit
    // decreasing tries another way there. A run may spend a run's budget, all
    // of them together twice that.
    std::uint64_t items = 0;
    for (const ItemKind& kind : instance.kinds) items += kind.count;
    const std::uint64_t runSteps = budget.fixedBinsSteps + budget.fixedBinsStepsPerItem * items;
    std::uint64_t localLeft = 2 * runSteps;
    bool fromBest = true;
    while (best.bins.size() > best.lowerBound && localLeft > 0) {
        std::uint64_t runLeft = std::min(runSteps, localLeft);
        localLeft -= runLeft;
        std::vector<PackedBin> packed;
        if (fromBest) packed = best.bins;
        const bool found = pack_into_bins(instance, best.bins.size() - 1, runLeft, packed);
        localLeft += runLeft;  // what the run did not spend
        if (found) {
            best.bins = std::move(packed);
            fromBest = true;
        } else if (fromBest) {
            fromBest = false;
        } else {
            break;
        }
    }

    // Then short runs, each with the ties in another order: a complete search
    // that goes wrong near its root seldom recovers, a fresh start often does.
    std::uint64_t restartsLeft = budget.restartSteps;
    for (std::uint64_t seed = 1; best.bins.size() > best.lowerBound && restartsLeft > 0; ++seed) {
        steps = std::min(budget.stepsPerRestart + restartStepsPerBin * best.bins.size(), restartsLeft);
        restartsLeft -= steps;
        search.shuffleTies(seed);
        search.keepFullest(restartKeep[(seed - 1) % 2], stepsPerNode[(seed - 1) % 2]);
        std::vector<PackedBin> fewer;
        if (search.run(best.bins.size() - 1, fewer) == CompletionSearch::Outcome::packed) best.bins = std::move(fewer);
        restartsLeft += steps;  // what the run did not spend
    }
    search.shuffleTies(0);
    search.keepFullest(0, 0);

    // What is left unproven gets the complete search's last run.
    steps = budget.lastCompleteSteps;
    completeRun();
    return best;
}

}  // namespace cut
