// Calls the engine the way a caller does: through the C entry points, with a
// buffer far larger than any result; the English example with its report,
// and a document that the best plan cuts into fewer bars than first fit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cut.h"

namespace kelmocut::test_support {

inline std::string calculate(std::string_view document) {
    std::vector<std::uint8_t> buffer(1 << 20);
    const std::uint64_t written = cut_calculate(reinterpret_cast<const std::uint8_t*>(document.data()), document.size(),
                                                buffer.data(), buffer.size());
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
}

// The same for cut_best.
inline std::string best_plan(std::string_view document) {
    std::vector<std::uint8_t> buffer(1 << 20);
    const std::uint64_t written =
        cut_best(reinterpret_cast<const std::uint8_t*>(document.data()), document.size(), buffer.data(), buffer.size());
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
}

inline constexpr std::string_view englishExample = "6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n";

inline constexpr std::string_view englishExampleReport =
    "1\tPost \xC3\x97 2 + Strip \xC3\x97 1\t5586\t414\n"
    "2\tPost \xC3\x97 2 + Strip \xC3\x97 1\t5586\t414\n"
    "3\tCrossbar \xC3\x97 5\t5612\t388\n"
    "4\tCrossbar \xC3\x97 1 + Strip \xC3\x97 3\t3169\t2831\n"
    "TOTAL\t4\t15\t33\t4047\n";

// A document whose first-fit plan has more bars than its best one: first
// fit cuts it into 5 bars, the best plan into 4 (A + B + C on each), which
// its lower bound of 4 proves the fewest.
inline constexpr std::string_view fewerBarsDocument = "6000\t3\nA\t2490\t4\nB\t1990\t4\nC\t1490\t4\n";

}  // namespace kelmocut::test_support
