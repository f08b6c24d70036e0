// Feeds cut_calculate, cut_best and cut_lower_bound arbitrary bytes and an
// arbitrary capacity.
//
// Input layout: the first two bytes choose the capacity (little endian; from
// 0xF000 on, a buffer larger than any report), the rest is the document.
//
// Checked on every input: the result fits the capacity and is exactly the
// whole result or nothing; no byte beyond it is written; an error result is
// one of the seven; a report keeps its arithmetic identities. cut_best gives
// the same error bytes as cut_calculate, or a report with the same identities
// and no more bars than cut_calculate's, and never fewer than cut_lower_bound,
// which is 0 exactly for an invalid document.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cut.h"
#include "cut_answer.hpp"
#include "cut_limits.hpp"

namespace {

constexpr std::uint8_t guardByte = 0xA5;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    __builtin_trap();
}

void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A number as the report writes it: ASCII digits, no leading zero.
std::uint64_t number(std::string_view field) {
    check(!field.empty() && field.size() <= 19, "number length");
    check(field.size() == 1 || field[0] != '0', "leading zero");
    std::uint64_t value = 0;
    for (const char c : field) {
        check(c >= '0' && c <= '9', "digit");
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

constexpr std::string_view timesSign = " \xC3\x97 ";
constexpr std::string_view plusSign = " + ";

// True when the text ends with " × " and at least one digit.
bool endsWithCount(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[text.size() - 1 - digits] >= '0' && text[text.size() - 1 - digits] <= '9')
        ++digits;
    return digits > 0 && text.substr(0, text.size() - digits).ends_with(timesSign);
}

// Adds the counts of a part list "name × n + name × n ...". A real " + " is
// always preceded by " × n"; names holding neither " × " nor " + " cannot
// imitate that, though they may begin or end with "+" or "×".
bool addListedCounts(std::string_view list, std::uint64_t& total) {
    std::size_t entryStart = 0;
    for (std::size_t at = list.find(plusSign);; at = list.find(plusSign, at + 1)) {
        const bool last = at == std::string_view::npos;
        if (!last && !endsWithCount(list.substr(0, at))) continue;
        const std::string_view entry = list.substr(entryStart, last ? std::string_view::npos : at - entryStart);
        if (!endsWithCount(entry)) return false;
        total += number(entry.substr(entry.rfind(timesSign) + timesSign.size()));
        if (last) return true;
        entryStart = at + plusSign.size();
    }
}

// The document's stock and kerf, which an accepted document's header holds
// after its leading byte-order marks and empty lines.
void headerValues(std::string_view text, std::uint64_t& stock, std::uint64_t& kerf) {
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            const std::size_t tab = line.find('\t');
            check(tab != std::string_view::npos, "header tab");
            const auto digits = [](std::string_view f) {
                std::uint64_t v = 0;
                for (const char c : f) v = v * 10 + static_cast<std::uint64_t>(c - '0');
                return v;
            };
            std::string_view stockField = line.substr(0, tab);
            while (stockField.size() > 1 && stockField[0] == '0') stockField.remove_prefix(1);
            std::string_view kerfField = line.substr(tab + 1);
            while (kerfField.size() > 1 && kerfField[0] == '0') kerfField.remove_prefix(1);
            stock = digits(stockField);
            kerf = digits(kerfField);
            return;
        }
        check(end != std::string_view::npos, "header present");
        text.remove_prefix(end + 1);
    }
}

void checkReport(std::string_view report, std::string_view document) {
    check(report.back() == '\n', "final line feed");
    check(report.find('\r') == std::string_view::npos, "no CR");
    std::uint64_t stock = 0, kerf = 0;
    headerValues(document, stock, kerf);
    check(stock >= cut::stockLengths.lowest && stock <= cut::stockLengths.highest && kerf <= cut::kerfWidths.highest,
          "header in range");

    const auto lines = split(report.substr(0, report.size() - 1), '\n');
    check(lines.size() >= 2, "a bar and the totals");
    std::uint64_t offcutSum = 0, listedPieces = 0;
    // Part lists are only read back when no name can imitate their separators.
    const bool plainNames =
        document.find(timesSign) == std::string_view::npos && document.find(plusSign) == std::string_view::npos;
    bool listsSplittable = true;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto fields = split(lines[i], '\t');
        check(fields.size() == 4, "four bar fields");
        check(number(fields[0]) == i + 1, "bars numbered from 1");
        const std::uint64_t used = number(fields[2]), offcut = number(fields[3]);
        check(used + offcut == stock, "used + offcut = stock");
        check(used >= 1, "a bar holds a piece");
        offcutSum += offcut;
        if (plainNames && !addListedCounts(fields[1], listedPieces)) listsSplittable = false;
    }
    const auto totals = split(lines.back(), '\t');
    check(totals.size() == 5 && totals[0] == "TOTAL", "totals line");
    const std::uint64_t bars = number(totals[1]), pieces = number(totals[2]);
    check(bars == lines.size() - 1, "bars total");
    check(pieces >= bars && pieces <= cut::maxPieces, "pieces total");
    check(number(totals[3]) == (pieces - bars) * kerf, "kerf loss");
    check(number(totals[4]) == offcutSum, "total offcut");

    if (plainNames) {
        check(listsSplittable, "part lists split");
        check(listedPieces == pieces, "part list counts add up");
    }
}

