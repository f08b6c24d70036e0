// The interface language fixed for a test and put back afterwards, so that
// tests never depend on the order in which they run: a guard for a scope,
// and a fixture that runs each of its tests in English.
#pragma once

#include <gtest/gtest.h>

#include "ui_language.hpp"

namespace kelmocut::test_support {

class LanguageGuard {
public:
    explicit LanguageGuard(UiLanguage language) : previous_(currentLanguage()) { setCurrentLanguage(language); }
    ~LanguageGuard() { setCurrentLanguage(previous_); }
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;

private:
    UiLanguage previous_;
};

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

}  // namespace kelmocut::test_support
