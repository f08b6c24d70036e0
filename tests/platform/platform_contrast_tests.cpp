// The high-contrast answer: the system's own setting, or the switch file a
// test names in the environment, seen at the next call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform.hpp"
#include "temporary_folder.hpp"

namespace kelmocut::platform {
namespace {

using test_support::TemporaryFolder;

// Sets the switch variable for a test and puts its old value back.
class SwitchVariable {
public:
    SwitchVariable() {
        if (const char* value = std::getenv(highContrastSwitchVariable)) saved_ = value;
    }
    SwitchVariable(const SwitchVariable&) = delete;
    SwitchVariable& operator=(const SwitchVariable&) = delete;
    ~SwitchVariable() { set(saved_); }

    static void set(const std::optional<std::string>& value) {
#ifdef _WIN32
        _putenv_s(highContrastSwitchVariable, value ? value->c_str() : "");
#else
        if (value) {
            setenv(highContrastSwitchVariable, value->c_str(), 1);
        } else {
            unsetenv(highContrastSwitchVariable);
        }
#endif
    }

private:
    std::optional<std::string> saved_;
};

TEST(HighContrast, FollowsTheSwitchFileWhileItIsNamed) {
    const SwitchVariable restore;
    SwitchVariable::set(std::nullopt);
    // The system's own setting, whatever it is where the test runs; the
    // switch can only turn the mode on.
    const bool system = systemPlatform().highContrast();

    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "high-contrast";
    SwitchVariable::set(file.string());
    EXPECT_EQ(systemPlatform().highContrast(), system) << "named, but no file there";

    test_support::writeFile(file, "");
    EXPECT_TRUE(systemPlatform().highContrast()) << "the file is there";

    std::filesystem::remove(file);
    EXPECT_EQ(systemPlatform().highContrast(), system) << "the file removed";

    test_support::writeFile(file, "");
    SwitchVariable::set(std::string());
    EXPECT_EQ(systemPlatform().highContrast(), system) << "the variable empty";
}

}  // namespace
}  // namespace kelmocut::platform
