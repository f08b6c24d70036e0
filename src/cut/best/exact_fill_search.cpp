// The search among exact fills: a bin-completion search whose completions
// come from bit sets of the sums the items left can make, runs that shuffle
// the completions that tie, and repairs of the deepest packing it reached.
#include "exact_fill_search.hpp"

#include <algorithm>

#include "bin_completion.hpp"
#include "search_checks.hpp"
#include "search_options.hpp"
#include "search_random.hpp"

namespace cut {

namespace {

// Looks for a packing into a given number of bins that leave almost no room
// empty, as when every bar of the plan is cut without waste. Every node
// takes the largest item left and tries the completions of its bin that
// leave no more room than the bins may still leave, as the complete search
// does; but it finds them from the sums the items left can make, kept as
// bit sets of every sum up to the capacity, one set for the items of each
// kind and after. The enumeration then never follows a choice that no
// completion ends, however many items there are: where bins must be filled
// exactly and large sizes make each exact fill nearly unique, it finds the
// few there are at once, where the complete search's enumeration of every
// subset that fits runs out of steps.
class ExactFillSearch : private BinCompletion<ExactFillSearch> {
public:
    using Outcome = CompletionOutcome;

    explicit ExactFillSearch(const PackingInstance& instance) : BinCompletion(instance) {}

    // The most bins any node had filled, in the last run.
    const std::vector<PackedBin>& deepest() const { return deepest_; }

    // From now on completions that tie are tried in an order drawn from the
    // seed (0: in the order of the enumeration, larger items first).
    void shuffleTies(std::uint64_t seed) { seed_ = seed; }

    // Looks for a packing into `bins` bins, spending steps of `steps`: the
    // words of the bit sets built and the nodes of the enumeration.
    Outcome run(std::uint64_t bins, StepBudget& steps, std::vector<PackedBin>& packing) {
        deepest_.clear();
        if (!start(bins)) return Outcome::impossible;
        steps_ = &steps;
        complete_ = true;
        const Outcome outcome = node();
        if (outcome == Outcome::packed) packing = std::move(packed_);
        if (outcome == Outcome::impossible && !complete_) return Outcome::outOfSteps;
        return outcome;
    }

private:
    friend class BinCompletion<ExactFillSearch>;

    // Whether the set at `set` holds a sum in [low, high].
    bool holdsBetween(const std::uint64_t* set, std::uint64_t low, std::uint64_t high) const {
        std::uint64_t word = low / 64;
        const std::uint64_t lastWord = high / 64;
        for (; word <= lastWord; ++word) {
            std::uint64_t bits = set[word];
            if (word == low / 64) bits &= ~std::uint64_t{0} << (low % 64);
            if (word == lastWord && high % 64 != 63) bits &= (std::uint64_t{1} << (high % 64 + 1)) - 1;
            if (bits != 0) return true;
        }
        return false;
    }

    // sets_ gets, for each kind from `largest` on that has an item left (in
    // order, listed in setKinds_), the sums up to the capacity of the items
    // left of that kind and after; one more set at the end holds only 0.
    bool buildSets(std::size_t largest) {
        words_ = static_cast<std::size_t>(instance_.capacity / 64 + 1);
        setKinds_.clear();
        std::uint64_t shifts = 0;
        for (std::size_t k = largest; k < counts_.size(); ++k) {
            if (counts_[k] == 0) continue;
            setKinds_.push_back(k);
            shifts += 1 + std::min<std::uint64_t>(counts_[k], instance_.capacity / instance_.kinds[k].size);
        }
        if (!steps_->take(shifts * words_)) return false;
        const std::size_t sets = setKinds_.size() + 1;
        sets_.assign(sets * words_, 0);
        std::uint64_t* last = &sets_[setKinds_.size() * words_];
        last[0] = 1;
        for (std::size_t s = setKinds_.size(); s-- > 0;) {
            const std::uint64_t* below = &sets_[(s + 1) * words_];
            std::uint64_t* set = &sets_[s * words_];
            std::copy(below, below + words_, set);
            const std::uint64_t size = instance_.kinds[setKinds_[s]].size;
            const std::uint64_t most = std::min<std::uint64_t>(counts_[setKinds_[s]], instance_.capacity / size);
            for (std::uint64_t t = 1; t <= most; ++t) {
                // set |= below << t * size, the bits past the capacity dropped.
                const std::uint64_t shift = t * size;
                const auto wordShift = static_cast<std::size_t>(shift / 64);
                const auto bitShift = static_cast<unsigned>(shift % 64);
                if (bitShift == 0) {
                    for (std::size_t w = wordShift; w < words_; ++w) set[w] |= below[w - wordShift];
                } else {
                    set[wordShift] |= below[0] << bitShift;
                    for (std::size_t w = wordShift + 1; w < words_; ++w)
                        set[w] |= (below[w - wordShift] << bitShift) | (below[w - wordShift - 1] >> (64 - bitShift));
                }
            }
        }
        return true;
    }

