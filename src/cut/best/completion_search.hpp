// Decides whether the instance's items fit in a given number of bins, by
// bin completion (bin_completion.hpp).
//
// Every node fills the bin of the largest item left with one of the
// completions that may belong to a best packing, fullest first:
// - a completion is maximal: no item left over fits the room it leaves;
// - no item of it can be swapped for a larger item left over that still
//   fits (the swap would give a fuller bin and a packing as good);
// - the room left empty over all bins never passes the number of bins times
//   the capacity less the items' total;
// - Martello and Toth's L2 of the items left never asks for more bins than
//   are left.
// Each rule only drops bins that some packing at least as good avoids, so a
// complete run that ends proves the number of bins impossible. Short runs
// (keepFullest) try only a node's fullest completions, in an order shuffled
// among ties (shuffleTies), and prove nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "bin_completion.hpp"
#include "step_budget.hpp"

namespace cut {

class CompletionSearch : private BinCompletion<CompletionSearch> {
public:
    explicit CompletionSearch(const PackingInstance& instance);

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

    // Looks for a packing into `bins` bins, spending steps of `steps`.
    CompletionOutcome run(std::uint64_t bins, StepBudget& steps, std::vector<PackedBin>& packing);

private:
    friend class BinCompletion<CompletionSearch>;

    static constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    CompletionOutcome node();
    void recordCompletion(std::uint64_t room);
    void keepOnlyFullest();
    void perturbOrder(std::size_t from);
    bool enumerate(std::size_t kind, std::uint64_t room, std::uint64_t limit, std::uint64_t unusedAbove);

    // The items left of every node a complete run has proven cannot go into
    // the bins left, with the most bins left it was proven for: the
    // outcome below a node depends on nothing else, so a node met again
    // with as many bins left or fewer is cut at once. Short runs use what
    // complete runs proved, and add nothing, since they prove nothing.
    std::unordered_map<std::vector<std::uint32_t>, std::uint64_t, CountsHash> impossible_;
    std::uint64_t impossibleWords_ = 0;  // the words of the counts kept in impossible_
    bool provenImpossible() const;
    void rememberImpossible();

    StepBudget* steps_ = nullptr;
    std::vector<std::uint64_t> suffix_;  // suffix_[j]: total size of the items left of kinds j and after
    std::vector<std::size_t> lastLeft_;  // lastLeft_[j]: the last kind up to j with an item left, or none
    std::size_t smallestLeft_ = 0;       // the last kind with an item left
    std::uint64_t seed_ = 0;
    std::size_t keep_ = 0;
    std::size_t nodeCompletions_ = 0;      // where the completions of the node being enumerated start
    std::uint64_t nodeLimit_ = unlimited;  // the node's completions must leave less room than this
    std::uint64_t stepsPerNode_ = 0;
    std::uint64_t nodeSteps_ = 0;  // steps spent on the node's completions so far
    bool enough_ = false;          // a short run has looked long enough at the node's completions
};

}  // namespace cut
