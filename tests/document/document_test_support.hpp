// Shared by the document tests: the interface language fixed for a test,
// and the message a call raises.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "message_catalog.hpp"
#include "message_error.hpp"
#include "state_testing.hpp"
#include "ui_language.hpp"

namespace kelmocut::testing {

// Runs each test in English and restores the language afterwards.
class InEnglish : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = currentLanguage();
        setCurrentLanguage(english);
    }
    void TearDown() override { setCurrentLanguage(saved_); }

private:
    UiLanguage saved_ = russian;
};

using test_support::messageOf;

inline std::u16string text(std::string_view key) { return lookupText(key); }

// The range message of a number cell, as the user reads it.
inline std::u16string rangeMessage(std::u16string_view label, std::u16string_view minimum,
                                   std::u16string_view maximum) {
    return std::u16string(label) + u"\n" + localText("numbers") + u" " + std::u16string(minimum) + u"\u2013" +
           std::u16string(maximum) + u".";
}

}  // namespace kelmocut::testing