    // Whether each item left could still be in a bin that leaves no more
    // than the room the bins may leave: the largest item with the others
    // left, and any other item with the others left but the largest (the
    // first set's sums) or with the largest among them. An item may count
    // itself among the others, so this misses some dead ends, but it never
    // drops a node that leads to a packing.
    bool everyItemCompletes(std::size_t largest, std::uint64_t room) const {
        const std::uint64_t* all = &sets_[0];
        const auto holdsUpTo = [&](std::uint64_t high) {
            return holdsBetween(all, high > wasteLeft_ ? high - wasteLeft_ : 0, high);
        };
        if (!holdsUpTo(room)) return false;
        for (std::size_t k = largest; k < counts_.size(); ++k) {
            if (counts_[k] == 0) continue;
            const std::uint64_t size = instance_.kinds[k].size;
            if (!holdsUpTo(instance_.capacity - size) && (size > room || !holdsUpTo(room - size))) return false;
        }
        return true;
    }

    // Lists the completions that use kinds of setKinds_ from `s` on and
    // leave at most `limit` of the `room` still free.
    bool enumerate(std::size_t s, std::uint64_t room, std::uint64_t limit) {
        if (completions_.size() - nodeMark_ >= tuning::maxExactCompletions) {
            complete_ = false;
            return true;
        }
        if (!steps_->take(tuning::enumerationStepWords)) return false;
        if (s == setKinds_.size()) {
            record(room);
            return true;
        }
        const std::size_t kind = setKinds_[s];
        const std::uint64_t size = instance_.kinds[kind].size;
        const std::uint64_t most = std::min<std::uint64_t>(counts_[kind], room / size);
        const std::uint64_t* below = &sets_[(s + 1) * words_];
        for (std::uint64_t take = most + 1; take-- > 0;) {
            const std::uint64_t left = room - take * size;
            if (!holdsBetween(below, left > limit ? left - limit : 0, left)) continue;
            if (take > 0) chosen_.emplace_back(static_cast<std::uint32_t>(kind), static_cast<std::uint32_t>(take));
            const bool ok = enumerate(s + 1, left, limit);
            if (take > 0) chosen_.pop_back();
            if (!ok) return false;
        }
        return true;
    }

    // Sorts the node's completions from `from` on fullest first, then fewest
    // items first, then (unless ties are shuffled, when the rest of the order
    // is drawn at random) those whose smallest item is largest first, then in
    // the order of the enumeration.
    // Where exact fills abound, one of a few large items is the likeliest to
    // belong to a packing: many small items left keep more ways open to
    // fill the bins still empty.
    void orderCompletions(std::size_t from) {
        struct Keyed {
            std::uint64_t room, items, smallest, tie;
            Completion completion;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(completions_.size() - from);
        for (std::size_t c = from; c < completions_.size(); ++c) {
            const Completion& completion = completions_[c];
            std::uint64_t items = 0;
            for (std::size_t k = completion.begin; k < completion.end; ++k) items += completionItems_[k].second;
            // The largest item alone: its size is the key of the completion that adds nothing.
            const std::uint64_t smallest = completion.end > completion.begin
                                               ? instance_.kinds[completionItems_[completion.end - 1].first].size
                                               : instance_.capacity;
            // The shuffled runs draw the order among the completions of equal
            // room and items: the largest smallest item is a good first guess,
            // but where it leads the first run astray, keeping it would lead
            // every run there again.
            if (seed_ != 0) {
                keyed.push_back(Keyed{completion.room, items, 0, next_random(seed_), completion});
                continue;
            }
            keyed.push_back(Keyed{completion.room, items, smallest, c, completion});
        }
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.room != b.room) return a.room < b.room;
            if (a.items != b.items) return a.items < b.items;
            return a.smallest != b.smallest ? a.smallest > b.smallest : a.tie < b.tie;
        });
        for (std::size_t k = 0; k < keyed.size(); ++k) completions_[from + k] = keyed[k].completion;
    }

    Outcome node() {
        if (packedAll()) return Outcome::packed;
        if (path_.size() >= bins_) return Outcome::impossible;
        if (path_.size() > deepest_.size()) deepest_ = path_;
        const std::uint32_t largest = takeLargest();
        const std::uint64_t room = instance_.capacity - instance_.kinds[largest].size;
        const std::size_t itemsMark = completionItems_.size();
        const std::size_t completionsMark = completions_.size();
        Outcome outcome = Outcome::outOfSteps;
        if (buildSets(largest) && everyItemCompletes(largest, room)) {
            nodeMark_ = completionsMark;
            chosen_.clear();
            if (enumerate(0, room, wasteLeft_)) {
                orderCompletions(completionsMark);
                outcome = descend(largest, completionsMark);
            }
        } else if (!steps_->exhausted()) {
            outcome = Outcome::impossible;
        }
        endNode(largest, itemsMark, completionsMark);
        return outcome;
    }

    StepBudget* steps_ = nullptr;
    std::uint64_t seed_ = 0;
    bool complete_ = true;  // no node has dropped a completion
    std::size_t words_ = 0;
    std::vector<std::size_t> setKinds_;
    std::vector<std::uint64_t> sets_;
    std::size_t nodeMark_ = 0;
    std::vector<PackedBin> deepest_;
};

