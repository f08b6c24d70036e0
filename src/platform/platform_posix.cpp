// POSIX implementation: the same contract as the Win32 one, so that the
// document layer and its tests behave alike on both. Paths arrive as UTF-16
// and are converted to UTF-8 with the strict codec; a path that is not
// well-formed, or that holds a NUL (which would cut the name short), fails
// the operation instead of naming some other file.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system_platform.hpp"
#include "utf_codec.hpp"

namespace kelmocut::platform {

namespace {

constexpr std::uint16_t languageRussian = 0x0419;
constexpr std::uint16_t languageKazakh = 0x043F;

std::optional<std::string> systemPath(const std::u16string& path) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) {
        return std::nullopt;
    }
    return utf::toUtf8(path);
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// The folder that holds a path's last component, for syncing a rename.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

class PosixNewFile final : public NewFile {
public:
    explicit PosixNewFile(int descriptor) : descriptor_(descriptor) {}
    PosixNewFile(const PosixNewFile&) = delete;
    PosixNewFile& operator=(const PosixNewFile&) = delete;
    ~PosixNewFile() override { close(); }

    bool writeAll(std::string_view bytes) override {
        if (descriptor_ < 0) {
            return false;
        }
        // write may take fewer bytes than asked or be interrupted; the
        // contract is all bytes or failure, so keep going until done.
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            if (written == 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool flush() override { return descriptor_ >= 0 && ::fsync(descriptor_) == 0; }

    void close() override {
        if (descriptor_ >= 0) {
            // Not retried on EINTR: on Linux the descriptor is gone either way,
            // and a retry could close one that another open just reused.
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }

private:
    int descriptor_;
};

bool beginsWithKazakh(const char* value) {
    const std::string_view text{value};
    if (text.substr(0, 2) != "kk") {
        return false;
    }
    return text.size() == 2 || text[2] == '_' || text[2] == '.' || text[2] == '@';
}

}  // namespace

std::optional<std::string> SystemPlatform::readWholeFile(const std::u16string& path, std::uint64_t maxBytes) {
    const auto name = systemPath(path);
    if (!name) {
        return std::nullopt;
    }
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below
    // anyway, and it has no effect on regular files.
    const Descriptor file{::open(name->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.get() < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > maxBytes) {
        return std::nullopt;
    }
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // Whole file or nothing: a short read is continued, and a file that ends
    // before the size fstat reported (it shrank meanwhile) fails.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

std::unique_ptr<NewFile> SystemPlatform::createNewFile(const std::u16string& path) {
    const auto name = systemPath(path);
    if (!name) {
        return nullptr;
    }
    // O_EXCL: an existing file or folder of that name fails the call instead
    // of being opened. POSIX has no share mode; exclusivity comes from the
    // unique temporary name.
    const int descriptor = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::make_unique<PosixNewFile>(descriptor);
}

ReplaceResult SystemPlatform::replaceFile(const std::u16string& source, const std::u16string& target) {
    const auto from = systemPath(source);
    const auto to = systemPath(target);
    if (!from || !to) {
        return ReplaceResult::failed;
    }
    if (::rename(from->c_str(), to->c_str()) != 0) {
        return ReplaceResult::failed;
    }
    // The rename is only durable once the folder's entry is on the disk.
    const Descriptor folder{::open(folderOf(*to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.get() < 0 || ::fsync(folder.get()) != 0) {
        return ReplaceResult::replacedNotFlushed;
    }
    return ReplaceResult::replaced;
}

bool SystemPlatform::deleteFile(const std::u16string& path) {
    const auto name = systemPath(path);
    return name && ::unlink(name->c_str()) == 0;
}

std::optional<FileIdentity> SystemPlatform::identifyFile(const std::u16string& path) {
    const auto name = systemPath(path);
    struct stat status {};
    if (!name || ::stat(name->c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                        S_ISDIR(status.st_mode)};
}

std::uint32_t SystemPlatform::processId() { return static_cast<std::uint32_t>(::getpid()); }

std::uint64_t SystemPlatform::millisecondCounter() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000U + static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
}

std::optional<std::u16string> SystemPlatform::utf8ToUtf16(std::string_view bytes) { return utf::toUtf16(bytes); }

std::optional<std::string> SystemPlatform::utf16ToUtf8(std::u16string_view text) { return utf::toUtf8(text); }

std::uint16_t SystemPlatform::userInterfaceLanguage() {
    // The variables are read at every call, so a change is seen at once.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return beginsWithKazakh(value) ? languageKazakh : languageRussian;
        }
    }
    return languageRussian;
}

bool SystemPlatform::highContrast() {
    // POSIX systems have no such setting of their own; only the switch file
    // turns it on.
    const char* path = std::getenv(highContrastSwitchVariable);
    struct stat status {};
    return path != nullptr && *path != '\0' && ::stat(path, &status) == 0;
}

}  // namespace kelmocut::platform
