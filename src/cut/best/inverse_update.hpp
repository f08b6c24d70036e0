// The change of a column of the simplex's inverse by the pivots made
// since it was last brought up to date (master_program.hpp), most of the
// simplex's time: its own file, so that both the AVX2 and the SSE2 form can
// be tested against plain arithmetic on any processor.
#pragma once

#include <cstddef>

namespace cut {

// A pivot's change to a column of the inverse: entries[i] * share off
// each row.
struct InverseChange {
    const double* entries;
    double share;
};

// column[i] -= changes[c].entries[i] * changes[c].share for every row i,
// the changes one after another. Each element gets these operations in
// this order, so every form below gives the same doubles.
void change_rows(double* column, const InverseChange* changes, std::size_t count, std::size_t rows);

// The two forms change_rows chooses between; the first only where
// has_avx2().
void change_rows_avx2(double* column, const InverseChange* changes, std::size_t count, std::size_t rows);
void change_rows_sse2(double* column, const InverseChange* changes, std::size_t count, std::size_t rows);
bool has_avx2();

}  // namespace cut
