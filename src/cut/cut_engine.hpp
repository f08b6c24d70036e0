// The stages behind cut_calculate and cut_best, for the engine's own tests and benchmarks.
// Nothing here is exported from the shared library.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cut_answer.hpp"
#include "cut_limits.hpp"

namespace cut {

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
    friend BarList bar_list_of(const std::vector<std::vector<std::size_t>>&, const PlanInput&);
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
Checked<std::uint64_t> parse_bounded_integer(std::string_view field, std::uint64_t lowest, std::uint64_t highest,
                                             std::string_view key);

// The document grammar. The text must be well-formed UTF-8 with its leading
// byte-order marks already removed.
Checked<PlanInput> parse_plan_text(std::string_view text);

// First fit decreasing: the bars in the order they were opened.
BarList pack_first_fit_decreasing(const std::vector<Piece>& pieces, std::uint64_t stockLength, std::uint64_t kerfWidth);

// The bars given as the partIndexes of their pieces, each bar's in the
// order it lists them and the bars in the order given; every bar's used
// length follows from the plan's lengths and kerf. Every list must be a
// cutting that fits the stock.
BarList bar_list_of(const std::vector<std::vector<std::size_t>>& bars, const PlanInput& plan);

// A document as the entry points read it: it must be well-formed UTF-8, its
// leading byte-order marks are removed, then the grammar applies.
Checked<PlanInput> read_document(std::string_view text);

// The error result of a key: the mark and the key.
std::string error_result(std::string_view key);

// Copies a whole result into the caller's buffer. Returns its size, or 0 when
// it does not fit in outCapacity bytes (then nothing is written).
std::uint64_t hand_over(const std::string& result, std::uint8_t* outBuffer, std::uint64_t outCapacity);

// The report text: one line per bar, then the totals line.
std::string format_report(const PlanInput& plan, const BarList& bars);

// The most bytes format_report can write for the plan and its bars, counted
// from the same pieces the writer writes (cut_answer.hpp): per bar its line
// without its list, per piece a whole entry, then the totals line.
std::size_t report_bound(const PlanInput& plan, const BarList& bars);

// Ends the process with a message on standard error: the report writer was
// about to pass the end of its buffer.
[[noreturn]] void report_overrun();

// Writes text into a buffer of a fixed capacity. Every write first checks
// that it fits and ends the process through report_overrun when it does
// not, in every build: writing past the buffer is never an option.
class ReportWriter {
public:
    ReportWriter(char* buffer, std::size_t capacity) : out_(buffer), end_(buffer + capacity) {}

    void put(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(end_ - out_)) [[unlikely]]
            report_overrun();
        out_ = std::copy(text.begin(), text.end(), out_);  // an empty view may hold no pointer
    }

    void put(char c) {
        if (out_ == end_) [[unlikely]]
            report_overrun();
        *out_++ = c;
    }

    // Needs the room of the longest number, as the bound counts it, however
    // few digits it then writes.
    void number(std::uint64_t value) {
        if (static_cast<std::size_t>(end_ - out_) < reportNumberBytes) [[unlikely]]
            report_overrun();
        out_ = std::to_chars(out_, out_ + reportNumberBytes, value).ptr;
    }

    // One past the last byte written.
    char* end() const { return out_; }

private:
    char* out_;
    char* end_;
};

// True when the bytes are well-formed UTF-8 (shortest forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence).
bool is_well_formed_utf8(std::string_view bytes);

}  // namespace cut
