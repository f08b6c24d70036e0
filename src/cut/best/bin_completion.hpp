// What the bin-completion searches share (Korf 2002): every node takes the
// largest item left and fills its bin with one of the completions the
// search lists for it, one whole bin per node, and goes one bin deeper.
//
// A search derives from BinCompletion<Search>, lists a node's completions
// with record() and tries them in its order with descend(), which calls the
// search's node() for the bin below. The counts, the path of bins and the
// completions of every node on the path are kept here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "packing_instance.hpp"

namespace cut {

enum class CompletionOutcome {
    packed,      // every item is in the bins asked for
    impossible,  // proven: the bins asked for cannot hold the items (from here)
    outOfSteps,  // the steps ran out first
};

template <class Search>
class BinCompletion {
protected:
    // A completion: its (kind, count) pairs in completionItems_ from begin to
    // end, and the room it leaves.
    struct Completion {
        std::size_t begin, end;
        std::uint64_t room;
    };

    explicit BinCompletion(const PackingInstance& instance) : instance_(instance), counts_(counts_of(instance)) {
        total_ = total_size(instance);
        itemsLeft_ = items_of(instance);
    }

    // Starts a run into `bins` bins; false when they cannot hold the items' total.
    bool start(std::uint64_t bins) {
        if (bins * instance_.capacity < total_) return false;
        bins_ = bins;
        wasteLeft_ = bins * instance_.capacity - total_;
        path_.clear();
        return true;
    }

    // Whether every item is packed; the path is then the packing.
    bool packedAll() {
        if (itemsLeft_ != 0) return false;
        packed_ = path_;
        return true;
    }

    // The node's bin: the largest kind with an item left, one item of it
    // taken off the counts.
    std::uint32_t takeLargest() {
        std::uint32_t largest = 0;
        while (counts_[largest] == 0) ++largest;
        --counts_[largest];
        --itemsLeft_;
        return largest;
    }

    // The node's completions and their items dropped from the marks on, and
    // its largest item put back.
    void endNode(std::uint32_t largest, std::size_t itemsMark, std::size_t completionsMark) {
        completions_.resize(completionsMark);
        completionItems_.resize(itemsMark);
        ++counts_[largest];
        ++itemsLeft_;
    }

    // Lists the pairs chosen so far as a completion that leaves `room`.
    void record(std::uint64_t room) {
        const std::size_t begin = completionItems_.size();
        completionItems_.insert(completionItems_.end(), chosen_.begin(), chosen_.end());
        completions_.push_back(Completion{begin, completionItems_.size(), room});
    }

    // Tries the completions from `from` to the end in their order, each
    // with the bins below it searched by the search's node(): the first
    // outcome that is not impossible, or impossible when every one is.
    CompletionOutcome descend(std::uint32_t largest, std::size_t from) {
        const std::size_t end = completions_.size();
        for (std::size_t c = from; c < end; ++c) {
            const Completion completion = completions_[c];
            path_.push_back(takeCompletion(largest, completion));
            wasteLeft_ -= completion.room;
            const CompletionOutcome below = static_cast<Search&>(*this).node();
            path_.pop_back();
            wasteLeft_ += completion.room;
            putBackCompletion(completion);
            if (below != CompletionOutcome::impossible) return below;
        }
        return CompletionOutcome::impossible;
    }

    const PackingInstance& instance_;
    std::vector<std::uint32_t> counts_;  // the items left, by kind
    std::uint64_t total_ = 0;
    std::uint64_t itemsLeft_ = 0;
    std::uint64_t bins_ = 0;
    std::uint64_t wasteLeft_ = 0;  // the room the bins not yet filled may still leave empty
    std::vector<PackedBin> path_;
    std::vector<PackedBin> packed_;  // the path of the last node that packed every item
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chosen_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> completionItems_;
    std::vector<Completion> completions_;

private:
    // The bin of one item of the largest kind left (already off the counts)
    // and the completion's items, which come off the counts.
    PackedBin takeCompletion(std::uint32_t largest, const Completion& completion) {
        PackedBin bin;
        bin.emplace_back(largest, 1);
        for (std::size_t k = completion.begin; k < completion.end; ++k) {
            const auto [kind, count] = completionItems_[k];
            counts_[kind] -= count;
            itemsLeft_ -= count;
            if (kind == largest) {
                bin.front().second += count;
            } else {
                bin.emplace_back(kind, count);
            }
        }
        return bin;
    }

    void putBackCompletion(const Completion& completion) {
        for (std::size_t k = completion.begin; k < completion.end; ++k) {
            counts_[completionItems_[k].first] += completionItems_[k].second;
            itemsLeft_ += completionItems_[k].second;
        }
    }
};

}  // namespace cut