// The bars of a report, from its totals line.
std::uint64_t barsOf(std::string_view report) {
    const std::size_t at = report.rfind("\nTOTAL\t");
    const std::size_t start = at == std::string_view::npos ? 6 : at + 7;
    const std::size_t end = report.find('\t', start);
    return number(report.substr(start, end - start));
}

// The pieces of a report, from its totals line (the field after the bars).
std::uint64_t piecesOf(std::string_view report) {
    const std::size_t at = report.rfind("\nTOTAL\t");
    const std::size_t start = report.find('\t', at == std::string_view::npos ? 6 : at + 7) + 1;
    const std::size_t end = report.find('\t', start);
    return number(report.substr(start, end - start));
}

// The best plan's search is bounded by steps, which natively take up to
// about a second on the largest documents but many times that under the
// sanitizers, three searches per input: those documents are left to the
// native tests and the benchmark, so that fuzzing stays fast.
constexpr std::uint64_t mostPiecesSearched = 60;

bool isErrorResult(std::string_view result) {
    return result.front() == cut::errorMark && cut::isErrorKey(result.substr(1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned selector = data[0] | (unsigned{data[1]} << 8);
    const std::uint64_t capacity = selector >= 0xF000 ? (1u << 20) : selector * 4u;
    // A copy of exactly the document's size, so that reading past it is
    // caught; new[] of nothing still gives a pointer that is not null.
    const std::size_t documentLength = size - 2;
    const std::unique_ptr<std::uint8_t[]> document(new std::uint8_t[documentLength]);
    std::memcpy(document.get(), data + 2, documentLength);
    const std::string_view text(reinterpret_cast<const char*>(document.get()), documentLength);

    // The whole result, with room to spare (allocated once).
    static std::vector<std::uint8_t> full(1u << 20);
    const std::uint64_t length = cut_calculate(document.get(), documentLength, full.data(), full.size());
    check(length >= 5, "a result always fits a 1 MiB buffer");
    const std::string_view result(reinterpret_cast<const char*>(full.data()), length);
    if (result[0] == '!') {
        check(isErrorResult(result), "one of the seven error results");
    } else {
        check(result[0] == '1', "a report starts with bar 1");
        checkReport(result, text);
    }

    // The same call with the chosen capacity, in a buffer of exactly that
    // size so that a write past it is caught: the whole result or nothing,
    // and the bytes after what was written keep their content.
    std::vector<std::uint8_t> limited(capacity, guardByte);
    const std::uint64_t written = cut_calculate(document.get(), documentLength, limited.data(), capacity);
    if (length <= capacity) {
        check(written == length && std::memcmp(limited.data(), full.data(), length) == 0, "whole result");
    } else {
        check(written == 0, "nothing when it does not fit");
    }
    const std::size_t checkedEnd = std::min<std::size_t>(capacity, written + 256);
    for (std::size_t i = written; i < checkedEnd; ++i) check(limited[i] == guardByte, "untouched beyond");

    // The best plan, in the same protocol.
    if (result[0] != '!' && piecesOf(result) > mostPiecesSearched) return 0;
    static std::vector<std::uint8_t> bestFull(1u << 20);
    const std::uint64_t bestLength = cut_best(document.get(), documentLength, bestFull.data(), bestFull.size());
    const std::string_view best(reinterpret_cast<const char*>(bestFull.data()), bestLength);
    const std::uint64_t bound = cut_lower_bound(document.get(), documentLength);
    if (result[0] == '!') {
        check(best == result, "cut_best gives cut_calculate's error bytes");
        check(bound == 0, "no bound for an invalid document");
    } else {
        check(bestLength >= 5 && best[0] == '1', "a best report starts with bar 1");
        checkReport(best, text);
        check(barsOf(best) <= barsOf(result), "no more bars than first fit");
        check(bound >= 1 && barsOf(best) >= bound, "bars at least the bound");
    }
    std::vector<std::uint8_t> bestLimited(capacity, guardByte);
    const std::uint64_t bestWritten = cut_best(document.get(), documentLength, bestLimited.data(), capacity);
    if (bestLength <= capacity) {
        check(bestWritten == bestLength && std::memcmp(bestLimited.data(), bestFull.data(), bestLength) == 0,
              "whole best result");
    } else {
        check(bestWritten == 0, "no best result when it does not fit");
    }
    const std::size_t bestCheckedEnd = std::min<std::size_t>(capacity, bestWritten + 256);
    for (std::size_t i = bestWritten; i < bestCheckedEnd; ++i)
        check(bestLimited[i] == guardByte, "untouched beyond best");
    return 0;
}
