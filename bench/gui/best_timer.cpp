// Times, from outside, how KelmoCut's main window comes to show the plan with
// the fewest bars after a document is opened, and how long the window leaves
// a message unanswered meanwhile. It drives the one running KelmoCut window
// (of class KelmoCut) of this Wine prefix:
//
//   best_timer switch --out FILE [--timeout MS]
//       sends the fewest-bars command (Ctrl+B's) and waits until the window
//       has handled it: the plan shown switches between first fit and the
//       fewest bars.
//   best_timer open --file PATH --report FILE --out FILE [--timeout MS]
//       posts the Open command, waits for the open dialog, sets PATH as the
//       text of its name box and presses OK, then watches the window until its cut
//       list holds the plan of FILE (the report text of cut_best: one line
//       per bar, "number TAB parts TAB used TAB offcut", then "TOTAL ...").
//
// The plan counts as shown when the cut list has as many rows as FILE has
// bars and the parts cells (column 1) of its first and last rows are those of
// FILE. Times are in ms from just before OK is pressed, and go to --out as
// "name value" lines, never to standard output (under Wine a pipe stays open
// long after the end):
//   title        the title names the opened file (the document is installed)
//   shown        the window answers again: the open is handled and the cut
//                list holds the first-fit plan
//   best         the cut list holds FILE's plan
//   first        1 when it did at the first look after "shown", else 0: a
//                search that answers while the open is handled has the cut
//                list refilled before the first look
//   unanswered   the longest time one message to the window (WM_NULL, sent
//                again as soon as it is answered, or a question to the cut
//                list) waited for its answer, between "shown" and "best"
//   answered     how many messages were answered in that time
// --timeout bounds each wait: for the dialog, and from OK on (60000 ms). A
// failure writes "failed REASON" instead. Exit code 0 on success, 1 on bad
// arguments, 2 when the window did not do what was asked in time or the
// report could not be read, 4 when the output could not be written.
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_ids.hpp"
#include "bench_clock.hpp"
#include "command_line.hpp"

namespace {

using kelmocut::window::fewestBarsCommand;  // Ctrl+B's: first fit or the fewest bars
using kelmocut::window::openCommand;
using kelmocut::window::resultListId;  // the cut list

constexpr wchar_t mainWindowClass[] = L"KelmoCut";
constexpr int partsColumn = 1;        // the cut list's parts, as the report writes them
constexpr int fileNameBoxId = cmb13;  // the open dialog's name box (a ComboBoxEx32)
// A wait for a state the window shows looks again after this long: short
// against the times measured, long enough not to take a core from the
// program while it works.
constexpr DWORD pollIntervalMs = 1;
// Room for one cell's text in the program's memory, after the LVITEMW.
constexpr std::size_t cellTextUnits = 1024;
constexpr std::size_t cellTextOffset = 256;
static_assert(sizeof(LVITEMW) <= cellTextOffset);

struct Failure {
    std::wstring reason;
};

struct Options {
    std::wstring action;
    std::wstring file;
    std::wstring report;
    std::wstring out;
    DWORD timeoutMs = 60000;
};

bool parseOptions(int count, wchar_t** arguments, Options& options) {
    if (count < 2) return false;
    options.action = arguments[1];
    const kelmocut::bench::OptionPairs pairs(count, arguments, 2, {L"--file", L"--report", L"--out", L"--timeout"});
    options.file = pairs.text(L"--file");
    options.report = pairs.text(L"--report");
    options.out = pairs.text(L"--out");
    options.timeoutMs = pairs.milliseconds(L"--timeout", options.timeoutMs);
    const bool complete =
        options.action == L"switch" || (options.action == L"open" && !options.file.empty() && !options.report.empty());
    return pairs.valid() && complete && !options.out.empty() && options.timeoutMs > 0;
}

using kelmocut::bench::Clock;

// The program's process, for its memory and to see it end.
class Process {
public:
    explicit Process(HWND window) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        id_ = id;
        handle_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | SYNCHRONIZE, FALSE, id);
        if (handle_ == nullptr) throw Failure{L"the program's process cannot be opened"};
    }
    ~Process() { CloseHandle(handle_); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    DWORD id() const { return id_; }
    HANDLE handle() const { return handle_; }

private:
    DWORD id_ = 0;
    HANDLE handle_ = nullptr;
};

// Polls `done` until it holds or the deadline (ms on the clock) has passed;
// the program ending is a failure at once.
template <typename Condition>
bool pollUntil(const Clock& clock, double deadline, const Process& process, Condition done) {
    while (!done()) {
        if (clock.ms() >= deadline) return false;
        if (WaitForSingleObject(process.handle(), pollIntervalMs) == WAIT_OBJECT_0) {
            throw Failure{L"the program has ended"};
        }
    }
    return true;
}

