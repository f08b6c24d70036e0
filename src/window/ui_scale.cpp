#include "ui_scale.hpp"

#include <limits>

namespace kelmocut::window {

std::int32_t mulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Round half away from zero: add half the divisor in the direction of
    // the result's sign, then truncate.
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    const std::int64_t magnitude = (product < 0 ? -product : product) + divisor / 2;
    std::int64_t quotient = magnitude / divisor;
    if (negative) quotient = -quotient;
    if (quotient > std::numeric_limits<std::int32_t>::max() || quotient < std::numeric_limits<std::int32_t>::min())
        return -1;
    return static_cast<std::int32_t>(quotient);
}

}  // namespace kelmocut::window
