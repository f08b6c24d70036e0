// The search for a packing into a fixed number of bins (fixed_bins_search.hpp).
#include "fixed_bins_search.hpp"

#include <algorithm>
#include <limits>
#include <cstdio>

namespace cut {

namespace {

constexpr std::uint32_t noKind = std::numeric_limits<std::uint32_t>::max();

// The bins the pool must split into at the end. Two leave the pool room to
// hold items in many combinations, and splitting it is still a small search.
constexpr std::uint64_t poolBins = 2;

// An item that leaves a bin may not go back into it for this many trades,
// plus up to the spread at random, so that the search does not undo its last
// trades and the cycles it could fall into have no fixed length.
#include <cstdlib>
static const bool noGather = std::getenv("FBS_NOGATHER") != nullptr;
static const bool globalTabu = std::getenv("FBS_GLOBAL") != nullptr;
static const bool preferMore = std::getenv("FBS_MORE") != nullptr;
static const std::uint64_t tenureBase = std::getenv("FBS_TB") ? std::atoi(std::getenv("FBS_TB")) : 3;
static const std::uint64_t tenureSpread = std::getenv("FBS_TS") ? std::atoi(std::getenv("FBS_TS")) : 8;

// A generator of its own (splitmix64), so that the draws are the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform enough in [0, n) for ties and tenures; n at least 1.
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_;
};

// The seed of an instance: its numbers mixed, so that every instance has its
// own draws and each the same on every machine.
std::uint64_t seedOf(const PackingInstance& instance, std::uint64_t bins) {
    Random mix(instance.capacity ^ (bins << 32));
    std::uint64_t seed = mix.next();
    for (const ItemKind& kind : instance.kinds) {
        Random step(seed ^ kind.size ^ (static_cast<std::uint64_t>(kind.count) << 40));
        seed = step.next();
    }
    return seed;
}

void addItems(PackedBin& bin, std::uint32_t kind, std::uint32_t count) {
    auto at = std::lower_bound(bin.begin(), bin.end(), kind,
                               [](const std::pair<std::uint32_t, std::uint32_t>& p, std::uint32_t k) { return p.first < k; });
    if (at != bin.end() && at->first == kind) {
        at->second += count;
    } else {
        bin.insert(at, {kind, count});
    }
}

void removeItem(PackedBin& bin, std::uint32_t kind) {
    auto at = std::lower_bound(bin.begin(), bin.end(), kind,
                               [](const std::pair<std::uint32_t, std::uint32_t>& p, std::uint32_t k) { return p.first < k; });
    if (--at->second == 0) bin.erase(at);
}

class FixedBinsSearch {
public:
    FixedBinsSearch(const PackingInstance& instance, std::uint64_t bins, std::uint64_t steps)
        : instance_(instance),
          capacity_(instance.capacity),
          bins_(bins),
          steps_(steps),
          random_(seedOf(instance, bins)),
          pool_(instance.kinds.size(), 0),
          take_(instance.kinds.size(), 0) {
        for (const ItemKind& kind : instance.kinds) total_ += kind.size * kind.count;
    }

    bool run(std::vector<PackedBin>& packing) {
        if (total_ == 0) {
            packing.clear();
            return true;
        }
        if (bins_ == 0 || total_ > bins_ * capacity_) return false;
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
        if (bins_ <= poolBins) {
            // Nothing to trade: the pool is every item, split once.
            for (std::size_t k = 0; k < instance_.kinds.size(); ++k) pool_[k] = instance_.kinds[k].count;
            poolSize_ = total_;
            reserve_ = bins_;
            if (!splitPool()) return false;
            packing = result();
            return true;
        }
        reserve_ = poolBins;
        start();
        for (;;) {
            if (poolSize_ <= reserve_ * capacity_ && splitPool()) {
                packing = result();
                return true;
            }
            if (!trade()) {
                if (std::getenv("FBS_DEBUG")) fprintf(stderr, "fail: iters %llu bestPool %llu pool %llu items %llu cap %llu\n", (unsigned long long)iteration_, (unsigned long long)bestPool_, (unsigned long long)poolSize_, (unsigned long long)poolItems_, (unsigned long long)capacity_);
                return false;
            }
        }
    }

private:
    struct Bin {
        std::uint64_t load = 0;
        PackedBin items;
    };

