#include <gtest/gtest.h>

#include <stdexcept>

#include "flag_guard.hpp"

namespace kelmocut::window {
namespace {

TEST(FlagGuard, SetsTheFlagForItsScopeAndClearsItOnEveryWayOut) {
    bool flag = false;
    {
        const FlagGuard guard(flag);
        EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(flag);

    // A refresh that fails half-way must not leave commands blocked.
    EXPECT_THROW(
        {
            const FlagGuard guard(flag);
            throw std::runtime_error("refresh failed");
        },
        std::runtime_error);
    EXPECT_FALSE(flag);
}

}  // namespace
}  // namespace kelmocut::window
