// The invariants the phases of the search rely on, checked where they must
// hold in the builds that define KELMOCUT_CHECK_SEARCH (the sanitize and fuzz
// builds); elsewhere the checks compile to nothing. A check that fails ends
// the process with a message on standard error.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "packing_instance.hpp"

namespace cut {

// What is wrong with `bins` as a packing of exactly the instance's items into
// at most `most` bins, or nullptr when nothing is: every bin holds at least
// one item and no more than the capacity, its kinds are the instance's and
// increasing with counts of at least 1, and each kind's items are packed
// exactly as many times as the instance counts them.
inline const char* packing_fault(const PackingInstance& instance, const std::vector<PackedBin>& bins,
                                 std::uint64_t most) {
    if (bins.size() > most) return "more bins than allowed";
    std::vector<std::uint64_t> packed(instance.kinds.size(), 0);
    for (const PackedBin& bin : bins) {
        if (bin.empty()) return "an empty bin";
        std::uint64_t used = 0;
        for (std::size_t i = 0; i < bin.size(); ++i) {
            const auto [kind, count] = bin[i];
            if (kind >= instance.kinds.size()) return "a kind the instance does not have";
            if (i > 0 && kind <= bin[i - 1].first) return "kinds not increasing in a bin";
            if (count == 0) return "a kind with no item in a bin";
            if (count > instance.kinds[kind].count) return "more items of a kind in a bin than there are";
            used += instance.kinds[kind].size * count;
            if (used > instance.capacity) return "a bin over its capacity";
            packed[kind] += count;
        }
    }
    for (std::size_t kind = 0; kind < instance.kinds.size(); ++kind)
        if (packed[kind] != instance.kinds[kind].count) return "items packed not the instance's";
    return nullptr;
}

// Ends the process: an invariant does not hold.
[[noreturn]] inline void search_check_failed(std::string_view where, const char* what) {
    std::fprintf(stderr, "search check failed: %.*s: %s\n", static_cast<int>(where.size()), where.data(), what);
    std::abort();
}

}  // namespace cut

#if defined(KELMOCUT_CHECK_SEARCH)
#define KELMOCUT_SEARCH_CHECK(condition, where)                          \
    do {                                                                 \
        if (!(condition)) ::cut::search_check_failed(where, #condition); \
    } while (false)
#define KELMOCUT_SEARCH_CHECK_PACKING(instance, bins, most, where)                                                    \
    do {                                                                                                              \
        if (const char* fault = ::cut::packing_fault(instance, bins, most)) ::cut::search_check_failed(where, fault); \
    } while (false)
#else
// Nothing is evaluated; the operands are only named, so that what they use
// counts as used.
#define KELMOCUT_SEARCH_CHECK(condition, where) static_cast<void>(sizeof((condition) ? 1 : 0))
#define KELMOCUT_SEARCH_CHECK_PACKING(instance, bins, most, where) \
    static_cast<void>(sizeof(::cut::packing_fault(instance, bins, most)))
#endif
