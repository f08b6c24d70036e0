// Sets the interface language for one test and puts the previous one back,
// so that tests never depend on the order in which they run.
#pragma once

#include "ui_language.hpp"

namespace kelmocut::i18n_test {

class LanguageGuard {
public:
    explicit LanguageGuard(UiLanguage language) : previous_(currentLanguage()) { setCurrentLanguage(language); }
    ~LanguageGuard() { setCurrentLanguage(previous_); }
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;

private:
    UiLanguage previous_;
};

}  // namespace kelmocut::i18n_test
