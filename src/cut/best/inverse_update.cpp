// The change of a column of the simplex's inverse (inverse_update.hpp).
//
// Compiled with -ffp-contract=off, as the simplex is: a multiply and a
// subtraction fused into one would round differently.
#include "inverse_update.hpp"

#include <cstring>

namespace cut {

namespace {

// Vectors in and out by reference: passed by value, their ABI would
// depend on the instructions enabled.
template <typename Lanes>
[[gnu::always_inline]] inline void load(Lanes& lanes, const double* from) {
    std::memcpy(&lanes, from, sizeof lanes);
}

template <typename Lanes>
[[gnu::always_inline]] inline void store(double* to, const Lanes& lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

// rows[i] -= entries[i] * share for every lane.
template <typename Lanes>
[[gnu::always_inline]] inline void takeOff(Lanes& rows, const double* entries, double share) {
    Lanes from;
    load(from, entries);
    rows -= from * share;
}

// The changes one after another to every row of a column, a few rows at a
// time held in registers through all of them. Each element gets the same
// operations in the same order as with one change at a time through the
// whole column, at any vector width, so the doubles are the same.
template <typename Lanes>
[[gnu::always_inline]] inline void changeRows(double* column, const InverseChange* changes, std::size_t count,
                                              std::size_t rows) {
    constexpr std::size_t width = sizeof(Lanes) / sizeof(double);
    std::size_t i = 0;
    // Four registers at once: each change is a subtraction that waits for
    // the one before it on the same rows, so four chains keep the
    // processor busy where one would leave it waiting.
    for (; i + 4 * width <= rows; i += 4 * width) {
        Lanes x0, x1, x2, x3;
        load(x0, column + i);
        load(x1, column + i + width);
        load(x2, column + i + 2 * width);
        load(x3, column + i + 3 * width);
        for (std::size_t c = 0; c < count; ++c) {
            const double* entries = changes[c].entries + i;
            const double share = changes[c].share;
            takeOff(x0, entries, share);
            takeOff(x1, entries + width, share);
            takeOff(x2, entries + 2 * width, share);
            takeOff(x3, entries + 3 * width, share);
        }
        store(column + i, x0);
        store(column + i + width, x1);
        store(column + i + 2 * width, x2);
        store(column + i + 3 * width, x3);
    }
    for (; i + width <= rows; i += width) {
        Lanes x;
        load(x, column + i);
        for (std::size_t c = 0; c < count; ++c) takeOff(x, changes[c].entries + i, changes[c].share);
        store(column + i, x);
    }
    for (; i < rows; ++i) {
        double x = column[i];
        for (std::size_t c = 0; c < count; ++c) x -= changes[c].entries[i] * changes[c].share;
        column[i] = x;
    }
}

// Four doubles; without AVX2 the compiler makes each operation on them two
// of SSE2.
using FourLanes = double __attribute__((vector_size(32)));

}  // namespace

[[gnu::target("avx2")]] void change_rows_avx2(double* column, const InverseChange* changes, std::size_t count,
                                              std::size_t rows) {
    changeRows<FourLanes>(column, changes, count, rows);
}

void change_rows_sse2(double* column, const InverseChange* changes, std::size_t count, std::size_t rows) {
    changeRows<FourLanes>(column, changes, count, rows);
}

bool has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

void change_rows(double* column, const InverseChange* changes, std::size_t count, std::size_t rows) {
    static const auto chosen = has_avx2() ? change_rows_avx2 : change_rows_sse2;
    chosen(column, changes, count, rows);
}

}  // namespace cut
