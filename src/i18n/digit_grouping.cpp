#include "digit_grouping.hpp"

#include <cstddef>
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

}  // namespace kelmocut
