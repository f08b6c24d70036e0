/*
 * Each direction hands non-empty text to the platform in use and turns its nullopt into a raised
 * error.
 */
#include "text_conversion.hpp"

#include "message_error.hpp"
#include "platform.hpp"

#include <optional>
#include <utility>

namespace kelmocut {

std::u16string toWide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    std::optional<std::u16string> converted = platform::platform().utf8ToUtf16(utf8);
    if (!converted) {
        raiseMessage("invalid");
    }
    // raiseMessage never returns, so a value is present here; moving it avoids copying the text.
    return std::move(*converted);
}

std::string toUtf8(std::u16string_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    std::optional<std::string> converted = platform::platform().utf16ToUtf8(utf16);
    if (!converted) {
        raiseMessage("invalid");
    }
    return std::move(*converted);
}

}  // namespace kelmocut
