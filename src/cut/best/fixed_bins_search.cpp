// The search for a packing into a fixed number of bins (fixed_bins_search.hpp).
#include "fixed_bins_search.hpp"

#include <algorithm>
#include <limits>

#include "greedy_packings.hpp"
#include "search_checks.hpp"
#include "search_options.hpp"
#include "search_random.hpp"
#include "simple_bounds.hpp"

namespace cut {

namespace {

// The search's draws (next_random), from a seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() { return next_random(state_); }

    // Near enough to uniform in [0, n) for ties and choices; n at least 1.
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_;
};

// The seed of a search: the instance's numbers mixed, so that each instance
// has draws of its own, the same on every machine.
std::uint64_t seedOf(const PackingInstance& instance, std::uint64_t bins) {
    std::uint64_t seed = Random(instance.capacity ^ (bins << 32)).next();
    for (const ItemKind& kind : instance.kinds)
        seed = Random(seed ^ kind.size ^ (static_cast<std::uint64_t>(kind.count) << 40)).next();
    return seed;
}

// The items of all bins but two stay packed in the kept bins, each within
// the capacity; the pool holds the rest. A step refills a kept bin chosen at
// random from its own items and the pool's with the fullest subset that
// fits, at random among the equally full ones with the fewest items: the
// pool never grows by a refill, and while its size stays the same its items
// change and grow in number, which gives the two bins left more ways to hold
// them. Once the pool splits into those two bins, every item is packed.
class FixedBinsSearch {
public:
    FixedBinsSearch(const PackingInstance& instance, std::uint64_t bins, StepBudget& steps)
        : instance_(instance),
          capacity_(instance.capacity),
          bins_(bins),
          steps_(steps),
          random_(seedOf(instance, bins)),
          pool_(instance.kinds.size(), 0),
          take_(instance.kinds.size(), 0) {}

    bool run(std::vector<PackedBin>& packing) {
        if (instance_.kinds.empty()) {
            packing.clear();
            return true;
        }
        if (bins_ == 0 || continuous_bound(instance_) > bins_) return false;
        std::vector<PackedBin> firstFit = first_fit_decreasing_bins(instance_);
        if (firstFit.size() <= bins_) {
            packing = std::move(firstFit);
            return true;
        }
        std::vector<PackedBin> bestFit = best_fit_decreasing_bins(instance_);
        if (bestFit.size() <= bins_) {
            packing = std::move(bestFit);
            return true;
        }
        reserved_ = std::min(bins_, tuning::poolBins);
        start(packing.empty() ? std::move(bestFit) : packing);
        for (;;) {
            if (splitPool()) {
                packing = result();
                return true;
            }
            if (kept_.empty() || !refill()) return false;
        }
    }

private:
    // A bin's items as counts by kind, (kind, count) with kinds increasing.
    struct Bin {
        std::uint64_t load = 0;
        PackedBin items;
    };

    // The fullest bins of the packing to start from are kept, the others'
    // items make the pool.
    void start(std::vector<PackedBin> from) {
        std::vector<Bin> all;
        for (PackedBin& items : from) {
            Bin bin;
            for (const auto& [kind, count] : items) bin.load += instance_.kinds[kind].size * count;
            bin.items = std::move(items);
            all.push_back(std::move(bin));
        }
        std::stable_sort(all.begin(), all.end(), [](const Bin& a, const Bin& b) { return a.load > b.load; });
        const auto kept = static_cast<std::size_t>(bins_ - reserved_);
        for (std::size_t b = kept; b < all.size(); ++b) {
            for (const auto& [kind, count] : all[b].items) pool_[kind] += count;
            poolSize_ += all[b].load;
        }
        all.resize(kept);
        kept_ = std::move(all);
        for (std::uint32_t k = 0; k < pool_.size(); ++k)
            if (pool_[k] > 0) kindsInPool_.push_back(k);
    }

