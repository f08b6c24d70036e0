// The golden digests of the searches and bounds: FNV-1a (64 bits) over the
// answers one search or bound gives on a family of instances (the bins of
// its packings in order, its outcomes, its bounds), so that a test of a
// golden value fails as soon as one answer changes. Each number goes in as
// its eight bytes, least significant first: the same digest on every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "best/packing_instance.hpp"
#include "instance_families.hpp"

namespace kelmocut::test_support {

class AnswerDigest {
public:
    void add(std::uint64_t number) {
        for (int byte = 0; byte < 8; ++byte) value_ = (value_ ^ ((number >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
    }

    // The number of bins, then each bin as its number of (kind, count) pairs
    // and the pairs.
    void add(const std::vector<cut::PackedBin>& bins) {
        add(bins.size());
        for (const cut::PackedBin& bin : bins) {
            add(bin.size());
            for (const auto& [kind, count] : bin) {
                add(kind);
                add(count);
            }
        }
    }

    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// A case of a table of golden digests: a family of instances, drawn when
// the case runs rather than when the program starts (each case may run as a
// program of its own), and the digest of the answers on it.
struct DigestCase {
    const char* label;
    std::vector<InstanceWithOptimum> (*instances)();
    std::uint64_t digest;
};

inline void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.label; }

}  // namespace kelmocut::test_support
