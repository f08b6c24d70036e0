#include "digit_grouping.hpp"

#include <charconv>
#include <cstddef>
#include <limits>
#include <iterator>

namespace kelmocut {

std::u16string groupDigits(std::u16string_view text, UiLanguage language) {
    const char16_t separator = language == english ? u',' : u' ';

    // Grouping goes by length alone; the cells it is used on hold plain
    // numbers, so nothing else is checked. A leading minus sign is never
    // separated from the first digit.
    const std::ptrdiff_t lowestPosition = (!text.empty() && text.front() == u'-') ? 1 : 0;

    std::u16string grouped(text);
    // Working from the right end leaves every position left of an insertion
    // unchanged, so positions in the original text stay valid.
    for (std::ptrdiff_t position = std::ssize(text) - 3; position > lowestPosition; position -= 3) {
        grouped.insert(static_cast<std::size_t>(position), 1, separator);
    }
    return grouped;
}

std::optional<std::int32_t> readDecimal(std::string_view text) {
    std::uint32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end ||
        value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace kelmocut
