// What a cutting plan may hold: the number of rows and pieces, the length of
// a name and the range of every number. The engine refuses a document past
// them and the document layer checks them as the user types, so both read
// them from here. Portable C++ with no dependencies; the C interface in cut.h
// knows nothing of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace cut {

// The whole numbers from lowest to highest, both included.
struct NumberRange {
    std::uint32_t lowest;
    std::uint32_t highest;
};

inline constexpr NumberRange stockLengths{1, 100000};  // mm
inline constexpr NumberRange kerfWidths{0, 50};        // mm
inline constexpr NumberRange pieceLengths{1, 100000};  // mm, and never longer than the stock
inline constexpr NumberRange quantities{1, 1000};      // copies of one row

inline constexpr std::uint64_t maxPieces = 1000;  // the copies of all rows together
inline constexpr std::size_t maxPieceRows = 300;
inline constexpr std::size_t maxNameUnits = 48;  // UTF-16 code units, after trimming

// The application keeps a typed cell to this many bytes, whatever it holds.
inline constexpr std::size_t maxCellBytes = 192;

// A UTF-16 code unit stands for at most three UTF-8 bytes (a character
// outside the BMP takes four bytes for two units).
inline constexpr std::size_t maxNameBytes = 3 * maxNameUnits;

// The document layer reads numbers as a signed 32-bit int and the engine's
// bars keep their room in 32 bits.
static_assert(stockLengths.highest <= std::numeric_limits<std::int32_t>::max() &&
              pieceLengths.highest <= stockLengths.highest &&
              kerfWidths.highest <= std::numeric_limits<std::int32_t>::max() &&
              quantities.highest <= std::numeric_limits<std::int32_t>::max());
static_assert(quantities.highest <= maxPieces, "a single row may use every piece");
static_assert(maxNameBytes <= maxCellBytes, "every acceptable name fits a cell");

}  // namespace cut
