// The document on disk: a UTF-8 TSV file, read whole and written atomically.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cut_document.hpp"

namespace kelmocut {

inline constexpr std::uint64_t maxFileBytes = 2097152;  // 2 MiB
inline constexpr std::size_t maxLineBytes = 4096;

// The file's bytes, unchanged; "read" when it cannot be read whole, is empty
// or is larger than 2 MiB.
std::string readWholeFile(const std::u16string& path);

// The document of a TSV text, with the application's own checks: "read" for
// an empty or oversized text or one holding a NUL byte; "invalid", "name",
// "limit" or a range message for its lines.
CutDocument parseDocumentText(std::string_view text);

// The pieces between separators; n separators give n + 1 pieces.
std::vector<std::string> splitFields(std::string_view text, char separator);

// The TSV text: stock TAB kerf, then one line per row, every line ending CR LF.
std::string documentToText(const CutDocument& document);

// Replaces the target with the bytes in one step, or raises "write" and
// leaves it as it was. The bytes go to a temporary file beside the target,
// named target.<process id>.<milliseconds>.tmp, which is removed on failure.
// A folder standing at the target is refused before anything moves.
void writeFileAtomically(const std::u16string& target, std::string_view bytes);

// The same write in two steps, for a caller that has something else to do
// between them: constructing it writes the temporary file (raising "write"
// when that fails or a folder stands at the target), commit moves it over
// the target (raising "write" as writeFileAtomically does). Destroying it
// uncommitted removes the temporary file and leaves the target as it was.
class PendingFileWrite {
public:
    PendingFileWrite(const std::u16string& target, std::string_view bytes);
    ~PendingFileWrite();
    PendingFileWrite(const PendingFileWrite&) = delete;
    PendingFileWrite& operator=(const PendingFileWrite&) = delete;

    void commit();

private:
    std::u16string target_;
    std::u16string temporary_;
    bool pending_ = false;  // the temporary file is there and is ours
};

// What follows the last "\" or "/" of a path.
std::u16string fileNameOf(std::u16string_view path);

}  // namespace kelmocut
