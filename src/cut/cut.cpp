// The cutting engine: entry point, plan parser, first-fit-decreasing packing
// and report writer. Pure computation; every allocation is released before
// cut_calculate returns.
#include "cut.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_set>

#include "cut_engine.hpp"

static_assert(sizeof(std::size_t) >= sizeof(std::uint64_t), "the engine takes 64-bit lengths as memory sizes");

namespace cut {

namespace {

// ---- UTF-8 -----------------------------------------------------------------

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point whose encoding starts at text[at]; the text is well-formed.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    const auto next = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]) & 0x3Fu; };
    if (b0 < 0xE0) {
        length = 2;
        return (char32_t{b0 & 0x1Fu} << 6) | next(1);
    }
    if (b0 < 0xF0) {
        length = 3;
        return (char32_t{b0 & 0x0Fu} << 12) | (char32_t{next(1)} << 6) | next(2);
    }
    length = 4;
    return (char32_t{b0 & 0x07u} << 18) | (char32_t{next(1)} << 12) | (char32_t{next(2)} << 6) | next(3);
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Strips White_Space characters from both ends of well-formed UTF-8.
std::string_view trimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 0;
        if (!isWhiteSpace(decodeAt(text, begin, length))) break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && isContinuation(static_cast<unsigned char>(text[start]))) --start;
        std::size_t length = 0;
        if (!isWhiteSpace(decodeAt(text, start, length))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

// A trimmed name is acceptable when it is not empty, has at most maxNameUnits
// UTF-16 code units and no control character (U+0000..U+001F, U+007F..U+009F).
bool isAcceptableName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t units = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (byte == 0xC2 && i + 1 < name.size()) {
            const auto second = static_cast<unsigned char>(name[i + 1]);
            if (second >= 0x80 && second <= 0x9F) return false;  // U+0080..U+009F
        }
        if (!isContinuation(byte)) units += byte >= 0xF0 ? 2 : 1;
    }
    return units <= maxNameUnits;
}

// ---- lines and fields ----------------------------------------------------------

// Yields the lines of a document: split at LF, one CR before an LF removed,
// a last line without LF only when it is not empty (its CR stays).
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool next(std::string_view& line) {
        if (position_ >= text_.size()) return false;
        const char* start = text_.data() + position_;
        const std::size_t rest = text_.size() - position_;
        const void* found = std::memchr(start, '\n', rest);
        if (found == nullptr) {
            line = std::string_view(start, rest);
            position_ = text_.size();
            return true;
        }
        std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
        position_ += length + 1;
        if (length > 0 && start[length - 1] == '\r') --length;
        line = std::string_view(start, length);
        return true;
    }

    // The next line that is not empty.
    bool nextNonEmpty(std::string_view& line) {
        while (next(line)) {
            if (!line.empty()) return true;
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Splits a piece row into exactly three TAB-separated fields.
bool splitThreeFields(std::string_view line, std::string_view fields[3]) {
    const std::size_t first = line.find('\t');
    if (first == std::string_view::npos) return false;
    const std::size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos) return false;
    if (line.find('\t', second + 1) != std::string_view::npos) return false;
    fields[0] = line.substr(0, first);
    fields[1] = line.substr(first + 1, second - first - 1);
    fields[2] = line.substr(second + 1);
    return true;
}

// ---- packing ---------------------------------------------------------------------

// A max tree over the bars' remaining room, leaves in opening order. Leaves
// not yet opened hold room 0, which no piece (length >= 1) ever fits, so the
// leftmost leaf with enough room is always the first open bar that fits.
// The tree grows by doubling as bars open, so that its height follows the
// number of bars, not the number of pieces. Rooms fit 32 bits (see cut_limits.hpp).
class RoomTree {
public:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    std::size_t firstWithRoom(std::uint64_t need) const {
        if (bars_ == 0 || room_[1] < need) return none;
        std::size_t node = 1;
        while (node < leaves_) {
            node *= 2;
            if (room_[node] < need) ++node;
        }
        return node - leaves_;
    }

    // Opens the next bar with the given room; returns its index.
    std::size_t open(std::uint64_t room) {
        if (bars_ == leaves_) grow();
        setRoom(bars_, room);
        return bars_++;
    }

    void setRoom(std::size_t bar, std::uint64_t room) {
        std::size_t node = bar + leaves_;
        room_[node] = static_cast<std::uint32_t>(room);
        // Climb only while the maximum changes: above that node nothing does.
        for (node /= 2; node >= 1; node /= 2) {
            const std::uint32_t larger = std::max(room_[2 * node], room_[2 * node + 1]);
            if (room_[node] == larger) break;
            room_[node] = larger;
        }
    }

private:
    void grow() {
        const std::size_t leaves = leaves_ * 2;
        std::vector<std::uint32_t> room(2 * leaves, 0);
        std::copy(room_.begin() + static_cast<std::ptrdiff_t>(leaves_), room_.end(),
                  room.begin() + static_cast<std::ptrdiff_t>(leaves));
        for (std::size_t node = leaves - 1; node >= 1; --node)
            room[node] = std::max(room[2 * node], room[2 * node + 1]);
        leaves_ = leaves;
        room_ = std::move(room);
    }

    std::size_t leaves_ = 1;
    std::size_t bars_ = 0;
    std::vector<std::uint32_t> room_ = std::vector<std::uint32_t>(2, 0);
};

// Sorts the rows a bar touched. Most bars touch one or two, which need no
// call into std::sort.
void sortFewRows(std::vector<std::size_t>& rows) {
    if (rows.size() == 2) {
        if (rows[1] < rows[0]) std::swap(rows[0], rows[1]);
    } else if (rows.size() > 2) {
        std::sort(rows.begin(), rows.end());
    }
}

// The whole result text for a document; the engine's pipeline.
std::string calculateResult(std::string_view text) {
    const Checked<PlanInput> plan = read_document(text);
    if (!plan.ok()) return error_result(plan.error);
    const BarList bars = pack_first_fit_decreasing(plan.value.pieces, plan.value.stockLength, plan.value.kerfWidth);
    return format_report(plan.value, bars);
}

}  // namespace

