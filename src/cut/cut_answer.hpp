// The shape of what cut_calculate answers, for the engine that writes it and
// the callers that read it: the seven error keys of an error result, the
// fixed pieces of the report text and the most bytes a report can take.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "cut_limits.hpp"

namespace cut {

// An error result is "!" followed by one of these keys, and nothing else.
inline constexpr char errorMark = '!';
inline constexpr std::string_view keyInvalid = "invalid";
inline constexpr std::string_view keyStockSize = "stockSize";
inline constexpr std::string_view keyKerf = "kerf";
inline constexpr std::string_view keyName = "name";
inline constexpr std::string_view keyRepeat = "repeat";
inline constexpr std::string_view keyPiece = "piece";
inline constexpr std::string_view keyPieceCount = "pieceCount";

inline constexpr std::array<std::string_view, 7> errorKeys{keyInvalid, keyStockSize, keyKerf,      keyName,
                                                           keyRepeat,  keyPiece,     keyPieceCount};

constexpr bool isErrorKey(std::string_view key) {
    for (const std::string_view known : errorKeys) {
        if (key == known) return true;
    }
    return false;
}

// A report is one line per bar, "number TAB list TAB used TAB offcut LF",
// where the list has "name × count" for each row on the bar, joined by " + ",
// then the line "TOTAL TAB bars TAB pieces TAB kerf loss TAB offcuts LF".
inline constexpr std::string_view reportTimes = " \xC3\x97 ";  // between a name and its count
inline constexpr std::string_view reportPlus = " + ";          // between two rows of one bar
inline constexpr std::string_view reportTotalsCaption = "TOTAL";
inline constexpr char reportFieldSeparator = '\t';
inline constexpr char reportLineEnd = '\n';

// Room for any number the report writes: the digits of the largest 64-bit value.
inline constexpr std::size_t reportNumberBytes = std::numeric_limits<std::uint64_t>::digits10 + 1;
static_assert(reportNumberBytes == std::string_view("18446744073709551615").size());

// A bar's line without its list: three numbers, three TABs and the LF.
inline constexpr std::size_t reportBarLineBytes =
    3 * reportNumberBytes + 3 * sizeof reportFieldSeparator + sizeof reportLineEnd;
// The most one piece adds to its bar's list: a whole entry of its own (the
// first entry of a bar has no plus, so this is more than it needs).
constexpr std::size_t reportEntryBytes(std::size_t nameBytes) {
    return nameBytes + reportTimes.size() + reportNumberBytes + reportPlus.size();
}
// The totals line: the caption, four TABs each before a number, and the LF.
inline constexpr std::size_t reportTotalsLineBytes =
    reportTotalsCaption.size() + 4 * (sizeof reportFieldSeparator + reportNumberBytes) + sizeof reportLineEnd;

// The largest bound of a report within the plan limits: as many bars as
// pieces (a bar holds at least one) and every name of the most bytes.
inline constexpr std::size_t maxReportBytes =
    maxPieces * (reportBarLineBytes + reportEntryBytes(maxNameBytes)) + reportTotalsLineBytes;

}  // namespace cut
