// The planner's entry point on Windows: arguments arrive as UTF-16 through
// wmain. A console gets the text as UTF-16 through WriteConsoleW, so Cyrillic
// shows whatever the console's code page; a file or pipe gets the UTF-8 bytes
// unchanged, line feeds included (the streams are switched to binary).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_app.hpp"
#include "message_error.hpp"
#include "text_conversion.hpp"

extern "C" int wmain(int argc, wchar_t** argv);

namespace {

// WriteConsoleW is given pieces of this many units at most; older consoles
// refuse very large single writes.
constexpr std::size_t consoleChunkUnits = 8192;

bool writeToConsole(HANDLE console, std::u16string_view text) {
    while (!text.empty()) {
        std::size_t count = std::min(text.size(), consoleChunkUnits);
        // Never split a surrogate pair between two writes.
        if (count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) --count;
        std::wstring piece(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count));
        DWORD written = 0;
        if (!WriteConsoleW(console, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr) ||
            written != piece.size()) {
            return false;
        }
        text.remove_prefix(count);
    }
    return true;
}

bool writeStream(DWORD handleId, std::FILE* stream, std::string_view utf8) {
    HANDLE handle = GetStdHandle(handleId);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode)) {
        try {
            return writeToConsole(handle, kelmocut::toWide(utf8));
        } catch (const kelmocut::MessageError&) {
            // Not UTF-8 after all: the bytes below are the best that can be shown.
        }
    }
    const bool written = std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
    return std::fflush(stream) == 0 && written;
}

class Win32Streams final : public kelmocut::cli::PlannerStreams {
public:
    std::optional<std::string> readInput(std::size_t maxBytes) override {
        return kelmocut::cli::readBoundedStream(stdin, maxBytes);
    }

    bool writeOutput(std::string_view utf8) override { return writeStream(STD_OUTPUT_HANDLE, stdout, utf8); }
    void writeError(std::string_view utf8) override { writeStream(STD_ERROR_HANDLE, stderr, utf8); }
};

}  // namespace

extern "C" int wmain(int argc, wchar_t** argv) {
    // Binary streams: the document is read byte for byte and LF is written as LF.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::u16string argument;
        for (const wchar_t* unit = argv[i]; *unit != L'\0'; ++unit) argument.push_back(static_cast<char16_t>(*unit));
        arguments.push_back(std::move(argument));
    }
    Win32Streams streams;
    return kelmocut::cli::runPlanner(arguments, streams);
}
