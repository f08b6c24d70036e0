// The update of a column of the simplex's inverse: its AVX2 and SSE2 forms
// and the one it chooses give, bit for bit, what one change at a time
// through the whole column gives, for columns of every length against the
// vector widths and for any number of changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "best/inverse_update.hpp"

namespace {

using cut::InverseChange;
using Update = void (*)(double*, const InverseChange*, std::size_t, std::size_t);

// Doubles of many magnitudes and both signs, with some zeros.
double drawn(std::mt19937_64& random) {
    if (random() % 8 == 0) return 0.0;
    const double mantissa = static_cast<double>(random() >> 11) / 9007199254740992.0 - 0.5;
    return std::ldexp(mantissa, static_cast<int>(random() % 40) - 20);
}

TEST(InverseUpdate, EveryFormGivesTheDoublesOfOneChangeAtATime) {
    std::vector<std::pair<const char*, Update>> forms{{"chosen", cut::change_rows}, {"SSE2", cut::change_rows_sse2}};
    if (cut::has_avx2()) forms.emplace_back("AVX2", cut::change_rows_avx2);
    std::mt19937_64 random(29);
    for (const std::size_t rows : {1, 3, 4, 5, 15, 16, 17, 31, 33, 290}) {
        for (const std::size_t count : {0, 1, 3, 10}) {
            std::vector<std::vector<double>> entries(count, std::vector<double>(rows));
            std::vector<InverseChange> changes;
            for (std::vector<double>& column : entries) {
                for (double& entry : column) entry = drawn(random);
                changes.push_back({column.data(), drawn(random)});
            }
            std::vector<double> column(rows);
            for (double& entry : column) entry = drawn(random);

            std::vector<double> expected = column;
            for (const InverseChange& change : changes)
                for (std::size_t i = 0; i < rows; ++i) expected[i] -= change.entries[i] * change.share;
            for (const auto& [name, update] : forms) {
                std::vector<double> changed = column;
                update(changed.data(), changes.data(), count, rows);
                EXPECT_EQ(std::memcmp(changed.data(), expected.data(), rows * sizeof(double)), 0)
                    << name << ", " << rows << " rows, " << count << " changes";
            }
        }
    }
}

}  // namespace