// Repairs a packing that fills some of `bins` bins (almost) exactly and
// leaves items over, in the way of a large neighbourhood search: a few of
// its bins drawn at random are emptied, and the search among exact fills
// packs their items and those left over into the bins that are free. A try
// that runs out of its steps keeps the most bins it filled when they are no
// fewer than it emptied, so the packing moves on, and the next try empties a
// bin fewer; one that proves its bins cannot hold the items, which is quick
// for a few bins, makes the next empty a bin more.
bool repairExactly(const PackingInstance& instance, std::uint64_t bins, std::vector<PackedBin> partial,
                   StepBudget& steps, std::vector<PackedBin>& packing) {
    std::uint64_t state = instance.capacity ^ (bins << 20) ^ partial.size();
    const auto next = [&state] { return next_random(state); };
    std::vector<std::uint32_t> kindOf;
    std::size_t toEmpty = tuning::repairEmptiedBins;
    while (!steps.exhausted()) {
        const std::size_t emptied = std::min(partial.size(), toEmpty);
        for (std::size_t i = 0; i < emptied; ++i)
            std::swap(partial[i], partial[i + static_cast<std::size_t>(next() % (partial.size() - i))]);
        std::vector<PackedBin> kept(partial.begin() + static_cast<std::ptrdiff_t>(emptied), partial.end());
        const PackingInstance rest = left_over_instance(instance, kept, kindOf);
        StepBudget trySteps = steps.share(tuning::repairStepsPerTry);
        ExactFillSearch search(rest);
        std::vector<PackedBin> packed;
        const auto outcome = search.run(bins - kept.size(), trySteps, packed);
        steps.refund(trySteps);
        const auto withKept = [&](const std::vector<PackedBin>& more) {
            std::vector<PackedBin> all = kept;
            append_left_over_bins(all, more, kindOf);
            return all;
        };
        if (outcome == ExactFillSearch::Outcome::packed) {
            packing = withKept(packed);
            return true;
        }
        if (outcome == ExactFillSearch::Outcome::outOfSteps && search.deepest().size() >= emptied)
            partial = withKept(search.deepest());
        if (outcome == ExactFillSearch::Outcome::impossible) {
            if (emptied == partial.size()) return false;
            ++toEmpty;
        } else if (toEmpty > 1) {
            --toEmpty;
        }
    }
    return false;
}

// The search of pack_exactly, which checks what it packs.
ExactFillOutcome packExactly(const PackingInstance& instance, std::uint64_t bins, StepBudget& steps,
                             std::vector<PackedBin>& packing) {
    using namespace tuning;
    if (instance.capacity > maxExactCapacity) return ExactFillOutcome::notFound;
    const std::uint64_t total = total_size(instance);
    if (bins * instance.capacity < total) return ExactFillOutcome::impossible;
    const std::uint64_t waste = bins * instance.capacity - total;
    const std::uint64_t kinds = instance.kinds.size();
    if (waste * exactWasteShare > instance.capacity || kinds * kinds > exactPairsShare * instance.capacity)
        return ExactFillOutcome::notFound;

    const std::uint64_t descent = bins * kinds * 2 * (instance.capacity / 64 + 1);
    StepBudget firstRun = steps.share(std::max(exactLeastRunSteps, descent * exactFirstTenths / 10));
    ExactFillSearch exact(instance);
    const auto outcome = exact.run(bins, firstRun, packing);
    steps.refund(firstRun);
    if (outcome == ExactFillSearch::Outcome::packed) return ExactFillOutcome::packed;
    if (outcome == ExactFillSearch::Outcome::impossible) return ExactFillOutcome::impossible;

    std::vector<PackedBin> deepest = exact.deepest();
    std::uint64_t restartSteps = std::max(exactLeastRunSteps, descent * exactRestartTenths / 10);
    for (std::uint64_t seed = 1; steps.left() > exactRepairSteps; ++seed) {
        StepBudget run = steps.share(std::min(restartSteps, steps.left() - exactRepairSteps));
        restartSteps = restartSteps * exactRestartGrowth / 100;
        exact.shuffleTies(seed);
        const auto again = exact.run(bins, run, packing);
        steps.refund(run);
        if (again == ExactFillSearch::Outcome::packed) return ExactFillOutcome::packed;
        if (again == ExactFillSearch::Outcome::impossible) return ExactFillOutcome::impossible;
        if (exact.deepest().size() > deepest.size()) deepest = exact.deepest();
    }
    if (!deepest.empty() && repairExactly(instance, bins, deepest, steps, packing)) return ExactFillOutcome::packed;
    return ExactFillOutcome::notFound;
}

}  // namespace

ExactFillOutcome pack_exactly(const PackingInstance& instance, std::uint64_t bins, StepBudget& steps,
                              std::vector<PackedBin>& packing) {
    const ExactFillOutcome outcome = packExactly(instance, bins, steps, packing);
    if (outcome == ExactFillOutcome::packed) KELMOCUT_SEARCH_CHECK_PACKING(instance, packing, bins, "exact fills");
    return outcome;
}

}  // namespace cut
