// The entry points cut_best and cut_lower_bound: the document is read exactly
// as cut_calculate reads it, then planned as bin packing (packing.hpp).
#include "cut.h"

#include <cstdlib>
#include <string>

#include "cut_engine.hpp"
#include "packing.hpp"

namespace cut {

namespace {

std::string bestResult(std::string_view text) {
    const Checked<PlanInput> plan = read_document(text);
    if (!plan.ok()) return error_result(plan.error);
    const BarList bars = pack_first_fit_decreasing(plan.value.pieces, plan.value.stockLength, plan.value.kerfWidth);
    return format_report(plan.value, bars);
}

std::uint64_t lowerBound(std::string_view text) {
    const Checked<PlanInput> plan = read_document(text);
    if (!plan.ok()) return 0;
    return packing_lower_bound(packing_instance_of(plan.value));
}

std::string_view textOf(const uint8_t* docText, uint64_t docLength) {
    return std::string_view(reinterpret_cast<const char*>(docText), static_cast<std::size_t>(docLength));
}

}  // namespace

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
