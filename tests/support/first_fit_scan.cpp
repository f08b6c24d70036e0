/*
 * Packs the pieces longest first, each into the earliest opened bar that still has room, otherwise
 * into a new one.
 */
#include "first_fit_scan.hpp"

#include <algorithm>

namespace kelmocut::test_support {

std::vector<ScanBar> pack_first_fit_scan(const std::vector<cut::Piece>& pieces, std::uint64_t stockLength,
                                         std::uint64_t kerfWidth) {
    std::vector<cut::Piece> order = pieces;
    // Stable, so pieces of equal length keep their input order in partIndexes.
    std::stable_sort(order.begin(), order.end(),
                     [](const cut::Piece& a, const cut::Piece& b) { return a.pieceLength > b.pieceLength; });
    std::vector<ScanBar> bars;
    for (const cut::Piece& piece : order) {
        bool placed = false;
        for (ScanBar& bar : bars) {
            // Each further piece costs one kerf: 2450 + 3 + 2450 uses 4903.
            if (bar.usedLength + kerfWidth + piece.pieceLength <= stockLength) {
                bar.usedLength += kerfWidth + piece.pieceLength;
                bar.partIndexes.push_back(piece.partIndex);
                placed = true;
                break;
            }
        }
        // The first piece adds no kerf; its length must already be within stockLength.
        if (!placed) bars.push_back(ScanBar{{piece.partIndex}, piece.pieceLength});
    }
    return bars;
}

}  // namespace kelmocut::test_support