    // One or two items of the pool (second noKind when one), as a set to put
    // into a bin.
    struct Offer {
        std::uint64_t size;
        std::uint32_t first, second;
    };

    // A trade: the items `out` of a bin go to the pool, the offer into the bin.
    struct Trade {
        std::size_t bin;
        std::uint32_t out[2];
        Offer offer;
        std::int64_t gain;  // how much the pool shrinks
        std::int64_t items;  // how many more items the pool holds
    };

    bool takeStep() {
        if (steps_ == 0) return false;
        --steps_;
        return true;
    }

    // The bins of best fit decreasing, the fullest kept and the others'
    // items in the pool.
    void start() {
        std::vector<PackedBin> packed = best_fit_decreasing_bins(instance_);
        std::vector<Bin> all;
        all.reserve(packed.size());
        for (PackedBin& items : packed) {
            Bin bin;
            for (const auto& [kind, count] : items) bin.load += instance_.kinds[kind].size * count;
            bin.items = std::move(items);
            all.push_back(std::move(bin));
        }
        std::stable_sort(all.begin(), all.end(), [](const Bin& a, const Bin& b) { return a.load > b.load; });
        const std::size_t kept = static_cast<std::size_t>(bins_ - reserve_);
        for (std::size_t b = kept; b < all.size(); ++b) {
            for (const auto& [kind, count] : all[b].items) {
                pool_[kind] += count;
                poolItems_ += count;
            }
            poolSize_ += all[b].load;
        }
        all.resize(kept);
        bins_list_ = std::move(all);
        tabu_.assign(bins_list_.size() * instance_.kinds.size(), 0);
        bestPool_ = poolSize_;
    }

    // Looks for items of the pool, among them one of the largest, that fill
    // one of the reserved bins so that the rest fits the other (or, with one
    // bin reserved, checks that the pool fits it); true with their counts in
    // take_.
    bool splitPool() {
        std::fill(take_.begin(), take_.end(), 0);
        if (poolSize_ <= capacity_) {
            take_ = pool_;
            return true;
        }
        if (reserve_ < 2 || poolSize_ > 2 * capacity_) return false;
        kindsLeft_.clear();
        for (std::uint32_t k = 0; k < pool_.size(); ++k)
            if (pool_[k] > 0) kindsLeft_.push_back(k);
        suffix_.assign(kindsLeft_.size() + 1, 0);
        for (std::size_t i = kindsLeft_.size(); i-- > 0;)
            suffix_[i] = suffix_[i + 1] + instance_.kinds[kindsLeft_[i]].size * pool_[kindsLeft_[i]];
        return splitFrom(0, 0, poolSize_ - capacity_);
    }

