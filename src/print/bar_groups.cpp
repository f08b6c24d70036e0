// The cut list's entries: runs of equal bars, and the pieces of a bar read
// back from the report against the document.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <set>
#include <utility>

#include "cut_answer.hpp"
#include "page_plan.hpp"

namespace kelmocut::print {

std::vector<BarGroup> groupBars(const CutReport& report) {
    std::vector<BarGroup> groups;
    for (std::size_t bar = 0; bar < report.barRows.size(); ++bar) {
        const std::vector<std::string>& row = report.barRows[bar];
        const std::string parts = row.size() > 1 ? row[1] : std::string();
        const std::string used = row.size() > 2 ? row[2] : std::string();
        const std::string offcut = row.size() > 3 ? row[3] : std::string();
        // The parts cell names every row's count, so equal cells are equal
        // bars, cut alike; only neighbours are joined, so that an entry's
        // numbers are the cut list's own.
        if (!groups.empty() && groups.back().parts == parts && groups.back().used == used) {
            groups.back().last = bar + 1;
            continue;
        }
        groups.push_back(BarGroup{bar + 1, bar + 1, parts, used, offcut});
    }
    return groups;
}

namespace {

struct RowFacts {
    std::string_view name;
    std::uint64_t length = 0;
    std::uint64_t quantity = 0;
};

std::optional<std::uint64_t> numberOf(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Matches the rest of a parts cell, from at, against the rows from row on.
// Entries name rows in the rows' order, each at most once; a name may itself
// hold " × " or " + ", and two rows may share a name, so every way to read
// the cell is tried until one gives the used length. Failed (position, row)
// pairs are remembered, which keeps the search linear in practice.
class CellMatcher {
public:
    CellMatcher(const std::vector<RowFacts>& rows, std::string_view cell, std::uint64_t kerf, std::uint64_t used)
        : rows_(rows), cell_(cell), kerf_(kerf), used_(used) {}

    bool match(std::size_t at, std::size_t row) {
        if (at == cell_.size()) return !taken_.empty() && lengthOfTaken() == used_;
        if (failed_.contains({at, row})) return false;
        for (std::size_t candidate = row; candidate < rows_.size(); ++candidate) {
            const std::string_view rest = cell_.substr(at);
            const std::string_view name = rows_[candidate].name;
            if (!rest.starts_with(name) || !rest.substr(name.size()).starts_with(cut::reportTimes)) continue;
            const std::size_t countAt = at + name.size() + cut::reportTimes.size();
            std::size_t countEnd = countAt;
            while (countEnd < cell_.size() && cell_[countEnd] >= '0' && cell_[countEnd] <= '9') ++countEnd;
            const std::optional<std::uint64_t> count = numberOf(cell_.substr(countAt, countEnd - countAt));
            if (!count || *count == 0 || *count > rows_[candidate].quantity) continue;
            std::size_t next = countEnd;
            if (next != cell_.size()) {
                if (!cell_.substr(next).starts_with(cut::reportPlus)) continue;
                next += cut::reportPlus.size();
                if (next == cell_.size()) continue;
            }
            taken_.emplace_back(candidate, *count);
            if (match(next, candidate + 1)) return true;
            taken_.pop_back();
        }
        failed_.insert({at, row});
        return false;
    }

    const std::vector<std::pair<std::size_t, std::uint64_t>>& taken() const { return taken_; }

private:
    std::uint64_t lengthOfTaken() const {
        std::uint64_t pieces = 0, length = 0;
        for (const auto& [row, count] : taken_) {
            pieces += count;
            length += rows_[row].length * count;
        }
        return length + kerf_ * (pieces - 1);
    }

    const std::vector<RowFacts>& rows_;
    std::string_view cell_;
    std::uint64_t kerf_;
    std::uint64_t used_;
    std::vector<std::pair<std::size_t, std::uint64_t>> taken_;
    std::set<std::pair<std::size_t, std::size_t>> failed_;
};

}  // namespace

std::vector<DrawnPiece> barPieces(const CutDocument& document, std::string_view partsCell, std::uint64_t usedLength) {
    const std::optional<std::uint64_t> kerf = numberOf(document.kerfText);
    if (!kerf) return {};
    std::vector<RowFacts> rows;
    for (const PieceRow& row : document.rows) {
        if (row.cells.size() < 3) return {};
        const std::optional<std::uint64_t> length = numberOf(row.cells[1]);
        const std::optional<std::uint64_t> quantity = numberOf(row.cells[2]);
        if (!length || !quantity) return {};
        rows.push_back(RowFacts{row.cells[0], *length, *quantity});
    }
    CellMatcher matcher(rows, partsCell, *kerf, usedLength);
    if (!matcher.match(0, 0)) return {};
    std::vector<DrawnPiece> pieces;
    for (const auto& [row, count] : matcher.taken()) {
        pieces.insert(pieces.end(), count, DrawnPiece{row, rows[row].length});
    }
    // Longer pieces first, as first fit places them; equal ones keep the
    // rows' order.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const DrawnPiece& a, const DrawnPiece& b) { return a.length > b.length; });
    return pieces;
}

}  // namespace kelmocut::print
