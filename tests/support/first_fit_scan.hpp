// The plain first-fit-decreasing scan: every open bar is tried in opening
// order for every piece. Quadratic, obviously right; the reference against
// which the engine's packing is checked and measured.
#pragma once

#include <vector>

#include "cut_engine.hpp"

namespace kelmocut::test_support {

struct ScanBar {
    std::vector<std::size_t> partIndexes;
    std::uint64_t usedLength = 0;
};

std::vector<ScanBar> pack_first_fit_scan(const std::vector<cut::Piece>& pieces, std::uint64_t stockLength,
                                         std::uint64_t kerfWidth);

}  // namespace kelmocut::test_support
