// The texts a test expects to read: the message a call raises, a text of the
// catalog, and the range messages of number cells and fields.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "message_catalog.hpp"
#include "message_error.hpp"

namespace kelmocut::test_support {

// The text of the MessageError the call raises; a test failure (and an
// empty text) when it raises nothing.
template <typename Call>
std::u16string messageOf(Call&& call) {
    try {
        call();
    } catch (const MessageError& error) {
        return error.text();
    }
    ADD_FAILURE() << "no MessageError was raised";
    return {};
}

inline std::u16string text(std::string_view key) { return lookupText(key); }

// The range message of a number cell, as the user reads it.
inline std::u16string rangeMessage(std::u16string_view label, std::u16string_view minimum,
                                   std::u16string_view maximum) {
    return std::u16string(label) + u"\n" + localText("numbers") + u" " + std::u16string(minimum) + u"\u2013" +
           std::u16string(maximum) + u".";
}

// The same message with its bounds given as one text ("1\u2013100000").
inline std::u16string rangeMessage(std::u16string_view label, std::u16string_view bounds) {
    return std::u16string(label) + u"\n" + localText("numbers") + u" " + std::u16string(bounds) + u".";
}

}  // namespace kelmocut::test_support
