#include "platform.hpp"

#include "system_platform.hpp"

namespace kelmocut::platform {

namespace {

// Set only by tests, from the one thread that uses the platform; null means
// the system's. Not owned.
Platform* installedPlatform = nullptr;

}  // namespace

Platform& systemPlatform() {
    static SystemPlatform instance;
    return instance;
}

Platform& platform() { return installedPlatform != nullptr ? *installedPlatform : systemPlatform(); }

void installPlatform(Platform* replacement) { installedPlatform = replacement; }

}  // namespace kelmocut::platform