std::string error_result(std::string_view key) {
    std::string result;
    result.reserve(key.size() + 1);
    result += errorMark;
    result += key;
    return result;
}

Checked<PlanInput> read_document(std::string_view text) {
    if (!is_well_formed_utf8(text)) return {{}, keyInvalid};
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    while (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    return parse_plan_text(text);
}

std::uint64_t hand_over(const std::string& result, std::uint8_t* outBuffer, std::uint64_t outCapacity) {
    if (result.size() > outCapacity) return 0;
    std::memcpy(outBuffer, result.data(), result.size());
    return result.size();
}

bool is_well_formed_utf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII are the common case: skip them eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (word & 0x8080808080808080ull) break;
            p += 8;
        }
        if (p >= end) break;
        const unsigned char b0 = *p;
        if (b0 < 0x80) {
            ++p;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) low = 0xA0;   // no overlong forms
            if (b0 == 0xED) high = 0x9F;  // no surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) low = 0x90;   // no overlong forms
            if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;  // continuation byte, C0, C1, F5..FF
        }
        if (static_cast<std::size_t>(end - p) < length) return false;
        if (p[1] < low || p[1] > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(p[k])) return false;
        }
        p += length;
    }
    return true;
}

Checked<std::uint64_t> parse_bounded_integer(std::string_view field, std::uint64_t lowest, std::uint64_t highest,
                                             std::string_view key) {
    if (field.empty()) return {0, key};
    std::uint64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return {0, key};
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return {0, key};
        value = value * 10 + digit;
    }
    if (value < lowest || value > highest) return {0, key};
    return {value, {}};
}