    bool splitFrom(std::size_t index, std::uint64_t sum, std::uint64_t low) {
        if (sum >= low) return true;
        if (index == kindsLeft_.size() || sum + suffix_[index] < low) return false;
        if (!takeStep()) return false;
        const std::uint32_t kind = kindsLeft_[index];
        const std::uint64_t size = instance_.kinds[kind].size;
        const auto most = static_cast<std::uint32_t>(std::min<std::uint64_t>(pool_[kind], (capacity_ - sum) / size));
        // The first bin holds one of the largest items: the bins are alike.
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
        for (const Bin& bin : bins_list_)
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

    void buildOffers() {
        offers_.clear();
        kindsLeft_.clear();
        for (std::uint32_t k = 0; k < pool_.size(); ++k)
            if (pool_[k] > 0) kindsLeft_.push_back(k);
        for (std::size_t i = 0; i < kindsLeft_.size(); ++i) {
            const std::uint32_t a = kindsLeft_[i];
            const std::uint64_t size = instance_.kinds[a].size;
            offers_.push_back(Offer{size, a, noKind});
            if (pool_[a] >= 2) offers_.push_back(Offer{2 * size, a, a});
            for (std::size_t j = i + 1; j < kindsLeft_.size(); ++j)
                offers_.push_back(Offer{size + instance_.kinds[kindsLeft_[j]].size, a, kindsLeft_[j]});
        }
        // By size; of equal sizes, the pairs last, so that the search, which
        // looks from the largest down, sees first the offer that leaves fewer
        // items in the pool.
        std::sort(offers_.begin(), offers_.end(), [](const Offer& x, const Offer& y) {
            if (x.size != y.size) return x.size < y.size;
            if ((x.second == noKind) != (y.second == noKind)) return (x.second != noKind) == preferMore;
            if (x.first != y.first) return x.first < y.first;
            return x.second < y.second;
        });
    }

    bool isTabu(std::size_t bin, std::uint32_t kind) const {
        if (globalTabu) return gtabu_[kind] > iteration_;
        return tabu_[bin * instance_.kinds.size() + kind] > iteration_;
    }

    // The best trade of the bin `bin` when the items out (noKind for none)
    // leave it; kept in best_ when it beats or ties the best so far.
    void consider(std::size_t b, std::uint32_t out0, std::uint32_t out1, std::uint64_t freed) {
        const std::uint64_t room = capacity_ - bins_list_[b].load + freed;
        auto at = std::upper_bound(offers_.begin(), offers_.end(), room,
                                   [](std::uint64_t r, const Offer& o) { return r < o.size; });
        const std::int64_t outItems = (out0 != noKind) + (out1 != noKind);
        while (at != offers_.begin()) {
            --at;
            const Offer& offer = *at;
            const std::int64_t gain = static_cast<std::int64_t>(offer.size) - static_cast<std::int64_t>(freed);
            if (found_ && gain < best_.gain) return;
            // An item traded for one of its own kind changes nothing.
            if (offer.first == out0 || offer.first == out1) continue;
            if (offer.second != noKind && (offer.second == out0 || offer.second == out1)) continue;
            const bool aspired = poolSize_ - static_cast<std::uint64_t>(gain) < bestPool_;
            if (!aspired && (isTabu(b, offer.first) || (offer.second != noKind && isTabu(b, offer.second)))) continue;
            const std::int64_t items = outItems - 1 - (offer.second != noKind);
            if (found_) {
                if (gain == best_.gain && (preferMore ? items < best_.items : items > best_.items)) return;
                if (gain == best_.gain && items == best_.items) {
                    if (random_.below(++ties_) != 0) return;
                } else {
                    ties_ = 1;
                }
            } else {
                ties_ = 1;
            }
            found_ = true;
            best_ = Trade{b, {out0, out1}, offer, gain, items};
            return;
        }
    }

    // Makes the best trade between a bin and the pool; false when the steps
    // ran out.
    bool trade() {
        if (!takeStep()) return false;
        ++iteration_;
        buildOffers();
        if (steps_ < offers_.size()) return false;
        steps_ -= offers_.size();
        found_ = false;
        for (std::size_t b = 0; b < bins_list_.size(); ++b) {
            const Bin& bin = bins_list_[b];
            const std::uint64_t room = capacity_ - bin.load;
            // No trade of this bin gains more than its room.
            if (found_ && static_cast<std::int64_t>(room) < best_.gain) continue;
            if (!takeStep()) return false;
            consider(b, noKind, noKind, 0);
            for (std::size_t i = 0; i < bin.items.size(); ++i) {
                const auto [a, countA] = bin.items[i];
                const std::uint64_t sizeA = instance_.kinds[a].size;
                if (!takeStep()) return false;
                consider(b, a, noKind, sizeA);
                if (countA >= 2) consider(b, a, a, 2 * sizeA);
                for (std::size_t j = i + 1; j < bin.items.size(); ++j)
                    consider(b, a, bin.items[j].first, sizeA + instance_.kinds[bin.items[j].first].size);
            }
        }
        if (found_ && best_.gain > 0) {
            apply(best_);
            return true;
        }
        if (!noGather && !gather()) return false;
        if (moved_) return true;
        if (!found_) return kick();
        if (std::getenv("FBS_TRACE")) fprintf(stderr, "it %llu pool %llu items %llu worsen gain %lld\n", (unsigned long long)iteration_, (unsigned long long)poolSize_, (unsigned long long)poolItems_, (long long)best_.gain);
        apply(best_);
        return true;
    }

    // The subsets of at most two items of a bin, by kind (noKind for none).
    struct Subset {
        std::uint64_t size;
        std::uint32_t first, second;
    };

    void subsetsOf(const Bin& bin, bool withEmpty, std::vector<Subset>& subsets) const {
        subsets.clear();
        if (withEmpty) subsets.push_back(Subset{0, noKind, noKind});
        for (std::size_t i = 0; i < bin.items.size(); ++i) {
            const auto [a, countA] = bin.items[i];
            const std::uint64_t sizeA = instance_.kinds[a].size;
            subsets.push_back(Subset{sizeA, a, noKind});
            if (countA >= 2) subsets.push_back(Subset{2 * sizeA, a, a});
            for (std::size_t j = i + 1; j < bin.items.size(); ++j)
                subsets.push_back(Subset{sizeA + instance_.kinds[bin.items[j].first].size, a, bin.items[j].first});
        }
    }

    static bool shares(const Subset& x, const Subset& y) {
        return x.first == y.first || x.first == y.second || (x.second != noKind && x.second == y.second) ||
               (x.second != noKind && x.second == y.first);
    }

    // When no item of the pool fits anywhere, room is gathered in the
    // emptiest bin: items of it trade for smaller ones of a fuller bin, so
    // that the sum of the squared loads grows, until a pool item fits it.
    // moved_ tells whether there was such a trade; false when the steps ran out.
    bool gather() {
        moved_ = false;
        std::size_t x = 0;
        std::uint64_t ties = 0;
        for (std::size_t b = 0; b < bins_list_.size(); ++b) {
            if (bins_list_[b].load < bins_list_[x].load) {
                x = b;
                ties = 1;
            } else if (bins_list_[b].load == bins_list_[x].load && random_.below(++ties) == 0) {
                x = b;
            }
        }
        const Bin& from = bins_list_[x];
        subsetsOf(from, false, fromSubsets_);
        std::uint64_t bestValue = 0;
        std::size_t bestY = 0;
        Subset bestOut{}, bestIn{};
        ties = 0;
        for (std::size_t y = 0; y < bins_list_.size(); ++y) {
            if (y == x) continue;
            const Bin& to = bins_list_[y];
            const std::uint64_t room = capacity_ - to.load;
            if (!takeStep()) return false;
            subsetsOf(to, true, toSubsets_);
            if (steps_ < fromSubsets_.size() * toSubsets_.size()) return false;
            steps_ -= fromSubsets_.size() * toSubsets_.size();
            for (const Subset& out : fromSubsets_) {
                if (isTabu(y, out.first) || (out.second != noKind && isTabu(y, out.second))) continue;
                for (const Subset& in : toSubsets_) {
                    if (in.size >= out.size || out.size - in.size > room) continue;
                    if (in.first != noKind && (shares(out, in) || isTabu(x, in.first) ||
                                               (in.second != noKind && isTabu(x, in.second))))
                        continue;
                    const std::uint64_t d = out.size - in.size;
                    // Half the growth of the sum of squares; the target is at least as full.
                    const std::uint64_t value = d * (to.load - from.load + d);
                    if (value < bestValue) continue;
                    if (value > bestValue) {
                        ties = 1;
                    } else if (random_.below(++ties) != 0) {
                        continue;
                    }
                    bestValue = value;
                    bestY = y;
                    bestOut = out;
                    bestIn = in;
                }
            }
        }
        if (bestValue == 0) return true;
        moveItem(x, bestY, bestOut.first);
        if (bestOut.second != noKind) moveItem(x, bestY, bestOut.second);
        if (bestIn.first != noKind) moveItem(bestY, x, bestIn.first);
        if (bestIn.second != noKind) moveItem(bestY, x, bestIn.second);
        moved_ = true;
        return true;
    }

    void moveItem(std::size_t from, std::size_t to, std::uint32_t kind) {
        const std::uint64_t size = instance_.kinds[kind].size;
        removeItem(bins_list_[from].items, kind);
        bins_list_[from].load -= size;
        addItems(bins_list_[to].items, kind, 1);
        bins_list_[to].load += size;
        tabu_[from * instance_.kinds.size() + kind] = iteration_ + tenureBase + random_.below(tenureSpread + 1);
    }

    // With no trade at all, an item of a bin chosen at random goes to the pool.
    bool kick() {
        std::size_t b = static_cast<std::size_t>(random_.below(bins_list_.size()));
        for (std::size_t tries = 0; bins_list_[b].items.empty() && tries < bins_list_.size(); ++tries)
            b = (b + 1) % bins_list_.size();
        Bin& bin = bins_list_[b];
        if (bin.items.empty()) return false;
        const std::uint32_t kind = bin.items[static_cast<std::size_t>(random_.below(bin.items.size()))].first;
        takeOut(b, kind);
        return true;
    }

    void takeOut(std::size_t b, std::uint32_t kind) {
        Bin& bin = bins_list_[b];
        const std::uint64_t size = instance_.kinds[kind].size;
        removeItem(bin.items, kind);
        bin.load -= size;
        ++pool_[kind];
        ++poolItems_;
        poolSize_ += size;
        tabu_[b * instance_.kinds.size() + kind] = iteration_ + tenureBase + random_.below(tenureSpread + 1);
        gtabu_[kind] = tabu_[b * instance_.kinds.size() + kind];
    }

    void putIn(std::size_t b, std::uint32_t kind) {
        Bin& bin = bins_list_[b];
        const std::uint64_t size = instance_.kinds[kind].size;
        addItems(bin.items, kind, 1);
        bin.load += size;
        --pool_[kind];
        --poolItems_;
        poolSize_ -= size;
    }

    void apply(const Trade& trade) {
        for (const std::uint32_t kind : trade.out)
            if (kind != noKind) takeOut(trade.bin, kind);
        putIn(trade.bin, trade.offer.first);
        if (trade.offer.second != noKind) putIn(trade.bin, trade.offer.second);
        bestPool_ = std::min(bestPool_, poolSize_);
    }

    const PackingInstance& instance_;
    const std::uint64_t capacity_;
    const std::uint64_t bins_;
    std::uint64_t steps_;
    Random random_;
    std::uint64_t total_ = 0;
    std::uint64_t reserve_ = 0;  // the bins left for the pool
    std::vector<Bin> bins_list_;
    std::vector<std::uint32_t> pool_;  // the pool's items by kind
    std::uint64_t poolSize_ = 0;
    std::uint64_t poolItems_ = 0;
    std::uint64_t bestPool_ = 0;  // the smallest pool size so far
    std::vector<std::uint64_t> tabu_;
    std::vector<std::uint64_t> gtabu_ = std::vector<std::uint64_t>(instance_.kinds.size(), 0);  // (bin, kind): the trade until which the kind may not go into the bin
    std::uint64_t iteration_ = 0;
    std::vector<std::uint32_t> take_;  // the split of the pool: the first reserved bin's items
    std::vector<std::uint32_t> kindsLeft_;
    std::vector<std::uint64_t> suffix_;
    std::vector<Offer> offers_;
    Trade best_{};
    bool found_ = false;
    bool moved_ = false;
    std::vector<Subset> fromSubsets_, toSubsets_;
    std::uint64_t ties_ = 0;
};

}  // namespace

bool pack_into_bins(const PackingInstance& instance, std::uint64_t bins, std::uint64_t steps,
                    std::vector<PackedBin>& packing) {
    FixedBinsSearch search(instance, bins, steps);
    return search.run(packing);
}

}  // namespace cut
