// The operating system's implementation of Platform. Private to this
// library: platform_win32.cpp or platform_posix.cpp defines its members,
// whichever the build compiles, and platform.cpp owns the one instance.
#pragma once

#include "platform.hpp"

namespace kelmocut::platform {

class SystemPlatform final : public Platform {
public:
    std::optional<std::string> readWholeFile(const std::u16string& path, std::uint64_t maxBytes) override;
    std::unique_ptr<NewFile> createNewFile(const std::u16string& path) override;
    ReplaceResult replaceFile(const std::u16string& source, const std::u16string& target) override;
    bool deleteFile(const std::u16string& path) override;
    std::optional<FileIdentity> identifyFile(const std::u16string& path) override;
    std::uint32_t processId() override;
    std::uint64_t millisecondCounter() override;
    std::optional<std::u16string> utf8ToUtf16(std::string_view bytes) override;
    std::optional<std::string> utf16ToUtf8(std::u16string_view text) override;
    std::uint16_t userInterfaceLanguage() override;
    bool highContrast() override;
};

}  // namespace kelmocut::platform