// Every message to the window's thread goes through here: each is timed from
// sending to its answer, and the longest wait is kept while `watching`.
class Messenger {
public:
    Messenger(const Clock& clock, double deadline) : clock_(clock), deadline_(deadline) {}

    LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const double left = deadline_ - clock_.ms();
        if (left <= 0) throw Failure{L"timeout: the window does not answer"};
        DWORD_PTR result = 0;
        const double sent = clock_.ms();
        if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, static_cast<UINT>(left) + 1, &result) ==
            0) {
            throw Failure{L"timeout: the window does not answer"};
        }
        lastAnswer_ = clock_.ms();
        if (watching) {
            longest_ = std::max(longest_, lastAnswer_ - sent);
            ++answered_;
        }
        return static_cast<LRESULT>(result);
    }

    bool watching = false;
    double lastAnswer() const { return lastAnswer_; }
    double longest() const { return longest_; }
    long answered() const { return answered_; }

private:
    const Clock& clock_;
    double deadline_;
    double lastAnswer_ = -1;
    double longest_ = 0;
    long answered_ = 0;
};

// A block of the program's memory for one LVITEMW and its cell's text.
class RemoteCell {
public:
    explicit RemoteCell(HANDLE process)
        : process_(process),
          address_(VirtualAllocEx(process, nullptr, cellTextOffset + cellTextUnits * sizeof(wchar_t),
                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
        if (address_ == nullptr) throw Failure{L"no memory in the program's process"};
    }
    ~RemoteCell() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
    RemoteCell(const RemoteCell&) = delete;
    RemoteCell& operator=(const RemoteCell&) = delete;

    std::wstring read(Messenger& messenger, HWND list, int item, int subItem) const {
        LVITEMW request{};
        request.mask = LVIF_TEXT;
        request.iItem = item;
        request.iSubItem = subItem;
        request.pszText = reinterpret_cast<LPWSTR>(at(cellTextOffset));
        request.cchTextMax = static_cast<int>(cellTextUnits);
        SIZE_T done = 0;
        if (!WriteProcessMemory(process_, address_, &request, sizeof request, &done) || done != sizeof request) {
            throw Failure{L"WriteProcessMemory failed"};
        }
        const LRESULT length =
            messenger.send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(address_));
        std::vector<wchar_t> text(cellTextUnits, L'\0');
        const std::size_t units =
            length > 0 && static_cast<std::size_t>(length) < cellTextUnits ? static_cast<std::size_t>(length) : 0;
        if (units > 0 &&
            (!ReadProcessMemory(process_, at(cellTextOffset), text.data(), units * sizeof(wchar_t), &done) ||
             done != units * sizeof(wchar_t))) {
            throw Failure{L"ReadProcessMemory failed"};
        }
        return std::wstring(text.data(), units);
    }

private:
    char* at(std::size_t offset) const { return static_cast<char*>(address_) + offset; }

    HANDLE process_;
    void* address_;
};

// What the cut list must hold: the bars of cut_best's report and the parts
// of its first and last bar.
struct ExpectedPlan {
    long bars = 0;
    std::wstring firstParts;
    std::wstring lastParts;
};

std::wstring fromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (units <= 0) throw Failure{L"the report is not UTF-8"};
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), units);
    return wide;
}

// The second tab-separated field of a report line.
std::wstring partsOf(const std::string& line) {
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
    if (second == std::string::npos) throw Failure{L"a bar line of the report has no parts"};
    return fromUtf8(line.substr(first + 1, second - first - 1));
}

ExpectedPlan readReport(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) throw Failure{L"the report cannot be read"};
    std::stringstream lines;
    lines << file.rdbuf();
    ExpectedPlan plan;
    std::string line;
    std::string last;
    bool total = false;
    while (!total && std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        total = line.rfind("TOTAL\t", 0) == 0;
        if (total || line.empty()) continue;
        if (plan.bars++ == 0) plan.firstParts = partsOf(line);
        last = line;
    }
    if (!total || plan.bars == 0) throw Failure{L"the report has no bars or no TOTAL line"};
    plan.lastParts = partsOf(last);
    return plan;
}

// The one KelmoCut window of this prefix.
HWND mainWindow() {
    HWND found = FindWindowExW(nullptr, nullptr, mainWindowClass, nullptr);
    if (found == nullptr) throw Failure{L"no KelmoCut window"};
    if (FindWindowExW(nullptr, found, mainWindowClass, nullptr) != nullptr) {
        throw Failure{L"more than one KelmoCut window"};
    }
    return found;
}