Checked<PlanInput> parse_plan_text(std::string_view text) {
    Checked<PlanInput> result;
    PlanInput& plan = result.value;
    LineReader lines(text);

    std::string_view header;
    if (!lines.nextNonEmpty(header)) return {{}, keyInvalid};
    const std::size_t tab = header.find('\t');
    if (tab == std::string_view::npos) return {{}, keyInvalid};
    const auto stock =
        parse_bounded_integer(header.substr(0, tab), stockLengths.lowest, stockLengths.highest, keyStockSize);
    if (!stock.ok()) return {{}, stock.error};
    const auto kerf = parse_bounded_integer(header.substr(tab + 1), kerfWidths.lowest, kerfWidths.highest, keyKerf);
    if (!kerf.ok()) return {{}, kerf.error};
    plan.stockLength = stock.value;
    plan.kerfWidth = kerf.value;

    std::unordered_set<std::string_view> seenNames;
    seenNames.reserve(maxPieceRows);
    std::uint64_t pieceTotal = 0;
    std::string_view line;
    while (lines.nextNonEmpty(line)) {
        std::string_view fields[3];
        if (!splitThreeFields(line, fields)) return {{}, keyInvalid};
        if (plan.partNames.size() >= maxPieceRows) return {{}, keyInvalid};

        const std::string_view name = trimWhiteSpace(fields[0]);
        if (!isAcceptableName(name)) return {{}, keyName};
        if (!seenNames.insert(name).second) return {{}, keyRepeat};

        const auto length = parse_bounded_integer(fields[1], pieceLengths.lowest, pieceLengths.highest, keyInvalid);
        if (!length.ok()) return {{}, length.error};
        if (length.value > plan.stockLength) return {{}, keyPiece};
        const auto quantity = parse_bounded_integer(fields[2], quantities.lowest, quantities.highest, keyPieceCount);
        if (!quantity.ok()) return {{}, quantity.error};
        if (pieceTotal + quantity.value > maxPieces) return {{}, keyPieceCount};

        pieceTotal += quantity.value;
        const std::size_t partIndex = plan.partNames.size();
        plan.partNames.push_back(name);
        plan.pieces.insert(plan.pieces.end(), quantity.value, Piece{partIndex, length.value});
    }
    if (plan.partNames.empty()) return {{}, keyInvalid};
    return result;
}

BarList pack_first_fit_decreasing(const std::vector<Piece>& pieces, std::uint64_t stockLength,
                                  std::uint64_t kerfWidth) {
    // The copies of a row are consecutive and identical, so a stable sort of
    // the runs of equal pieces gives the same order as a stable sort of the
    // pieces themselves, at the cost of at most one entry per row.
    struct Run {
        std::size_t partIndex;
        std::uint64_t pieceLength;
        std::size_t count;
    };
    std::vector<Run> runs;
    for (const Piece& piece : pieces) {
        if (!runs.empty() && runs.back().partIndex == piece.partIndex && runs.back().pieceLength == piece.pieceLength) {
            ++runs.back().count;
        } else {
            runs.push_back(Run{piece.partIndex, piece.pieceLength, 1});
        }
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run& a, const Run& b) { return a.pieceLength > b.pieceLength; });

    // Place every piece, remembering its bar; the bars' lists are laid out
    // afterwards in one array, each bar's pieces in placement order.
    struct Placement {
        std::size_t bar;
        std::size_t partIndex;
    };
    struct OpenBar {
        std::uint64_t used;
        std::size_t pieces;
    };
    std::vector<Placement> placements;
    placements.reserve(pieces.size());
    std::vector<OpenBar> open;
    open.reserve(pieces.size());
    RoomTree tree;
    for (const Run& run : runs) {
        for (std::size_t k = 0; k < run.count; ++k) {
            std::size_t bar = tree.firstWithRoom(kerfWidth + run.pieceLength);
            if (bar == RoomTree::none) {
                bar = tree.open(stockLength - run.pieceLength);
                open.push_back(OpenBar{run.pieceLength, 1});
            } else {
                open[bar].used += kerfWidth + run.pieceLength;
                ++open[bar].pieces;
                tree.setRoom(bar, stockLength - open[bar].used);
            }
            placements.push_back(Placement{bar, run.partIndex});
        }
    }

    BarList list;
    list.partIndexStorage_.resize(placements.size());
    list.bars_.resize(open.size());
    std::vector<std::size_t> next(open.size());  // where each bar's next piece goes
    std::size_t offset = 0;
    for (std::size_t bar = 0; bar < open.size(); ++bar) {
        next[bar] = offset;
        list.bars_[bar] = StockBar{{list.partIndexStorage_.data() + offset, open[bar].pieces}, open[bar].used};
        offset += open[bar].pieces;
    }
    for (const Placement& placement : placements) list.partIndexStorage_[next[placement.bar]++] = placement.partIndex;
    return list;
}