    // suffix_[i]: the size of the pool's items of kindsInPool_[i] and after.
    bool sumPool() {
        if (!steps_.take(kindsInPool_.size() + 1)) return false;
        suffix_.assign(kindsInPool_.size() + 1, 0);
        for (std::size_t i = kindsInPool_.size(); i-- > 0;)
            suffix_[i] = suffix_[i + 1] + instance_.kinds[kindsInPool_[i]].size * pool_[kindsInPool_[i]];
        return true;
    }

    // Whether the pool fits the reserved bins; when it does, take_ holds the
    // items of the first of them and the second gets the rest.
    bool splitPool() {
        std::fill(take_.begin(), take_.end(), 0);
        if (poolSize_ <= capacity_) {
            take_ = pool_;
            return true;
        }
        if (reserved_ < 2 || poolSize_ > 2 * capacity_) return false;
        return sumPool() && splitFrom(0, 0, poolSize_ - capacity_);
    }

    // Looks for pool items of the kinds from `index` on that bring the first
    // bin's `sum` to at least `low` (the rest then fits the second bin)
    // without passing the capacity.
    bool splitFrom(std::size_t index, std::uint64_t sum, std::uint64_t low) {
        if (sum >= low) return true;
        if (index == kindsInPool_.size() || sum + suffix_[index] < low) return false;
        if (!steps_.take(1)) return false;
        const std::uint32_t kind = kindsInPool_[index];
        const std::uint64_t size = instance_.kinds[kind].size;
        const auto most = static_cast<std::uint32_t>(std::min<std::uint64_t>(pool_[kind], (capacity_ - sum) / size));
        // The first bin holds one of the largest items: the two bins are alike.
        const std::uint32_t least = index == 0 ? 1 : 0;
        for (std::uint32_t t = most + 1; t-- > least;) {
            take_[kind] = t;
            if (splitFrom(index + 1, sum + t * size, low)) return true;
        }
        take_[kind] = 0;
        return false;
    }

    std::vector<PackedBin> result() const {
        std::vector<PackedBin> packing;
        for (const Bin& bin : kept_)
            if (!bin.items.empty()) packing.push_back(bin.items);
        PackedBin first, second;
        for (std::uint32_t k = 0; k < pool_.size(); ++k) {
            if (take_[k] > 0) first.emplace_back(k, take_[k]);
            if (pool_[k] > take_[k]) second.emplace_back(k, pool_[k] - take_[k]);
        }
        if (!first.empty()) packing.push_back(std::move(first));
        if (!second.empty()) packing.push_back(std::move(second));
        return packing;
    }

    void empty(Bin& bin) {
        for (const auto& [kind, count] : bin.items) {
            if (pool_[kind] == 0)
                kindsInPool_.insert(std::lower_bound(kindsInPool_.begin(), kindsInPool_.end(), kind), kind);
            pool_[kind] += count;
        }
        poolSize_ += bin.load;
        bin.items.clear();
        bin.load = 0;
    }

    // Refills a kept bin chosen at random; false when the steps ran out.
    bool refill() {
        if (!steps_.take(1)) return false;
        if (++sinceShrunk_ > tuning::refillsPerKick * kept_.size()) {
            sinceShrunk_ = 0;
            empty(kept_[static_cast<std::size_t>(random_.below(kept_.size()))]);
            smallestPool_ = poolSize_;
        }
        Bin& bin = kept_[static_cast<std::size_t>(random_.below(kept_.size()))];
        // The bin's own items are the first candidate, so the refill never
        // leaves it less full.
        bestFill_ = bin.load;
        bestItems_ = 0;
        for (const auto& [kind, count] : bin.items) bestItems_ += count;
        ties_ = 1;
        previous_ = bin.items;
        empty(bin);
        if (!sumPool()) return false;
        chosen_.assign(kindsInPool_.size(), 0);
        best_.assign(kindsInPool_.size(), 0);
        for (std::size_t i = 0, p = 0; p < previous_.size(); ++i) {
            if (kindsInPool_[i] == previous_[p].first) best_[i] = previous_[p++].second;
        }
        const bool exact = random_.below(tuning::exactRefillOdds) == 0;
        nodesLeft_ = std::min(exact ? tuning::exactFillNodes : tuning::quickFillNodes, steps_.left());
        const std::uint64_t nodes = nodesLeft_;
        fill(0, 0, 0);
        steps_.take(nodes - nodesLeft_);
        for (std::size_t i = 0; i < kindsInPool_.size(); ++i) {
            if (best_[i] == 0) continue;
            bin.items.emplace_back(kindsInPool_[i], best_[i]);
            pool_[kindsInPool_[i]] -= best_[i];
        }
        std::erase_if(kindsInPool_, [this](std::uint32_t kind) { return pool_[kind] == 0; });
        bin.load = bestFill_;
        poolSize_ -= bestFill_;
        if (poolSize_ < smallestPool_) {
            smallestPool_ = poolSize_;
            sinceShrunk_ = 0;
        }
        return true;
    }

