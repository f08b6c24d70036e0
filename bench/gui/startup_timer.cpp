// Starts a Win32 program and measures how long it takes until its main window
// shows a given text in its title, and how long until the program answers
// messages again after that (its start-up work is then done). Closes the
// window afterwards and waits for the process to end.
//
//   startup_timer --program PATH [--args TEXT] --class NAME --title TEXT
//                 --out FILE [--timeout MS]
//
// --title may hold \uXXXX escapes, so that a title with non-ASCII text can be
// given from any shell whatever its locale. The result goes to --out, never
// to standard output: under Wine a pipe stays open long after the end.
// One line: "<title ms> <answering ms>", from just before CreateProcessW.
// Exit code 0 on success, 1 on bad arguments, 2 when the program could not be
// started, 3 when the title did not appear in time, 4 when the output could
// not be written.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "command_line.hpp"

namespace {

struct Options {
    std::wstring program;
    std::wstring arguments;
    std::wstring windowClass;
    std::wstring title;
    std::wstring out;
    DWORD timeoutMs = 30000;
};

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

std::wstring unescape(const std::wstring& text) {
    std::wstring result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 5 < text.size() && text[i + 1] == L'u') {
            int value = 0;
            bool valid = true;
            for (std::size_t k = 2; k < 6; ++k) {
                const int digit = hexDigit(text[i + k]);
                valid = valid && digit >= 0;
                value = value * 16 + digit;
            }
            if (valid) {
                result += static_cast<wchar_t>(value);
                i += 5;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

bool parseOptions(int count, wchar_t** arguments, Options& options) {
    const kelmocut::bench::OptionPairs pairs(count, arguments, 1,
                                             {L"--program", L"--args", L"--class", L"--title", L"--out", L"--timeout"});
    options.program = pairs.text(L"--program");
    options.arguments = pairs.text(L"--args");
    options.windowClass = pairs.text(L"--class");
    options.title = unescape(pairs.text(L"--title"));
    options.out = pairs.text(L"--out");
    options.timeoutMs = pairs.milliseconds(L"--timeout", options.timeoutMs);
    return pairs.valid() && !options.program.empty() && !options.windowClass.empty() && !options.title.empty() &&
           !options.out.empty() && options.timeoutMs > 0;
}

struct Search {
    DWORD processId = 0;
    const std::wstring* windowClass = nullptr;
    HWND found = nullptr;
};

BOOL CALLBACK visitWindow(HWND window, LPARAM context) {
    Search& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId) return TRUE;
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (*search.windowClass != name) return TRUE;
    search.found = window;
    return FALSE;
}

HWND findMainWindow(DWORD processId, const std::wstring& windowClass) {
    Search search{processId, &windowClass, nullptr};
    EnumWindows(visitWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool titleContains(HWND window, const std::wstring& text) {
    wchar_t title[1024] = {};
    GetWindowTextW(window, title, 1024);
    return std::wcsstr(title, text.c_str()) != nullptr;
}

double millisecondsSince(LARGE_INTEGER start, LARGE_INTEGER frequency) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Closes the window as a user would, then waits; a process that does not end
// within the deadline is terminated.
void closeAndWait(HWND window, HANDLE process) {
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
    }
}

}  // namespace

extern "C" int wmain(int count, wchar_t** arguments) {
    Options options;
    if (!parseOptions(count, arguments, options)) {
        return kelmocut::bench::usage(
            L"startup_timer --program PATH [--args TEXT] --class NAME --title TEXT --out FILE [--timeout MS]\n");
    }

    std::wstring commandLine = L"\"" + options.program + L"\"";
    if (!options.arguments.empty()) commandLine += L" " + options.arguments;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(options.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return 2;
    }
    CloseHandle(process.hThread);

    HWND window = nullptr;
    double titleMs = -1.0;
    while (millisecondsSince(start, frequency) < static_cast<double>(options.timeoutMs)) {
        if (window == nullptr || !IsWindow(window)) window = findMainWindow(process.dwProcessId, options.windowClass);
        if (window != nullptr && titleContains(window, options.title)) {
            titleMs = millisecondsSince(start, frequency);
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;  // ended early
    }

    // The title is set before the lists are filled; a message the window
    // answers marks the moment its thread is back in the message loop.
    double answeringMs = -1.0;
    if (titleMs >= 0.0) {
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, options.timeoutMs, &ignored) != 0) {
            answeringMs = millisecondsSince(start, frequency);
        }
    }

    closeAndWait(window, process.hProcess);
    CloseHandle(process.hProcess);
    if (titleMs < 0.0) return 3;

    FILE* out = _wfopen(options.out.c_str(), L"w");
    if (out == nullptr) return 4;
    const bool written = std::fprintf(out, "%.3f %.3f\n", titleMs, answeringMs) > 0;
    return std::fclose(out) == 0 && written ? 0 : 4;
}
