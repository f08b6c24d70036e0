// The operations of the operating system that the application relies on:
// whole-file reading, the steps of an atomic write, what stands at a path,
// the process id and a
// millisecond counter for temporary names, strict UTF-8/UTF-16 conversion,
// the user's interface language and whether high contrast is on. One implementation for Win32 and one
// for POSIX; both keep the same contract and pass the same tests.
//
// Nothing here raises or shows anything: every operation reports by its
// result, and the document and localisation layers turn failures into
// messages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelmocut::platform {

// A file made by createNewFile, open for writing. Destroying it closes it.
class NewFile {
public:
    virtual ~NewFile() = default;
    // Writes all bytes in one call; true only when every byte was written.
    virtual bool writeAll(std::string_view bytes) = 0;
    // Flushes the file's data to the disk.
    virtual bool flush() = 0;
    // Closes the file; later calls do nothing.
    virtual void close() = 0;
};

// What stands at an existing path: the volume and the number of the file or
// folder on it (two names of one file, a hard link or a symbolic link
// followed, give equal identities) and whether it is a folder.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool folder = false;
    bool operator==(const FileIdentity&) const = default;
};

enum class ReplaceResult {
    replaced,            // the target now holds the new file
    failed,              // nothing moved; the source file is still there
    replacedNotFlushed,  // moved, but the move itself could not be made durable
};

class Platform {
public:
    virtual ~Platform() = default;

    // The bytes of an existing file whose size is 1 to maxBytes, read whole
    // in one call; nullopt when it cannot be opened, sized or read, or is
    // empty or larger.
    virtual std::optional<std::string> readWholeFile(const std::u16string& path, std::uint64_t maxBytes) = 0;

    // Creates a new file for writing, failing (null) when a file or folder
    // of that name exists or it cannot be created. Nobody else may open it
    // while it is open.
    virtual std::unique_ptr<NewFile> createNewFile(const std::u16string& path) = 0;

    // Moves a file over the target in one step, replacing it.
    virtual ReplaceResult replaceFile(const std::u16string& source, const std::u16string& target) = 0;

    // Removes a file; false when it could not be removed.
    virtual bool deleteFile(const std::u16string& path) = 0;

    // The identity of the file or folder at a path, symbolic links followed;
    // nullopt when nothing is there or it cannot be examined.
    virtual std::optional<FileIdentity> identifyFile(const std::u16string& path) = 0;

    virtual std::uint32_t processId() = 0;
    // Milliseconds since the system started.
    virtual std::uint64_t millisecondCounter() = 0;

    // Strict conversions: nullopt for ill-formed input (invalid or truncated
    // sequences, overlong forms, encoded or unpaired surrogates, values above
    // U+10FFFF). A byte-order mark is an ordinary character. Empty in, empty out.
    virtual std::optional<std::u16string> utf8ToUtf16(std::string_view bytes) = 0;
    virtual std::optional<std::string> utf16ToUtf8(std::u16string_view text) = 0;

    // The user's interface language as a Windows language identifier
    // (primary language in the low 10 bits), e.g. 0x0419 Russian, 0x043F Kazakh.
    virtual std::uint16_t userInterfaceLanguage() = 0;

    // Whether the user has asked for high contrast: Windows' own setting
    // (SPI_GETHIGHCONTRAST), or, on any system, a file at the path that the
    // environment variable highContrastSwitchVariable names, as long as
    // that file is there. The second is how a test switches the mode of a
    // running program where the system has no such setting or cannot change
    // it (Wine answers SPI_GETHIGHCONTRAST with the mode off, whatever is
    // asked). Both are read at every call, so a change is seen at once.
    virtual bool highContrast() = 0;
};

inline constexpr const char* highContrastSwitchVariable = "KELMOCUT_HIGH_CONTRAST_SWITCH";

// The implementation of the system the program runs on.
Platform& systemPlatform();

// The platform in use: the system's, unless a test installed another.
Platform& platform();

// Installs a platform for tests (for example one that fixes the process id
// or makes a step fail); null restores the system's. Not owned.
void installPlatform(Platform* replacement);

}  // namespace kelmocut::platform