BarList bar_list_of(const std::vector<std::vector<std::size_t>>& bars, const PlanInput& plan) {
    std::vector<std::uint64_t> rowLength(plan.partNames.size(), 0);
    for (const Piece& piece : plan.pieces) rowLength[piece.partIndex] = piece.pieceLength;
    std::size_t total = 0;
    for (const auto& bar : bars) total += bar.size();

    BarList list;
    list.partIndexStorage_.reserve(total);
    list.bars_.reserve(bars.size());
    for (const auto& bar : bars) {
        std::uint64_t used = 0;
        for (const std::size_t index : bar) used += rowLength[index];
        used += (bar.size() - 1) * plan.kerfWidth;
        list.bars_.push_back(
            StockBar{{list.partIndexStorage_.data() + list.partIndexStorage_.size(), bar.size()}, used});
        list.partIndexStorage_.insert(list.partIndexStorage_.end(), bar.begin(), bar.end());
    }
    return list;
}

std::size_t report_bound(const PlanInput& plan, const BarList& bars) {
    std::size_t bound = reportTotalsLineBytes + bars.size() * reportBarLineBytes;
    for (const Piece& piece : plan.pieces) bound += reportEntryBytes(plan.partNames[piece.partIndex].size());
    return bound;
}

void report_overrun() {
    std::fputs("cut: the report writer passed the bound of its buffer\n", stderr);
    std::abort();
}

std::string format_report(const PlanInput& plan, const BarList& bars) {
    // The text goes into a buffer of exactly the bound, which the writer
    // never passes.
    const std::size_t bound = report_bound(plan, bars);
    const auto buffer = std::make_unique_for_overwrite<char[]>(bound);
    ReportWriter out(buffer.get(), bound);

    // One counter per piece row, reset after each bar through the list of the
    // rows it touched, so a bar costs its own pieces, not the number of rows.
    std::vector<std::uint32_t> counts(plan.partNames.size(), 0);
    std::vector<std::size_t> touched;
    std::uint64_t barNumber = 0;
    std::uint64_t totalOffcut = 0;
    for (const StockBar& bar : bars) {
        ++barNumber;
        touched.clear();
        for (const std::size_t index : bar.partIndexes) {
            if (counts[index]++ == 0) touched.push_back(index);
        }
        sortFewRows(touched);

        out.number(barNumber);
        out.put(reportFieldSeparator);
        for (std::size_t k = 0; k < touched.size(); ++k) {
            if (k > 0) out.put(reportPlus);
            out.put(plan.partNames[touched[k]]);
            out.put(reportTimes);
            out.number(counts[touched[k]]);
            counts[touched[k]] = 0;
        }
        const std::uint64_t offcut = plan.stockLength - bar.usedLength;
        totalOffcut += offcut;
        out.put(reportFieldSeparator);
        out.number(bar.usedLength);
        out.put(reportFieldSeparator);
        out.number(offcut);
        out.put(reportLineEnd);
    }
    const std::uint64_t pieceCount = plan.pieces.size();
    out.put(reportTotalsCaption);
    out.put(reportFieldSeparator);
    out.number(barNumber);
    out.put(reportFieldSeparator);
    out.number(pieceCount);
    out.put(reportFieldSeparator);
    out.number((pieceCount - barNumber) * plan.kerfWidth);
    out.put(reportFieldSeparator);
    out.number(totalOffcut);
    out.put(reportLineEnd);
    return std::string(buffer.get(), out.end());
}

}  // namespace cut

extern "C" uint64_t cut_calculate(const uint8_t* docText, uint64_t docLength, uint8_t* outBuffer,
                                  uint64_t outCapacity) {
    // Both pointers are checked before either length is looked at.
    if (docText == nullptr || outBuffer == nullptr) return 0;
    try {
        const std::string result = cut::calculateResult(
            std::string_view(reinterpret_cast<const char*>(docText), static_cast<std::size_t>(docLength)));
        return cut::hand_over(result, outBuffer, outCapacity);
    } catch (...) {
        // Only allocation can throw here; running out of memory ends the
        // process rather than letting an exception cross the C boundary.
        std::abort();
    }
}
