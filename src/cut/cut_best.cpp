// The entry points cut_best and cut_lower_bound, and the statistics of their
// search (cut_search_stats.hpp): the document is read exactly
// as cut_calculate reads it, then planned as bin packing (best/).
#include "cut.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "cut_engine.hpp"
#include "cut_search_stats.hpp"
#include "best/best_packing.hpp"

namespace cut {

namespace {

// Bar a comes before bar b when its pieces, longest first, are the longer at
// the first place they differ, or when b's are the first pieces of a's.
bool comesFirst(const PackedBin& a, const PackedBin& b) {
    std::size_t i = 0, j = 0;
    std::uint32_t leftA = a.empty() ? 0 : a[0].second, leftB = b.empty() ? 0 : b[0].second;
    while (i < a.size() && j < b.size()) {
        if (a[i].first != b[j].first) return a[i].first < b[j].first;
        const std::uint32_t both = std::min(leftA, leftB);
        leftA -= both;
        leftB -= both;
        if (leftA == 0 && ++i < a.size()) leftA = a[i].second;
        if (leftB == 0 && ++j < b.size()) leftB = b[j].second;
    }
    return i < a.size() && j == b.size();
}

// The bars of a packing of the plan's instance: the bars longest first, and
// on each the pieces longest first; the copies of one length are handed out
// bar by bar from the rows of that length in document order, as first fit
// decreasing hands out its own.
BarList barsOf(const PlanInput& plan, const PackingInstance& instance, std::vector<PackedBin> bins) {
    std::stable_sort(bins.begin(), bins.end(), comesFirst);

    struct Copies {
        std::size_t partIndex;
        std::size_t left;
    };
    std::vector<std::vector<Copies>> rowsOfKind(instance.kinds.size());
    for (const Piece& piece : plan.pieces) {
        const std::uint64_t size = piece.pieceLength + plan.kerfWidth;
        const auto kind =
            static_cast<std::size_t>(std::lower_bound(instance.kinds.begin(), instance.kinds.end(), size,
                                                      [](const ItemKind& k, std::uint64_t s) { return k.size > s; }) -
                                     instance.kinds.begin());
        auto& rows = rowsOfKind[kind];
        if (!rows.empty() && rows.back().partIndex == piece.partIndex) {
            ++rows.back().left;
        } else {
            rows.push_back(Copies{piece.partIndex, 1});
        }
    }
    std::vector<std::size_t> nextRow(instance.kinds.size(), 0);

    std::vector<std::vector<std::size_t>> lists;
    lists.reserve(bins.size());
    for (const PackedBin& bin : bins) {
        std::vector<std::size_t> list;
        for (const auto& [kind, count] : bin) {
            for (std::uint32_t k = 0; k < count; ++k) {
                Copies& copies = rowsOfKind[kind][nextRow[kind]];
                list.push_back(copies.partIndex);
                if (--copies.left == 0) ++nextRow[kind];
            }
        }
        lists.push_back(std::move(list));
    }
    return bar_list_of(lists, plan);
}

// The search of the last instance asked for. A caller that wants the plan
// and its bound (the planner, a script) asks cut_best and then
// cut_lower_bound about one document, and the second answer is the first
// search's own; the search is deterministic, so this changes no answer.
BestPacking searchedPacking(const PackingInstance& instance) {
    static std::mutex guard;
    static PackingInstance lastInstance;
    static BestPacking lastPacking;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!lastInstance.kinds.empty() && instance == lastInstance) return lastPacking;
    }
    BestPacking packing = best_packing(instance, searchBudget);
    const std::lock_guard<std::mutex> lock(guard);
    lastInstance = instance;
    lastPacking = packing;
    return packing;
}

std::string bestResult(std::string_view text) {
    const Checked<PlanInput> plan = read_document(text);
    if (!plan.ok()) return error_result(plan.error);
    const BarList firstFit = pack_first_fit_decreasing(plan.value.pieces, plan.value.stockLength, plan.value.kerfWidth);
    const PackingInstance instance = packing_instance_of(plan.value);
    BestPacking best = searchedPacking(instance);
    // When nothing beats first fit decreasing, its own plan is the answer,
    // so the two reports are the same.
    if (best.bins.size() >= firstFit.size()) return format_report(plan.value, firstFit);
    return format_report(plan.value, barsOf(plan.value, instance, std::move(best.bins)));
}

std::uint64_t lowerBound(std::string_view text) {
    const Checked<PlanInput> plan = read_document(text);
    if (!plan.ok()) return 0;
    // The bound the search of cut_best ends with, so that a plan of cut_best
    // that meets it is known to be the best.
    return searchedPacking(packing_instance_of(plan.value)).lowerBound;
}

std::string_view textOf(const uint8_t* docText, uint64_t docLength) {
    return std::string_view(reinterpret_cast<const char*>(docText), static_cast<std::size_t>(docLength));
}

}  // namespace

std::optional<SearchStats> best_search_stats(std::string_view document) {
    const Checked<PlanInput> plan = read_document(document);
    if (!plan.ok()) return std::nullopt;
    return searchedPacking(packing_instance_of(plan.value)).stats;
}

}  // namespace cut

extern "C" uint64_t cut_best(const uint8_t* docText, uint64_t docLength, uint8_t* outBuffer, uint64_t outCapacity) {
    // Both pointers are checked before either length is looked at.
    if (docText == nullptr || outBuffer == nullptr) return 0;
    try {
        return cut::hand_over(cut::bestResult(cut::textOf(docText, docLength)), outBuffer, outCapacity);
    } catch (...) {
        // As in cut_calculate: only allocation can throw, and no exception
        // crosses the C boundary.
        std::abort();
    }
}

extern "C" uint64_t cut_lower_bound(const uint8_t* docText, uint64_t docLength) {
    if (docText == nullptr) return 0;
    try {
        return cut::lowerBound(cut::textOf(docText, docLength));
    } catch (...) {
        std::abort();
    }
}
