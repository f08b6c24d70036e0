// A Platform that passes every call on to another one (usually
// systemPlatform()) and lets a test fix the numbers of a temporary name or
// make one step of an atomic write fail.
//
//     kelmocut::test_support::ForwardingPlatform fake{kelmocut::platform::systemPlatform()};
//     fake.fixedProcessId = 412;
//     fake.fixedMillisecondCounter = 987;
//     fake.failFlush = true;
//     kelmocut::platform::installPlatform(&fake);
//     ... code under test ...
//     kelmocut::platform::installPlatform(nullptr);
//
// Faults are injected after the real file system has been touched as far
// as a real failure would have: a failing writeAll still writes the first
// half of the bytes, a failing flush follows a real write, and
// replaceFile's replacedNotFlushed really moves the file. The call counters
// let a test check which steps ran (for example that a failed write
// removed its temporary file). Header-only; link kelmocut_platform.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform.hpp"

namespace kelmocut::test_support {

class ForwardingPlatform : public platform::Platform {
public:
    explicit ForwardingPlatform(platform::Platform& target) : target_(target) {}

    // Returned instead of the target's values when set.
    std::optional<std::uint32_t> fixedProcessId;
    std::optional<std::uint64_t> fixedMillisecondCounter;

    bool failCreateNewFile = false;  // createNewFile returns null and creates nothing
    bool failWriteAll = false;       // writeAll writes half of the bytes and returns false
    bool failFlush = false;          // flush returns false without flushing
    // When set, replaceFile reports this: failed moves nothing,
    // replacedNotFlushed moves the file, replaced behaves like the target.
    std::optional<platform::ReplaceResult> replaceResult;

    // How often each file step was called (whatever it returned).
    int createNewFileCalls = 0;
    int writeAllCalls = 0;
    int flushCalls = 0;
    int closeCalls = 0;
    int replaceFileCalls = 0;
    int deleteFileCalls = 0;

    std::optional<std::string> readWholeFile(const std::u16string& path, std::uint64_t maxBytes) override {
        return target_.readWholeFile(path, maxBytes);
    }

    std::unique_ptr<platform::NewFile> createNewFile(const std::u16string& path) override {
        ++createNewFileCalls;
        if (failCreateNewFile) {
            return nullptr;
        }
        auto file = target_.createNewFile(path);
        if (!file) {
            return nullptr;
        }
        return std::make_unique<File>(*this, std::move(file));
    }

    platform::ReplaceResult replaceFile(const std::u16string& source, const std::u16string& target) override {
        ++replaceFileCalls;
        if (replaceResult == platform::ReplaceResult::failed) {
            return platform::ReplaceResult::failed;
        }
        const platform::ReplaceResult result = target_.replaceFile(source, target);
        if (replaceResult == platform::ReplaceResult::replacedNotFlushed &&
            result == platform::ReplaceResult::replaced) {
            return platform::ReplaceResult::replacedNotFlushed;
        }
        return result;
    }

    bool deleteFile(const std::u16string& path) override {
        ++deleteFileCalls;
        return target_.deleteFile(path);
    }

    std::optional<platform::FileIdentity> identifyFile(const std::u16string& path) override {
        return target_.identifyFile(path);
    }

    std::uint32_t processId() override { return fixedProcessId ? *fixedProcessId : target_.processId(); }

    std::uint64_t millisecondCounter() override {
        return fixedMillisecondCounter ? *fixedMillisecondCounter : target_.millisecondCounter();
    }

    std::optional<std::u16string> utf8ToUtf16(std::string_view bytes) override { return target_.utf8ToUtf16(bytes); }

    std::optional<std::string> utf16ToUtf8(std::u16string_view text) override { return target_.utf16ToUtf8(text); }

    std::uint16_t userInterfaceLanguage() override { return target_.userInterfaceLanguage(); }
    bool highContrast() override { return target_.highContrast(); }

private:
    // Wraps the target's file; reads the owner's switches at each call, so a
    // test may change them while a file is open. Must not outlive the owner.
    class File final : public platform::NewFile {
    public:
        File(ForwardingPlatform& owner, std::unique_ptr<platform::NewFile> file)
            : owner_(owner), file_(std::move(file)) {}

        bool writeAll(std::string_view bytes) override {
            ++owner_.writeAllCalls;
            if (owner_.failWriteAll) {
                file_->writeAll(bytes.substr(0, bytes.size() / 2));
                return false;
            }
            return file_->writeAll(bytes);
        }

        bool flush() override {
            ++owner_.flushCalls;
            return !owner_.failFlush && file_->flush();
        }

        void close() override {
            ++owner_.closeCalls;
            file_->close();
        }

    private:
        ForwardingPlatform& owner_;
        std::unique_ptr<platform::NewFile> file_;
    };

    platform::Platform& target_;
};

}  // namespace kelmocut::test_support
