// The stages behind cut_calculate, for the engine's own tests and benchmarks.
// Nothing here is exported from the shared library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cut_limits.hpp"

namespace cut {

// Error keys, as they follow the "!" of an error result.
inline constexpr std::string_view keyInvalid = "invalid";
inline constexpr std::string_view keyStockSize = "stockSize";
inline constexpr std::string_view keyKerf = "kerf";
inline constexpr std::string_view keyName = "name";
inline constexpr std::string_view keyRepeat = "repeat";
inline constexpr std::string_view keyPiece = "piece";
inline constexpr std::string_view keyPieceCount = "pieceCount";

struct Piece {
    std::size_t partIndex;
    std::uint64_t pieceLength;
};

// A validated plan. partNames are views into the document text, so a plan
// lives no longer than the text it was parsed from.
struct PlanInput {
    std::uint64_t stockLength = 0;
    std::uint64_t kerfWidth = 0;
    std::vector<std::string_view> partNames;
    std::vector<Piece> pieces;  // each row's copies consecutive, rows in document order
};

// Invariant: usedLength = sum of the pieces' lengths + kerf * (pieces - 1) <= stock.
struct StockBar {
    std::span<const std::size_t> partIndexes;  // in placement order, never empty; owned by a BarList
    std::uint64_t usedLength = 0;
};

// The bars in the order they were opened. Every bar's partIndexes view into
// one array owned by the list, so a list can be moved but not copied.
class BarList {
public:
    BarList() = default;
    BarList(BarList&&) = default;
    BarList& operator=(BarList&&) = default;
    BarList(const BarList&) = delete;
    BarList& operator=(const BarList&) = delete;

    std::size_t size() const { return bars_.size(); }
    bool empty() const { return bars_.empty(); }
    const StockBar& operator[](std::size_t bar) const { return bars_[bar]; }
    auto begin() const { return bars_.begin(); }
    auto end() const { return bars_.end(); }

private:
    friend BarList pack_first_fit_decreasing(const std::vector<Piece>&, std::uint64_t, std::uint64_t);
    std::vector<std::size_t> partIndexStorage_;
    std::vector<StockBar> bars_;
};

// A value or the key of the first broken rule; error is empty on success.
template <typename T>
struct Checked {
    T value{};
    std::string_view error;
    bool ok() const { return error.empty(); }
};

// One number field: ASCII digits only, read as unsigned 64-bit, within
// [lowest, highest]; anything else (empty, sign, space, overflow) gives key.
Checked<std::uint64_t> parse_bounded_integer(std::string_view field, std::uint64_t lowest,
                                             std::uint64_t highest, std::string_view key);

// The document grammar. The text must be well-formed UTF-8 with its leading
// byte-order marks already removed.
Checked<PlanInput> parse_plan_text(std::string_view text);

// First fit decreasing: the bars in the order they were opened.
BarList pack_first_fit_decreasing(const std::vector<Piece>& pieces, std::uint64_t stockLength,
                                  std::uint64_t kerfWidth);

// The report text: one line per bar, then the totals line.
std::string format_report(const PlanInput& plan, const BarList& bars);

// True when the bytes are well-formed UTF-8 (shortest forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence).
bool is_well_formed_utf8(std::string_view bytes);

}  // namespace cut
