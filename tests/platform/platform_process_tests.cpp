// Process id, millisecond counter, interface language and the choice of
// the platform in use.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "forwarding_platform.hpp"
#include "platform.hpp"

namespace kelmocut::platform {
namespace {

using test_support::ForwardingPlatform;

// Checks the system platform against the operating system and the process environment, and checks
// that platform() follows installPlatform(). The language tests exist only off Windows, because
// they steer the answer through environment variables: a LocaleVariables object saves the
// variables, each case overwrites them, and the destructor puts them back. The installed platform
// and the environment belong to the whole process, so a test that changes either has to undo it
// before it ends.
std::uint32_t processIdFromTheRuntime() {
#ifdef _WIN32
    return static_cast<std::uint32_t>(_getpid());
#else
    return static_cast<std::uint32_t>(getpid());
#endif
}

TEST(ProcessId, IsTheOperatingSystemsAndStable) {
    EXPECT_EQ(systemPlatform().processId(), processIdFromTheRuntime());
    EXPECT_EQ(systemPlatform().processId(), systemPlatform().processId());
}

TEST(MillisecondCounter, NeverGoesBack) {
    std::uint64_t previous = systemPlatform().millisecondCounter();
    // A counter stuck at zero would pass the loop below, which accepts equal readings.
    EXPECT_GT(previous, 0U);
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t now = systemPlatform().millisecondCounter();
        // Equal readings are allowed because many calls fall within one millisecond. ASSERT ends
        // the test at the first step back instead of reporting up to 10000 of them.
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(InstalledPlatform, ReplacesTheSystemsUntilRemoved) {
    EXPECT_EQ(&platform(), &systemPlatform());
    ForwardingPlatform fake{systemPlatform()};
    installPlatform(&fake);
    EXPECT_EQ(&platform(), &fake);
    // Null brings the system's platform back. This has to happen before fake goes out of scope, or
    // platform() would refer to a destroyed object in later tests.
    installPlatform(nullptr);
    EXPECT_EQ(&platform(), &systemPlatform());
}

#ifndef _WIN32

// Sets or clears the three locale variables for one test and puts back what
// was there before.
class LocaleVariables {
public:
    LocaleVariables() {
        for (int i = 0; i < count; ++i) {
            // getenv gives null for a variable that is not set, which leaves saved_[i] empty. A
            // variable set to "" is saved as an empty string, so the two states are restored
            // differently. The text is copied because a later setenv may invalidate the pointer.
            if (const char* value = std::getenv(names[i])) {
                saved_[i] = value;
            }
        }
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;
    ~LocaleVariables() {
        for (int i = 0; i < count; ++i) {
            set(i, saved_[i]);
        }
    }

    static void set(int index, const std::optional<std::string>& value) {
        if (value) {
            // The last argument 1 makes setenv replace a value that is already there.
            setenv(names[index], value->c_str(), 1);
        } else {
            unsetenv(names[index]);
        }
    }

    static constexpr int count = 3;
    // The position is the index that set() takes, and saved_ uses the same order.
    static constexpr const char* names[count] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved_[count];
};

constexpr std::uint16_t russian = 0x0419;
constexpr std::uint16_t kazakh = 0x043F;

struct LanguageCase {
    const char* name;
    std::optional<std::string> lcAll;
    std::optional<std::string> lcMessages;
    std::optional<std::string> lang;
    std::uint16_t expected;
};

class UserInterfaceLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(UserInterfaceLanguage, FollowsTheFirstNonEmptyLocaleVariable) {
    const LanguageCase& c = GetParam();
    // This has to come before the first set(), since the constructor records the values to put
    // back. The destructor runs even when the expectation fails.
    const LocaleVariables restore;
    LocaleVariables::set(0, c.lcAll);
    LocaleVariables::set(1, c.lcMessages);
    LocaleVariables::set(2, c.lang);
    EXPECT_EQ(systemPlatform().userInterfaceLanguage(), c.expected);
}

const std::optional<std::string> unset;

// The first non-empty variable decides alone: LC_ALL "C" gives Russian although kk_KZ stands in
// both others. The code kk counts only in lower case and when the text ends there or goes on with
// "_", "." or "@", so kkx_KZ, kk-KZ and KK_KZ give Russian.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserInterfaceLanguage,
    ::testing::Values(LanguageCase{"NothingSet", unset, unset, unset, russian},
                      LanguageCase{"AllEmpty", "", "", "", russian},
                      LanguageCase{"LangKazakhstan", unset, unset, "kk_KZ.UTF-8", kazakh},
                      LanguageCase{"LangBare", unset, unset, "kk", kazakh},
                      LanguageCase{"LangWithCodeset", unset, unset, "kk.UTF-8", kazakh},
                      LanguageCase{"LangWithModifier", unset, unset, "kk@cyrillic", kazakh},
                      LanguageCase{"LangRussian", unset, unset, "ru_RU.UTF-8", russian},
                      LanguageCase{"LangEnglish", unset, unset, "en_US.UTF-8", russian},
                      LanguageCase{"LangLongerCode", unset, unset, "kkx_KZ", russian},
                      LanguageCase{"LangWithHyphen", unset, unset, "kk-KZ", russian},
                      LanguageCase{"LangUpperCase", unset, unset, "KK_KZ", russian},
                      LanguageCase{"MessagesBeforeLang", unset, "kk_KZ.UTF-8", "ru_RU.UTF-8", kazakh},
                      LanguageCase{"MessagesRussianBeforeLangKazakh", unset, "ru_RU.UTF-8", "kk_KZ", russian},
                      LanguageCase{"AllBeforeMessages", "kk_KZ.UTF-8", "ru_RU.UTF-8", "ru_RU", kazakh},
                      LanguageCase{"AllCDecides", "C", "kk_KZ", "kk_KZ", russian},
                      LanguageCase{"EmptyAllIsSkipped", "", unset, "kk_KZ.UTF-8", kazakh},
                      LanguageCase{"EmptyMessagesIsSkipped", unset, "", "kk_KZ.UTF-8", kazakh}),
    [](const ::testing::TestParamInfo<LanguageCase>& param) { return std::string(param.param.name); });

TEST(UserInterfaceLanguageChange, IsSeenAtTheNextCall) {
    const LocaleVariables restore;
    LocaleVariables::set(0, std::string("kk_KZ.UTF-8"));
    EXPECT_EQ(systemPlatform().userInterfaceLanguage(), kazakh);
    // The second value is set within the same test, so an answer remembered from the first call
    // would fail here.
    LocaleVariables::set(0, std::string("ru_RU.UTF-8"));
    EXPECT_EQ(systemPlatform().userInterfaceLanguage(), russian);
}

#endif

}  // namespace
}  // namespace kelmocut::platform
