// Win32 implementation. The only file of the program's portable layers that
// sees <windows.h>. wchar_t and char16_t are both 16-bit UTF-16 units on
// Windows; texts are copied between the two at this boundary only.
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <new>

#include "system_platform.hpp"

namespace kelmocut::platform {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows texts are UTF-16");

// A path for the W functions, or nullopt when it holds a NUL: the call
// would stop there and name another file.
std::optional<std::wstring> systemPath(const std::u16string& path) {
    if (path.empty() || path.find(u'\0') != std::u16string::npos) {
        return std::nullopt;
    }
    return std::wstring(path.begin(), path.end());
}

// Closes the handle on every path out of a function.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

class Win32NewFile final : public NewFile {
public:
    explicit Win32NewFile(HANDLE handle) : handle_(handle) {}
    Win32NewFile(const Win32NewFile&) = delete;
    Win32NewFile& operator=(const Win32NewFile&) = delete;
    ~Win32NewFile() override { close(); }

    bool writeAll(std::string_view bytes) override {
        // One WriteFile for everything, so the length must fit its count.
        if (handle_ == INVALID_HANDLE_VALUE || bytes.size() > MAXDWORD) {
            return false;
        }
        const auto length = static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        return WriteFile(handle_, bytes.data(), length, &written, nullptr) != FALSE && written == length;
    }

    bool flush() override { return handle_ != INVALID_HANDLE_VALUE && FlushFileBuffers(handle_) != FALSE; }

    void close() override {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

private:
    HANDLE handle_;
};

}  // namespace

std::optional<std::string> SystemPlatform::readWholeFile(const std::u16string& path, std::uint64_t maxBytes) {
    const auto name = systemPath(path);
    if (!name) {
        return std::nullopt;
    }
    // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it
    // fails here as required.
    const Handle file{CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file.valid()) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size) == FALSE || size.QuadPart <= 0) {
        return std::nullopt;
    }
    const auto bytesToRead = static_cast<std::uint64_t>(size.QuadPart);
    // One ReadFile for the whole size, so it must also fit its count.
    if (bytesToRead > maxBytes || bytesToRead > MAXDWORD) {
        return std::nullopt;
    }
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(bytesToRead));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    const auto length = static_cast<DWORD>(bytesToRead);
    DWORD read = 0;
    if (ReadFile(file.get(), bytes.data(), length, &read, nullptr) == FALSE || read != length) {
        return std::nullopt;
    }
    return bytes;
}

std::unique_ptr<NewFile> SystemPlatform::createNewFile(const std::u16string& path) {
    const auto name = systemPath(path);
    if (!name) {
        return nullptr;
    }
    // No sharing: nobody else opens the file while it is being written.
    // CREATE_NEW fails on any existing name, a folder's included.
    const HANDLE handle =
        CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    try {
        return std::make_unique<Win32NewFile>(handle);
    } catch (const std::bad_alloc&) {
        CloseHandle(handle);
        return nullptr;
    }
}

ReplaceResult SystemPlatform::replaceFile(const std::u16string& source, const std::u16string& target) {
    const auto from = systemPath(source);
    const auto to = systemPath(target);
    if (!from || !to) {
        return ReplaceResult::failed;
    }
    // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk, so
    // success is already durable; there is no separate step to fail.
    if (MoveFileExW(from->c_str(), to->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
        return ReplaceResult::failed;
    }
    return ReplaceResult::replaced;
}

bool SystemPlatform::deleteFile(const std::u16string& path) {
    const auto name = systemPath(path);
    return name && DeleteFileW(name->c_str()) != FALSE;
}

std::optional<FileIdentity> SystemPlatform::identifyFile(const std::u16string& path) {
    const auto name = systemPath(path);
    if (!name) {
        return std::nullopt;
    }
    // No access asked for, every share mode granted: the file may be open
    // elsewhere. FILE_FLAG_BACKUP_SEMANTICS opens a folder too.
    const Handle handle(CreateFileW(name->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle.valid() || GetFileInformationByHandle(handle.get(), &information) == FALSE) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
                        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

std::uint32_t SystemPlatform::processId() { return GetCurrentProcessId(); }

std::uint64_t SystemPlatform::millisecondCounter() { return GetTickCount64(); }

std::optional<std::u16string> SystemPlatform::utf8ToUtf16(std::string_view bytes) {
    if (bytes.empty()) {
        return std::u16string{};
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    // The length is passed explicitly: the input needs no terminator, and an
    // embedded NUL is converted like any other character.
    const int length = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (units <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), units) != units) {
        return std::nullopt;
    }
    return std::u16string(wide.begin(), wide.end());
}

std::optional<std::string> SystemPlatform::utf16ToUtf8(std::u16string_view text) {
    if (text.empty()) {
        return std::string{};
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const std::wstring wide(text.begin(), text.end());
    const int length = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return std::nullopt;
    }
    std::string out(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, out.data(), bytes, nullptr, nullptr) !=
        bytes) {
        return std::nullopt;
    }
    return out;
}

std::uint16_t SystemPlatform::userInterfaceLanguage() { return GetUserDefaultUILanguage(); }

bool SystemPlatform::highContrast() {
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof(settings);
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(settings), &settings, 0) != FALSE &&
        (settings.dwFlags & HCF_HIGHCONTRASTON) != 0) {
        return true;
    }
    const std::string_view name = highContrastSwitchVariable;
    const std::wstring variable(name.begin(), name.end());
    const wchar_t* path = _wgetenv(variable.c_str());
    return path != nullptr && *path != L'\0' && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace kelmocut::platform
