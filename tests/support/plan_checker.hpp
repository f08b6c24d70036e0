// Reads a report back against its document and checks it as a cutting plan,
// without the engine's code: every bar's list "name × count" joined by " + "
// names rows of the document, its pieces (lengths plus one kerf between
// adjacent pieces) fit the stock, its used length and offcut are what the
// pieces give, each row's pieces are all cut exactly once, and the totals
// line adds up. Documents must be valid, with names that hold neither " × "
// nor " + " and no surrounding white space.
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kelmocut::test_support {

struct CheckedPlan {
    std::string problem;  // empty when the report is a valid plan of the document
    std::uint64_t bars = 0;
    std::vector<std::uint64_t> longestPieces;  // per bar, in report order
};

namespace plan_checker_detail {

inline std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

inline bool toNumber(const std::string& field, std::uint64_t& value) {
    if (field.empty() || field.size() > 19) return false;
    value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

}  // namespace plan_checker_detail

inline CheckedPlan check_plan(const std::string& document, const std::string& report) {
    using namespace plan_checker_detail;
    CheckedPlan result;
    const auto fail = [&](const std::string& what) {
        result.problem = what;
        return result;
    };

    // The document: the header, then name, length and quantity per row.
    std::uint64_t stock = 0, kerf = 0, pieces = 0;
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> rows;  // name: length, quantity
    {
        std::vector<std::string> lines = split(document, "\n");
        bool header = true;
        for (std::string line : lines) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            const auto fields = split(line, "\t");
            if (header) {
                if (fields.size() != 2 || !toNumber(fields[0], stock) || !toNumber(fields[1], kerf))
                    return fail("document header");
                header = false;
                continue;
            }
            std::uint64_t length = 0, quantity = 0;
            if (fields.size() != 3 || !toNumber(fields[1], length) || !toNumber(fields[2], quantity))
                return fail("document row");
            rows[fields[0]] = {length, quantity};
            pieces += quantity;
        }
    }

    if (report.empty() || report.back() != '\n') return fail("report ends with a line feed");
    const auto lines = split(report.substr(0, report.size() - 1), "\n");
    if (lines.size() < 2) return fail("a bar and the totals");
    std::map<std::string, std::uint64_t> cut;
    std::uint64_t offcuts = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string where = "bar line " + std::to_string(i + 1) + ": ";
        const auto fields = split(lines[i], "\t");
        std::uint64_t number = 0, used = 0, offcut = 0;
        if (fields.size() != 4 || !toNumber(fields[0], number) || !toNumber(fields[2], used) ||
            !toNumber(fields[3], offcut))
            return fail(where + "four fields");
        if (number != i + 1) return fail(where + "numbered in order");
        std::uint64_t length = 0, count = 0, longest = 0;
        for (const std::string& entry : split(fields[1], " + ")) {
            const auto sides = split(entry, " \xC3\x97 ");
            std::uint64_t times = 0;
            if (sides.size() != 2 || !toNumber(sides[1], times) || times == 0) return fail(where + "entry " + entry);
            const auto row = rows.find(sides[0]);
            if (row == rows.end()) return fail(where + "unknown name " + sides[0]);
            length += row->second.first * times;
            count += times;
            cut[sides[0]] += times;
            longest = std::max(longest, row->second.first);
        }
        const std::uint64_t needed = length + (count - 1) * kerf;
        if (needed > stock) return fail(where + "pieces do not fit the stock");
        if (used != needed) return fail(where + "used length");
        if (offcut != stock - used) return fail(where + "offcut");
        offcuts += offcut;
        result.longestPieces.push_back(longest);
    }
    for (const auto& [name, row] : rows) {
        if (cut[name] != row.second) return fail("row " + name + " cut " + std::to_string(cut[name]) + " times");
    }
    result.bars = lines.size() - 1;

    const auto totals = split(lines.back(), "\t");
    std::uint64_t bars = 0, totalPieces = 0, kerfLoss = 0, totalOffcut = 0;
    if (totals.size() != 5 || totals[0] != "TOTAL" || !toNumber(totals[1], bars) || !toNumber(totals[2], totalPieces) ||
        !toNumber(totals[3], kerfLoss) || !toNumber(totals[4], totalOffcut))
        return fail("totals line");
    if (bars != result.bars) return fail("bars total");
    if (totalPieces != pieces) return fail("pieces total");
    if (kerfLoss != (pieces - bars) * kerf) return fail("kerf loss");
    if (totalOffcut != offcuts) return fail("offcut total");
    return result;
}

}  // namespace kelmocut::test_support