    // Chooses how many of the pool's items of the kinds from `index` on join
    // the bin, which holds `sum` in `items` items so far.
    void fill(std::size_t index, std::uint64_t sum, std::uint64_t items) {
        // A kind of which no item fits is a node with none taken; near the
        // leaves that is most of them, so they are walked here, each still
        // counted and cut as a node, without a call or a division.
        std::uint64_t size = 0;
        for (;; ++index) {
            if (nodesLeft_ == 0) return;
            --nodesLeft_;
            if (index == kindsInPool_.size()) {
                if (sum < bestFill_ || (sum == bestFill_ && items > bestItems_)) return;
                if (sum > bestFill_ || items < bestItems_) {
                    bestFill_ = sum;
                    bestItems_ = items;
                    ties_ = 1;
                } else if (random_.below(++ties_) != 0) {
                    return;
                }
                best_ = chosen_;
                return;
            }
            if (sum + suffix_[index] < bestFill_) return;
            size = instance_.kinds[kindsInPool_[index]].size;
            if (size <= capacity_ - sum) break;
        }
        const std::uint32_t kind = kindsInPool_[index];
        const auto most = static_cast<std::uint32_t>(std::min<std::uint64_t>(pool_[kind], (capacity_ - sum) / size));
        for (std::uint32_t t = most + 1; t-- > 0;) {
            chosen_[index] = t;
            fill(index + 1, sum + t * size, items + t);
        }
        chosen_[index] = 0;
    }

    const PackingInstance& instance_;
    const std::uint64_t capacity_;
    const std::uint64_t bins_;
    StepBudget& steps_;
    Random random_;
    std::uint64_t reserved_ = 0;  // the bins left for the pool
    std::vector<Bin> kept_;
    std::vector<std::uint32_t> pool_;  // the pool's items by kind
    std::uint64_t poolSize_ = 0;
    std::uint64_t smallestPool_ = std::numeric_limits<std::uint64_t>::max();  // since the last kick
    std::uint64_t sinceShrunk_ = 0;                                           // refills since the pool last got smaller
    std::vector<std::uint32_t> take_;                                         // the first reserved bin's items, by kind
    std::vector<std::uint32_t> kindsInPool_;  // the kinds with an item in the pool, increasing
    std::vector<std::uint64_t> suffix_;
    PackedBin previous_;  // the refilled bin's items before the refill
    // The refill's search, over the indices of kindsInPool_.
    std::vector<std::uint32_t> chosen_, best_;
    std::uint64_t bestFill_ = 0, bestItems_ = 0, ties_ = 0, nodesLeft_ = 0;
};

}  // namespace

bool pack_into_bins(const PackingInstance& instance, std::uint64_t bins, StepBudget& steps,
                    std::vector<PackedBin>& packing) {
    FixedBinsSearch search(instance, bins, steps);
    const bool found = search.run(packing);
    if (found) KELMOCUT_SEARCH_CHECK_PACKING(instance, packing, bins, "fixed-bins local search");
    return found;
}

}  // namespace cut