struct DialogSearch {
    DWORD processId = 0;
    HWND nameBox = nullptr;
};

BOOL CALLBACK visitChild(HWND child, LPARAM context) {
    HWND& found = *reinterpret_cast<HWND*>(context);
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    if (GetDlgCtrlID(child) != fileNameBoxId || std::wcscmp(name, L"ComboBoxEx32") != 0) return TRUE;
    found = child;
    return FALSE;
}

// A visible dialog of the program with a file name box is the open dialog.
BOOL CALLBACK visitTopWindow(HWND window, LPARAM context) {
    DialogSearch& search = *reinterpret_cast<DialogSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner != search.processId || std::wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    EnumChildWindows(window, visitChild, reinterpret_cast<LPARAM>(&search.nameBox));
    return search.nameBox == nullptr;
}

HWND openDialogNameBox(DWORD processId) {
    DialogSearch search{processId, nullptr};
    EnumWindows(visitTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.nameBox;
}

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool titleNames(HWND window, const std::wstring& name) {
    wchar_t title[1024] = {};
    GetWindowTextW(window, title, 1024);
    return std::wcsstr(title, name.c_str()) != nullptr;
}

std::wstring switchPlan(const Options& options) {
    const Clock clock;
    Messenger messenger(clock, options.timeoutMs);
    messenger.send(mainWindow(), WM_COMMAND, MAKEWPARAM(fewestBarsCommand, 0), 0);
    return L"switched\n";
}

std::wstring number(double value) {
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%.3f", value);
    return text;
}

std::wstring openAndWatch(const Options& options) {
    const ExpectedPlan plan = readReport(options.report);
    HWND window = mainWindow();
    HWND list = GetDlgItem(window, resultListId);
    if (list == nullptr) throw Failure{L"the window has no cut list"};
    const Process process(window);
    const RemoteCell cell(process.handle());
    const std::wstring name = fileNameOf(options.file);
    if (titleNames(window, name)) throw Failure{L"the title names the file before it is opened"};

    Clock clock;
    const auto deadline = static_cast<double>(options.timeoutMs);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(openCommand, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, openCommand)));
    HWND nameBox = nullptr;
    if (!pollUntil(clock, deadline, process, [&] { return (nameBox = openDialogNameBox(process.id())) != nullptr; })) {
        throw Failure{L"timeout: no open dialog"};
    }
    HWND dialog = GetAncestor(nameBox, GA_ROOT);
    Messenger setup(clock, deadline);
    setup.send(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(options.file.c_str()));

    clock.restart();
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    if (!pollUntil(clock, deadline, process, [&] { return titleNames(window, name); })) {
        throw Failure{L"timeout: the title does not name " + name};
    }
    const double title = clock.ms();

    // The first answer after the title comes once the open has been handled.
    Messenger messenger(clock, deadline);
    messenger.send(window, WM_NULL, 0, 0);
    const double shown = messenger.lastAnswer();
    messenger.watching = true;
    bool first = true;
    bool atFirst = false;
    for (;;) {
        const auto rows = static_cast<long>(messenger.send(list, LVM_GETITEMCOUNT, 0, 0));
        if (rows == plan.bars && cell.read(messenger, list, 0, partsColumn) == plan.firstParts &&
            cell.read(messenger, list, static_cast<int>(rows - 1), partsColumn) == plan.lastParts) {
            atFirst = first;
            break;
        }
        first = false;
        if (clock.ms() >= deadline) throw Failure{L"timeout: the cut list does not show the plan of the report"};
        messenger.send(window, WM_NULL, 0, 0);
    }
    const double best = messenger.lastAnswer();
    return L"title " + number(title) + L"\nshown " + number(shown) + L"\nbest " + number(best) + L"\nfirst " +
           (atFirst ? L"1" : L"0") + L"\nunanswered " + number(messenger.longest()) + L"\nanswered " +
           std::to_wstring(messenger.answered()) + L"\n";
}

// The answer as UTF-8 (a failure's reason may name a file).
bool writeOut(const std::wstring& path, const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

extern "C" int wmain(int count, wchar_t** arguments) {
    Options options;
    if (!parseOptions(count, arguments, options)) {
        return kelmocut::bench::usage(
            L"best_timer switch --out FILE [--timeout MS]\n"
            L"       best_timer open --file PATH --report FILE --out FILE [--timeout MS]\n");
    }
    std::wstring result;
    int status = 0;
    try {
        result = options.action == L"switch" ? switchPlan(options) : openAndWatch(options);
    } catch (const Failure& failure) {
        result = L"failed " + failure.reason + L"\n";
        status = 2;
    }
    return writeOut(options.out, result) ? status : 4;
}
