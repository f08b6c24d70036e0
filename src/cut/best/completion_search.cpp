// The complete bin-completion search and its short runs (completion_search.hpp).
#include "completion_search.hpp"

#include <algorithm>

#include "search_checks.hpp"
#include "search_options.hpp"
#include "search_random.hpp"
#include "simple_bounds.hpp"

namespace cut {

CompletionSearch::CompletionSearch(const PackingInstance& instance)
    : BinCompletion(instance), suffix_(instance.kinds.size() + 1, 0), lastLeft_(instance.kinds.size(), none) {}

CompletionOutcome CompletionSearch::run(std::uint64_t bins, StepBudget& steps, std::vector<PackedBin>& packing) {
    if (!start(bins)) return CompletionOutcome::impossible;
    steps_ = &steps;
    const CompletionOutcome outcome = node();
    if (outcome == CompletionOutcome::packed) {
        packing = std::move(packed_);
        KELMOCUT_SEARCH_CHECK_PACKING(instance_, packing, bins, "completion search");
    }
    return outcome;
}

bool CompletionSearch::provenImpossible() const {
    const auto known = impossible_.find(counts_);
    return known != impossible_.end() && known->second >= bins_ - path_.size();
}

void CompletionSearch::rememberImpossible() {
    const std::uint64_t binsLeft = bins_ - path_.size();
    const auto [known, added] = impossible_.try_emplace(counts_, binsLeft);
    if (!added) {
        known->second = std::max(known->second, binsLeft);
        return;
    }
    impossibleWords_ += counts_.size();
    if (impossibleWords_ > tuning::provenImpossibleWords) {
        impossible_.clear();
        impossibleWords_ = 0;
    }
}

CompletionOutcome CompletionSearch::node() {
    if (packedAll()) return CompletionOutcome::packed;
    if (!steps_->take(1)) return CompletionOutcome::outOfSteps;
    if (path_.size() >= bins_) return CompletionOutcome::impossible;
    if (provenImpossible()) return CompletionOutcome::impossible;
    // Short runs look at the bound only when the bins may leave less than
    // a bin's room empty, where it prunes most; they prove nothing.
    const bool bounded = keep_ == 0 || wasteLeft_ < instance_.capacity;
    if (bounded && path_.size() + martello_toth_bound(instance_, counts_) > bins_) {
        if (keep_ == 0) rememberImpossible();
        return CompletionOutcome::impossible;
    }

    const std::size_t n = counts_.size();
    const std::uint32_t largest = takeLargest();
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
    bool complete = enumerate(largest, instance_.capacity - instance_.kinds[largest].size, wasteLeft_ + 1, unlimited);
    CompletionOutcome outcome = complete ? CompletionOutcome::impossible : CompletionOutcome::outOfSteps;
    if (complete) {
        std::stable_sort(completions_.begin() + static_cast<std::ptrdiff_t>(completionsMark), completions_.end(),
                         [](const Completion& a, const Completion& b) { return a.room < b.room; });
        if (seed_ != 0) perturbOrder(completionsMark);
        outcome = descend(largest, completionsMark);
    }
    endNode(largest, itemsMark, completionsMark);
    if (outcome == CompletionOutcome::impossible && keep_ == 0) rememberImpossible();
    return outcome;
}

void CompletionSearch::recordCompletion(std::uint64_t room) {
    record(room);
    if (keep_ > 0 && completions_.size() - nodeCompletions_ >= 2 * keep_) keepOnlyFullest();
}

// Drops all but the node's `keep_` fullest completions found so far (and
// those as full as the last kept), and from now on looks only for
// completions at least as full.
void CompletionSearch::keepOnlyFullest() {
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
void CompletionSearch::perturbOrder(std::size_t from) {
    const std::uint64_t spread =
        std::min(wasteLeft_ / tuning::perturbWasteShare, instance_.capacity / tuning::perturbCapacityShare);
    struct Keyed {
        std::uint64_t key, tie;
        Completion completion;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(completions_.size() - from);
    for (std::size_t c = from; c < completions_.size(); ++c) {
        const std::uint64_t noise = spread == 0 ? 0 : next_random(seed_) % (spread + 1);
        keyed.push_back(Keyed{completions_[c].room + noise, next_random(seed_), completions_[c]});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.tie < b.tie; });
    for (std::size_t k = 0; k < keyed.size(); ++k) completions_[from + k] = keyed[k].completion;
}

// Lists the completions that use kinds from `kind` on, with `room` still
// free; the room finally left must stay below `limit`. `unusedAbove` is
// the size of the smallest larger kind with an item left over (unlimited
// when there is none). Returns false when the steps ran out.
bool CompletionSearch::enumerate(std::size_t kind, std::uint64_t room, std::uint64_t limit, std::uint64_t unusedAbove) {
    if (enough_) return true;
    if (!steps_->take(1)) return false;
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
        if (room < limit && room < nodeLimit_) recordCompletion(room);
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
            recordCompletion(room - size);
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

}  // namespace cut
