// gui_driver: looks at a running KelmoCut window from another process, for the
// GUI tests. It finds the main window by its class, reads the title, the
// geometry, the cells of the two lists and the enabled buttons, waits for
// message boxes and answers them, and posts commands. Every result goes as
// UTF-8 to the file named by --out (or to standard output without it); the
// exit code is 0 on success, 1 on a failure or a timeout, 4 when the answer
// file cannot be made.
//
//   gui_driver [--out FILE] COMMAND [ARGS] [--timeout-ms N] [--title-equals TEXT]
//       [--title-prefix TEXT] [--title-contains TEXT] [--in WHERE]
//
// Commands: wait-window, title, window-rect,
// list-cells ID, list-headers ID, selected ID, focused ID, enabled, cell-rect ID ITEM
// SUBITEM..., list-area ID, control-rect ID, resize W H, resize-run STEPS W1 H1 W2 H2 MS,
// switch-away, front, wait-tooltip, wait-no-tooltip, window-at X Y..., message-box,
// answer-box ID, command ID, select-language N, alt-letter ID LETTER, close, metrics,
// text-width FONT DPI TEXT....
//
// For the menus: wait-menu, wait-no-menu.
//
// What a screen reader asks (JSON): accessible [ID], watch-events ACTION ARG
// --children N,N....
// For the colours: set-sys-colours C..., tell-main settings|colours, repaint.
//
// For the dialogs: dialogs, editor, editor-gone, set-field ID TEXT,
// click ID, close-editor, wait-focus ID [--in WHERE],
// focus-text, file-dialog TITLE [ok PATH | cancel],
// wait-no-dialogs.
//
// For printing: print-dialog [ok | cancel], printer-caps.
//
// Keys typed through the X server reach whichever window has the focus when
// Wine reads them, so the harness first waits, with wait-focus, for the
// control that is to get them; its answer also names the X window of that
// control's top-level window ("xwindow N"), which must hold the X input focus.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>
#include <winspool.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "accessible_ids.hpp"
#include "command_ids.hpp"
#include "fonts.hpp"
#include "json_writer.hpp"
#include "layout.hpp"
#include "startup_rules.hpp"
#include "row_editor_rules.hpp"
#include "scoped_handles.hpp"
#include "title_status.hpp"

namespace {

const std::wstring mainClassName(kelmocut::window::windowClassName.begin(), kelmocut::window::windowClassName.end());
const wchar_t* const mainClass = mainClassName.c_str();
// The end of every title of the main window; wchar_t is UTF-16 on Windows.
const std::wstring titleSuffix(kelmocut::window::titleSuffix.begin(), kelmocut::window::titleSuffix.end());
// How long a message to the program may wait for its answer: as long as the
// harness waits for any reaction. A program that a loaded machine holds up
// for seconds (its pages read back from a busy disk, say) still answers.
constexpr UINT sendTimeoutMs = 20000;
constexpr DWORD pollIntervalMs = 40;
constexpr int messageBoxTextId = 0xFFFF;
using kelmocut::commands::firstFieldId;
using kelmocut::window::languageBoxId;
// The open and save dialogs' file name box: a ComboBoxEx32, and the Edit
// inside it, carry this id; the type box carries the other.
constexpr int fileNameBoxId = 0x47C;
constexpr int fileTypeBoxId = 0x470;

// A failure that ends the command: its text is written to the output.
struct Failure {
    std::wstring text;
};

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                            nullptr);
    }
    return result;
}

long long parseNumber(const std::wstring& text) {
    if (text.empty()) {
        throw Failure{L"missing number"};
    }
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text.c_str(), &end, 0);
    if (end == nullptr || *end != L'\0') {
        throw Failure{L"not a number: " + text};
    }
    return value;
}

std::wstring number(long long value) { return std::to_wstring(value); }

// Owns a process handle.
class ProcessHandle {
public:
    explicit ProcessHandle(DWORD processId)
        : handle_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                              FALSE, processId)) {
        if (handle_ == nullptr) {
            throw Failure{L"OpenProcess failed"};
        }
    }
    ~ProcessHandle() { CloseHandle(handle_); }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A block of memory in another process, released when it goes out of scope.
class RemoteBlock {
public:
    RemoteBlock(HANDLE process, std::size_t size)
        : process_(process),
          address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
        if (address_ == nullptr) {
            throw Failure{L"VirtualAllocEx failed"};
        }
    }
    ~RemoteBlock() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    void* at(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
    void write(std::size_t offset, const void* data, std::size_t size) const {
        SIZE_T done = 0;
        if (!WriteProcessMemory(process_, at(offset), data, size, &done) || done != size) {
            throw Failure{L"WriteProcessMemory failed"};
        }
    }
    void read(std::size_t offset, void* data, std::size_t size) const {
        SIZE_T done = 0;
        if (!ReadProcessMemory(process_, at(offset), data, size, &done) || done != size) {
            throw Failure{L"ReadProcessMemory failed"};
        }
    }

private:
    HANDLE process_;
    void* address_;
};

// Not SMTO_ABORTIFHUNG: that gives up at once on a thread that has not
// asked for a message for five seconds, which a busy machine can make of a
// sound program.
LRESULT sendOrFail(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, sendTimeoutMs, &result) == 0) {
        throw Failure{L"message " + number(message) + L" timed out"};
    }
    return static_cast<LRESULT>(result);
}

void postOrFail(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageW(window, message, wParam, lParam)) {
        throw Failure{L"PostMessage failed"};
    }
}

// GetWindowTextW reads another process's caption without sending that
// process a message; GetWindowTextLengthW sends one, which a window busy with
// a refresh may not answer in time, and an empty title was seen then.
std::wstring windowText(HWND window) {
    std::vector<wchar_t> buffer(1024, L'\0');
    const int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

// WM_GETTEXT works for another process's controls, where GetWindowTextW does not.
std::wstring controlText(HWND control) {
    std::vector<wchar_t> buffer(4096, L'\0');
    const LRESULT length = sendOrFail(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return std::wstring(buffer.data(), static_cast<std::size_t>(length));
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

HWND mainWindow() {
    HWND window = FindWindowW(mainClass, nullptr);
    if (window == nullptr) {
        throw Failure{L"no KelmoCut window"};
    }
    return window;
}

HWND control(int id) {
    HWND window = GetDlgItem(mainWindow(), id);
    if (window == nullptr) {
        throw Failure{L"no control " + number(id)};
    }
    return window;
}

DWORD processOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

// Everything a command needs from its command line.
struct Arguments {
    std::vector<std::wstring> words;  // the command and its positional arguments
    std::map<std::wstring, std::wstring> options;

    const std::wstring& word(std::size_t index) const {
        if (index >= words.size()) {
            throw Failure{L"missing argument"};
        }
        return words[index];
    }
    int integer(std::size_t index) const { return static_cast<int>(parseNumber(word(index))); }
    DWORD timeoutMs() const {
        const auto found = options.find(L"--timeout-ms");
        return found == options.end() ? 10000 : static_cast<DWORD>(parseNumber(found->second));
    }
    std::wstring option(const std::wstring& name) const {
        const auto found = options.find(name);
        return found == options.end() ? std::wstring() : found->second;
    }
    bool has(const std::wstring& name) const { return options.count(name) != 0; }
};

// Polls until ready() returns true or the time is up.
template <typename Ready>
bool pollUntil(DWORD timeoutMs, Ready ready) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (ready()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(pollIntervalMs);
    }
}

std::wstring rectText(const RECT& rect) {
    return number(rect.left) + L" " + number(rect.top) + L" " + number(rect.right) + L" " + number(rect.bottom);
}

std::wstring oneLine(std::wstring text) {
    std::wstring result;
    for (wchar_t c : text) {
        if (c == L'\n') {
            result += L"\\n";
        } else if (c != L'\r') {
            result += c;
        }
    }
    return result;
}

// --- the commands -----------------------------------------------------------

std::wstring waitWindow(const Arguments& args) {
    const std::wstring prefix = args.option(L"--title-prefix");
    const std::wstring part = args.has(L"--title-contains") ? args.option(L"--title-contains") : titleSuffix;
    const bool exact = args.has(L"--title-equals");
    const std::wstring whole = args.option(L"--title-equals");
    HWND found = nullptr;
    const bool ready = pollUntil(args.timeoutMs(), [&] {
        HWND window = FindWindowW(mainClass, nullptr);
        if (window == nullptr || !IsWindowVisible(window)) {
            return false;
        }
        const std::wstring title = windowText(window);
        if (exact ? title != whole
                  : title.compare(0, prefix.size(), prefix) != 0 || title.find(part) == std::wstring::npos) {
            return false;
        }
        found = window;
        return true;
    });
    if (!ready) {
        HWND window = FindWindowW(mainClass, nullptr);
        throw Failure{window == nullptr ? L"timeout: no window" : L"timeout: title is " + windowText(window)};
    }
    return number(static_cast<long long>(reinterpret_cast<std::size_t>(found)));
}

std::wstring title(const Arguments&) { return windowText(mainWindow()); }

// x y width height clientWidth clientHeight clientX clientY: the outer
// rectangle, the client size and the client origin on screen.
std::wstring windowRect(const Arguments&) {
    HWND window = mainWindow();
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    ClientToScreen(window, &origin);
    return number(outer.left) + L" " + number(outer.top) + L" " + number(outer.right - outer.left) + L" " +
           number(outer.bottom - outer.top) + L" " + number(client.right) + L" " + number(client.bottom) + L" " +
           number(origin.x) + L" " + number(origin.y);
}

constexpr std::size_t textUnits = 1024;
constexpr std::size_t textOffset = 256;  // the structure first, the text after it

static_assert(sizeof(LVITEMW) <= textOffset && sizeof(HDITEMW) <= textOffset && sizeof(RECT) <= textOffset);

// Reads one list view cell: the LVITEMW and its text live in one remote block.
std::wstring cellText(HWND list, const RemoteBlock& block, int item, int subItem) {
    LVITEMW request{};
    request.mask = LVIF_TEXT;
    request.iItem = item;
    request.iSubItem = subItem;
    request.pszText = static_cast<LPWSTR>(block.at(textOffset));
    request.cchTextMax = static_cast<int>(textUnits);
    const wchar_t empty = L'\0';
    block.write(textOffset, &empty, sizeof empty);
    block.write(0, &request, sizeof request);
    const LRESULT length =
        sendOrFail(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(block.at(0)));
    std::vector<wchar_t> text(textUnits, L'\0');
    block.read(textOffset, text.data(), text.size() * sizeof(wchar_t));
    text.back() = L'\0';
    const std::size_t units = length > 0 ? static_cast<std::size_t>(length) : std::wcslen(text.data());
    return std::wstring(text.data(), units < textUnits ? units : textUnits - 1);
}

HWND headerOf(HWND list) {
    HWND header = reinterpret_cast<HWND>(sendOrFail(list, LVM_GETHEADER, 0, 0));
    if (header == nullptr) {
        throw Failure{L"the list has no header"};
    }
    return header;
}

std::wstring listCells(const Arguments& args) {
    HWND list = control(args.integer(1));
    const int rows = static_cast<int>(sendOrFail(list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = static_cast<int>(sendOrFail(headerOf(list), HDM_GETITEMCOUNT, 0, 0));
    ProcessHandle process(processOf(list));
    RemoteBlock block(process.get(), textOffset + textUnits * sizeof(wchar_t));
    std::wstring result;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0) {
                result += L'\t';
            }
            result += cellText(list, block, row, column);
        }
        if (row + 1 < rows) {
            result += L'\n';
        }
    }
    return result;
}

std::wstring listHeaders(const Arguments& args) {
    HWND header = headerOf(control(args.integer(1)));
    const int columns = static_cast<int>(sendOrFail(header, HDM_GETITEMCOUNT, 0, 0));
    ProcessHandle process(processOf(header));
    RemoteBlock block(process.get(), textOffset + textUnits * sizeof(wchar_t));
    std::wstring result;
    for (int column = 0; column < columns; ++column) {
        HDITEMW request{};
        request.mask = HDI_TEXT;
        request.pszText = static_cast<LPWSTR>(block.at(textOffset));
        request.cchTextMax = static_cast<int>(textUnits);
        const wchar_t empty = L'\0';
        block.write(textOffset, &empty, sizeof empty);
        block.write(0, &request, sizeof request);
        if (sendOrFail(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(block.at(0))) == 0) {
            throw Failure{L"HDM_GETITEMW failed"};
        }
        std::vector<wchar_t> text(textUnits, L'\0');
        block.read(textOffset, text.data(), text.size() * sizeof(wchar_t));
        text.back() = L'\0';
        if (column > 0) {
            result += L'\t';
        }
        result += text.data();
    }
    return result;
}

std::wstring selected(const Arguments& args) {
    HWND list = control(args.integer(1));
    return number(sendOrFail(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// focused LIST: the item with the focus state, -1 for none.
std::wstring focused(const Arguments& args) {
    HWND list = control(args.integer(1));
    return number(sendOrFail(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

std::wstring enabled(const Arguments&) {
    HWND window = mainWindow();
    // The buttons and the language box, by id.
    std::vector<int> ids;
    for (const auto& child : kelmocut::window::childControls) {
        if (child.id != kelmocut::window::partsListId && child.id != kelmocut::window::resultListId) {
            ids.push_back(child.id);
        }
    }
    std::sort(ids.begin(), ids.end());
    std::wstring result;
    for (int id : ids) {
        HWND child = GetDlgItem(window, id);
        if (!result.empty()) {
            result += L'\n';
        }
        result += number(id) + (child == nullptr ? L" missing" : IsWindowEnabled(child) ? L" 1" : L" 0");
    }
    return result;
}

// cell-rect ID ITEM SUBITEM [ITEM SUBITEM ...]: one line per cell, in screen
// coordinates, followed by the list's client rectangle on screen.
std::wstring cellRect(const Arguments& args) {
    HWND list = control(args.integer(1));
    if (args.words.size() < 4 || args.words.size() % 2 != 0) {
        throw Failure{L"cell-rect needs pairs of item and sub-item"};
    }
    ProcessHandle process(processOf(list));
    RemoteBlock block(process.get(), sizeof(RECT));
    std::wstring result;
    for (std::size_t i = 2; i < args.words.size(); i += 2) {
        const int item = args.integer(i);
        RECT rect{};
        rect.top = args.integer(i + 1);  // the sub-item
        rect.left = LVIR_BOUNDS;
        block.write(0, &rect, sizeof rect);
        if (sendOrFail(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(block.at(0))) ==
            0) {
            throw Failure{L"LVM_GETSUBITEMRECT failed for item " + number(item)};
        }
        block.read(0, &rect, sizeof rect);
        MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
        result += rectText(rect) + L"\n";
    }
    RECT client{};
    GetClientRect(list, &client);
    MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return result + rectText(client);
}

// list-area ID: a list's client area below its header, on the screen.
std::wstring listArea(const Arguments& args) {
    HWND list = control(args.integer(1));
    RECT client{};
    GetClientRect(list, &client);
    RECT header{};
    if (GetWindowRect(headerOf(list), &header)) client.top += header.bottom - header.top;
    MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return rectText(client);
}

std::wstring controlRect(const Arguments& args) {
    RECT rect{};
    GetWindowRect(control(args.integer(1)), &rect);
    return rectText(rect);
}

void settle();

// resize W H: the main window's outer size, as a user's drag leaves it (the
// window keeps its place). SetWindowPos returns once the window has taken
// the size; the answer is the new geometry, as window-rect gives it.
std::wstring resize(const Arguments& args) {
    HWND window = mainWindow();
    if (!SetWindowPos(window, nullptr, 0, 0, args.integer(1), args.integer(2),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        throw Failure{L"SetWindowPos failed"};
    }
    settle();
    return windowRect(args);
}

// resize-run STEPS W1 H1 W2 H2 PAUSE_MS: the outer size goes back and forth
// between the two sizes in STEPS steps, PAUSE_MS apart, as a drag of the
// corner does; for the screenshots taken meanwhile. Ends on the first size.
std::wstring resizeRun(const Arguments& args) {
    HWND window = mainWindow();
    const int steps = args.integer(1);
    const int w1 = args.integer(2), h1 = args.integer(3), w2 = args.integer(4), h2 = args.integer(5);
    const DWORD pause = static_cast<DWORD>(args.integer(6));
    for (int i = 0; i <= steps; ++i) {
        // 0 .. steps/2 .. 0 across the run: out to the second size and back.
        const int half = steps / 2 > 0 ? steps / 2 : 1;
        const int k = i <= half ? i : steps - i;
        const int w = w1 + (w2 - w1) * k / half;
        const int h = h1 + (h2 - h1) * k / half;
        SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sleep(pause);
    }
    settle();
    return windowRect(args);
}

// Runs this process's own messages while waiting, so that its window can
// become active and go.
template <typename Ready>
bool pumpUntil(DWORD timeoutMs, Ready ready) {
    return pollUntil(timeoutMs, [&] {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return ready();
    });
}

std::vector<HWND> programDialogs();
DWORD programProcess();
unsigned long long xWindowOf(HWND window);
std::wstring describeForeground();

// The program's tooltips on the screen: whether one is shown, and the text
// of the last one shown with a text (a tooltip answers WM_GETTEXT with its
// current tool's).
struct ShownTooltips {
    bool any = false;
    std::wstring text;
};

ShownTooltips shownTooltips() {
    struct Search {
        DWORD processId;
        ShownTooltips shown;
    };
    Search search{programProcess(), {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(data);
            if (processOf(window) == s.processId && IsWindowVisible(window) &&
                className(window) == L"tooltips_class32") {
                s.shown.any = true;
                wchar_t buffer[1024] = {};
                DWORD_PTR copied = 0;
                SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL,
                                    sendTimeoutMs, &copied);
                if (buffer[0] != L'\0') s.shown.text = buffer;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

// wait-tooltip: waits for a tooltip of the program on the screen with a
// text; the text.
std::wstring waitTooltip(const Arguments& args) {
    std::wstring text;
    const bool shown = pollUntil(args.timeoutMs(), [&] {
        text = shownTooltips().text;
        return !text.empty();
    });
    if (!shown) throw Failure{L"timeout: no tooltip with a text"};
    return text;
}

// wait-no-tooltip: waits until no tooltip of the program is on the screen.
std::wstring waitNoTooltip(const Arguments& args) {
    if (!pollUntil(args.timeoutMs(), [] { return !shownTooltips().any; })) {
        throw Failure{L"timeout: a tooltip is still shown"};
    }
    return L"ok";
}

// Makes KelmoCut's window the foreground window unless it is; false when it
// has not become it within the time.
bool bringToFront(HWND main, DWORD timeoutMs) {
    if (GetForegroundWindow() == main) return true;
    SetForegroundWindow(main);
    return pumpUntil(timeoutMs, [&] { return GetForegroundWindow() == main; });
}

// switch-away: another program's window comes to the front, as when the
// user switches to another program, and then closes, so that KelmoCut is
// active again. Answers once KelmoCut is the foreground window again, with
// its X window ("back", "xwindow N").
//
// Without a window manager nobody moves the X input focus back to
// KelmoCut's window, and Wine, reading the X focus-out of the switch late,
// can find its window active again while the X focus is on no window of
// its own: it then hands the foreground to the desktop. The harness gives
// the X window the input focus, as a window manager would, and then calls
// "front".
std::wstring switchAway(const Arguments& args) {
    HWND main = mainWindow();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KelmoCutGuiDriverOther";
    RegisterClassW(&windowClass);
    HWND other = CreateWindowExW(0, windowClass.lpszClassName, L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (other == nullptr) throw Failure{L"the other window could not be made"};
    SetForegroundWindow(other);
    if (!pumpUntil(args.timeoutMs(), [&] { return GetForegroundWindow() == other; })) {
        DestroyWindow(other);
        throw Failure{L"timeout: the other window did not come to the front"};
    }
    DestroyWindow(other);
    if (!pumpUntil(args.timeoutMs(), [&] { return GetForegroundWindow() == main; }) &&
        !bringToFront(main, args.timeoutMs())) {
        throw Failure{L"timeout: KelmoCut did not come back to the front"};
    }
    settle();
    return L"back\nxwindow " + std::to_wstring(xWindowOf(main));
}

// front: once KelmoCut's X window holds the X input focus, makes it the
// foreground window again if Wine handed the foreground away meanwhile.
// The round trip first lets the program finish any X event it is handling,
// so that no late one can take the foreground once this has answered.
std::wstring front(const Arguments& args) {
    HWND main = mainWindow();
    settle();
    if (!bringToFront(main, args.timeoutMs())) {
        throw Failure{L"timeout: KelmoCut did not come to the front; the foreground window is " + describeForeground()};
    }
    settle();
    return L"front";
}

// window-at X Y [X Y ...]: the window under each screen point, as its class
// and control id; tells painted areas from child controls.
std::wstring windowAt(const Arguments& args) {
    if (args.words.size() < 3 || args.words.size() % 2 == 0) {
        throw Failure{L"window-at needs pairs of x and y"};
    }
    std::wstring result;
    for (std::size_t i = 1; i < args.words.size(); i += 2) {
        HWND window = WindowFromPoint(POINT{args.integer(i), args.integer(i + 1)});
        if (!result.empty()) {
            result += L'\n';
        }
        result += window == nullptr ? L"none 0" : className(window) + L" " + number(GetDlgCtrlID(window));
    }
    return result;
}

// Message boxes of the program: top-level dialogs of its process that hold
// the message box's text control. The row editor and the file dialogs have none.
std::vector<HWND> messageBoxes() {
    struct Search {
        DWORD processId;
        std::vector<HWND> boxes;
    };
    HWND main = FindWindowW(mainClass, nullptr);
    Search search{main == nullptr ? 0 : processOf(main), {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            Search& found = *reinterpret_cast<Search*>(data);
            if (className(window) == L"#32770" && IsWindowVisible(window) &&
                (found.processId == 0 || processOf(window) == found.processId) &&
                GetDlgItem(window, messageBoxTextId) != nullptr) {
                found.boxes.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.boxes;
}

std::vector<HWND> waitForBoxes(DWORD timeoutMs) {
    std::vector<HWND> boxes;
    pollUntil(timeoutMs, [&] {
        boxes = messageBoxes();
        return !boxes.empty();
    });
    if (boxes.empty()) {
        throw Failure{L"count 0"};
    }
    return boxes;
}

std::wstring ownerOf(HWND box);

std::wstring messageBox(const Arguments& args) {
    const std::vector<HWND> boxes = waitForBoxes(args.timeoutMs());
    HWND box = boxes.front();
    std::wstring result = L"count " + number(static_cast<long long>(boxes.size())) + L"\ncaption " +
                          oneLine(controlText(box)) + L"\ntext " +
                          oneLine(controlText(GetDlgItem(box, messageBoxTextId)));
    if (args.has(L"--with-owner")) {
        result += L"\nowner " + ownerOf(box);  // only when asked: the plain output stays as it was
    }
    return result;
}

// Answers the first message box, waits until it has gone and the program has
// come back to a message loop, then reports how many boxes are still open (a
// box shown right after this one is open by then).
std::wstring answerBox(const Arguments& args) {
    const int id = args.integer(1);
    HWND box = waitForBoxes(args.timeoutMs()).front();
    HWND button = GetDlgItem(box, id);
    if (button == nullptr) {
        throw Failure{L"the box has no button " + number(id)};
    }
    postOrFail(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    if (!pollUntil(args.timeoutMs(), [box] { return !IsWindow(box); })) {
        throw Failure{L"timeout: the box is still open"};
    }
    if (HWND main = FindWindowW(mainClass, nullptr)) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, sendTimeoutMs, &ignored);
    }
    return L"remaining " + number(static_cast<long long>(messageBoxes().size()));
}

std::wstring command(const Arguments& args) {
    const int id = args.integer(1);
    HWND window = mainWindow();
    postOrFail(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    return L"posted " + number(id);
}

// alt-letter ID LETTER: what Alt and a letter key give a control of the
// main window, WM_SYSCHAR with the Alt bit, posted so that it goes through
// the program's message loop as a typed one does. For letters the virtual
// X keyboard has no key for (Cyrillic, Kazakh).
std::wstring altLetter(const Arguments& args) {
    const std::wstring letter = args.word(2);
    if (letter.size() != 1) throw Failure{L"alt-letter needs one letter"};
    constexpr LPARAM altDown = LPARAM{1} << 29;
    postOrFail(control(args.integer(1)), WM_SYSCHAR, static_cast<WPARAM>(letter[0]), altDown | 1);
    return L"posted";
}

// set-sys-colours C*7 (each R,G,B): the system colours of the window, its
// text, the highlight, its text, the button face, its text and gray text
// (SetSysColors). Wine keeps them for the processes started afterwards; a
// running program keeps the colours it has read.
std::wstring setSysColours(const Arguments& args) {
    const int indexes[] = {COLOR_WINDOW,  COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                           COLOR_BTNFACE, COLOR_BTNTEXT,    COLOR_GRAYTEXT};
    COLORREF colours[7] = {};
    for (std::size_t i = 0; i < 7; ++i) {
        int red = 0, green = 0, blue = 0;
        if (std::swscanf(args.word(i + 1).c_str(), L"%d,%d,%d", &red, &green, &blue) != 3) {
            throw Failure{L"a colour is R,G,B: " + args.word(i + 1)};
        }
        colours[i] = RGB(red, green, blue);
    }
    if (!SetSysColors(7, indexes, colours)) throw Failure{L"SetSysColors failed"};
    return L"set";
}

// tell-main settings | colours: the main window gets WM_SETTINGCHANGE for
// the high-contrast setting, or WM_SYSCOLORCHANGE, as the system sends them.
std::wstring tellMain(const Arguments& args) {
    const std::wstring what = args.word(1);
    if (what == L"settings") {
        sendOrFail(mainWindow(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    } else if (what == L"colours") {
        sendOrFail(mainWindow(), WM_SYSCOLORCHANGE, 0, 0);
    } else {
        throw Failure{L"tell-main: settings or colours"};
    }
    return L"told " + what;
}

// repaint: the main window and every control in it repainted whole, now.
std::wstring repaint(const Arguments&) {
    if (!RedrawWindow(mainWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW)) {
        throw Failure{L"RedrawWindow failed"};
    }
    return L"repainted";
}

std::wstring selectLanguage(const Arguments& args) {
    const int index = args.integer(1);
    HWND box = control(languageBoxId);
    sendOrFail(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    postOrFail(mainWindow(), WM_COMMAND, MAKEWPARAM(languageBoxId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    return L"selected " + number(index);
}

std::wstring close(const Arguments&) {
    postOrFail(mainWindow(), WM_CLOSE, 0, 0);
    return L"posted";
}

// text-width FONT DPI TEXT...: the width in device pixels of each text drawn
// in one of the program's fonts (its index of FontRole) at a DPI, one line
// each, as DrawTextW measures a single line of it. The font is made from the
// program's own font table, in the same Wine prefix, so it is the face the
// program gets (Wine's stand-in for Segoe UI).
std::wstring textWidth(const Arguments& args) {
    const auto role = static_cast<std::size_t>(args.integer(1));
    if (role >= kelmocut::window::fontSpecs.size()) throw Failure{L"no such font"};
    const kelmocut::window::FontSpec& spec = kelmocut::window::fontSpecs[role];
    const int dpi = args.integer(2);
    const std::wstring face(spec.face.begin(), spec.face.end());
    HFONT font = CreateFontW(kelmocut::window::fontHeight(spec, dpi), 0, 0, 0, spec.weight, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    HDC dc = GetDC(nullptr);
    if (font == nullptr || dc == nullptr) {
        if (font != nullptr) DeleteObject(font);
        if (dc != nullptr) ReleaseDC(nullptr, dc);
        throw Failure{L"no font or screen to measure with"};
    }
    HGDIOBJ previous = SelectObject(dc, font);
    std::wstring answer;
    for (std::size_t i = 3; i < args.words.size(); ++i) {
        const std::wstring& text = args.words[i];
        RECT box{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        if (!answer.empty()) answer += L"\n";
        answer += number(box.right - box.left);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return answer;
}

// metrics: the input rules a harness has to keep to (two clicks within the
// double-click time and the double-click rectangle of each other are one
// double click), and the id of the file dialogs' name box, which takes a
// typed path.
std::wstring metrics(const Arguments&) {
    return L"doubleClickTime " + number(GetDoubleClickTime()) + L"\ndoubleClickWidth " +
           number(GetSystemMetrics(SM_CXDOUBLECLK)) + L"\ndoubleClickHeight " +
           number(GetSystemMetrics(SM_CYDOUBLECLK)) + L"\nfileNameBox " + number(fileNameBoxId);
}

// --- dialogs ------------------------------------------------------------------

DWORD programProcess() {
    HWND main = FindWindowW(mainClass, nullptr);
    return main == nullptr ? 0 : processOf(main);
}

// Visible top-level dialogs (#32770) of the program, in Z order.
std::vector<HWND> programDialogs() {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    };
    Search search{programProcess(), {}};
    if (search.processId == 0) {
        return {};
    }
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(data);
            if (className(window) == L"#32770" && IsWindowVisible(window) && processOf(window) == s.processId) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A descendant of a window with the given id and class; nullptr when none.
HWND findDescendant(HWND parent, int id, const std::wstring& wantedClass) {
    struct Search {
        int id;
        const std::wstring* wantedClass;
        HWND found;
    };
    Search search{id, &wantedClass, nullptr};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) == s.id && className(window) == *s.wantedClass) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool isMessageBox(HWND dialog) { return GetDlgItem(dialog, messageBoxTextId) != nullptr; }
bool isFileDialog(HWND dialog) { return findDescendant(dialog, fileNameBoxId, L"ComboBoxEx32") != nullptr; }
// Wine's print dialog (the classic one, which PrintDlgExW shows as well)
// names the printer in a combo box with this id (cmb4 of dlgs.h).
constexpr int printerNameBoxId = 0x473;
bool isPrintDialog(HWND dialog) {
    return !isMessageBox(dialog) && findDescendant(dialog, printerNameBoxId, L"ComboBox") != nullptr;
}
bool isRowEditor(HWND dialog) {
    return !isMessageBox(dialog) && !isFileDialog(dialog) && !isPrintDialog(dialog) &&
           GetDlgItem(dialog, firstFieldId) != nullptr;
}

std::wstring dialogKind(HWND dialog) {
    return isMessageBox(dialog)    ? L"box"
           : isFileDialog(dialog)  ? L"file"
           : isPrintDialog(dialog) ? L"print"
           : isRowEditor(dialog)   ? L"editor"
                                   : L"other";
}

// The kind and caption of a message box's owner: "main", "editor CAPTION", ...
std::wstring ownerOf(HWND box) {
    HWND owner = GetWindow(box, GW_OWNER);
    if (owner == nullptr) {
        return L"none";
    }
    if (owner == FindWindowW(mainClass, nullptr)) {
        return L"main";
    }
    return (className(owner) == L"#32770" ? dialogKind(owner) : className(owner)) + L" " + oneLine(controlText(owner));
}

HWND findRowEditor() {
    for (HWND dialog : programDialogs()) {
        if (isRowEditor(dialog)) {
            return dialog;
        }
    }
    return nullptr;
}

HWND waitRowEditor(DWORD timeoutMs) {
    HWND editor = nullptr;
    if (!pollUntil(timeoutMs, [&] { return (editor = findRowEditor()) != nullptr; })) {
        throw Failure{L"timeout: no row editor"};
    }
    return editor;
}

// Waits until the program answers messages again: its thread is back in a
// message loop, the main one or a dialog's.
void settle() {
    if (HWND main = FindWindowW(mainClass, nullptr)) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, sendTimeoutMs, &ignored);
    }
}

// dialogs: one line per open dialog of the program, "KIND caption".
std::wstring dialogs(const Arguments&) {
    std::wstring result;
    for (HWND dialog : programDialogs()) {
        if (!result.empty()) {
            result += L'\n';
        }
        result += dialogKind(dialog) + L" " + oneLine(controlText(dialog));
    }
    return result;
}

// Visible popup menus (#32768) of the program: the system menu once Alt+Space
// has opened it.
bool programMenuOpen() {
    struct Search {
        DWORD processId;
        bool found;
    };
    Search search{programProcess(), false};
    if (search.processId == 0) return false;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(data);
            if (className(window) == L"#32768" && IsWindowVisible(window) && processOf(window) == s.processId) {
                s.found = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// wait-menu: waits until a menu of the program is open (keys then go to it).
std::wstring waitMenu(const Arguments& args) {
    if (!pollUntil(args.timeoutMs(), [] { return programMenuOpen(); })) throw Failure{L"timeout: no menu opens"};
    return L"open";
}

// wait-no-menu: waits until no menu of the program is open.
std::wstring waitNoMenu(const Arguments& args) {
    if (!pollUntil(args.timeoutMs(), [] { return !programMenuOpen(); })) {
        throw Failure{L"timeout: a menu is still open"};
    }
    return L"closed";
}

std::wstring waitNoDialogs(const Arguments& args) {
    if (!pollUntil(args.timeoutMs(), [] { return programDialogs().empty(); })) {
        throw Failure{L"timeout: a dialog is still open"};
    }
    return L"none";
}

// editor: waits for the row editor; its caption, then "ID text" per field.
std::wstring editor(const Arguments& args) {
    HWND dialog = waitRowEditor(args.timeoutMs());
    std::wstring result = L"caption " + oneLine(controlText(dialog));
    for (int id = firstFieldId; HWND field = GetDlgItem(dialog, id); ++id) {
        result += L"\n" + number(id) + L" " + oneLine(controlText(field));
    }
    return result;
}

HWND focusedWindow();
std::wstring describeFocus(HWND focus);

// editor-gone: waits until the row editor has closed; then where the focus is.
std::wstring editorGone(const Arguments& args) {
    if (!pollUntil(args.timeoutMs(), [] { return findRowEditor() == nullptr; })) {
        throw Failure{L"timeout: the row editor is still open"};
    }
    settle();
    return L"gone\nfocus " + describeFocus(focusedWindow());
}

std::wstring setField(const Arguments& args) {
    HWND field = GetDlgItem(waitRowEditor(args.timeoutMs()), args.integer(1));
    if (field == nullptr) {
        throw Failure{L"no field " + args.word(1)};
    }
    const std::wstring text = args.words.size() > 2 ? args.word(2) : std::wstring();
    sendOrFail(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return L"set " + args.word(1);
}

// click ID: a button of the row editor, as a click on it reports itself.
std::wstring click(const Arguments& args) {
    const int id = args.integer(1);
    HWND dialog = waitRowEditor(args.timeoutMs());
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) {
        throw Failure{L"the row editor has no button " + number(id)};
    }
    postOrFail(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return L"clicked " + number(id);
}

// close-editor: what the close box of the caption sends.
std::wstring closeEditor(const Arguments& args) {
    postOrFail(waitRowEditor(args.timeoutMs()), WM_SYSCOMMAND, SC_CLOSE, 0);
    return L"posted";
}

HWND focusedWindow() {
    HWND main = mainWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) {
        throw Failure{L"GetGUIThreadInfo failed"};
    }
    return info.hwndFocus;
}

std::wstring describeFocus(HWND focus) {
    if (focus == nullptr) {
        return L"none";
    }
    HWND top = GetAncestor(focus, GA_ROOT);
    const std::wstring where = top == FindWindowW(mainClass, nullptr) ? L"main"
                               : className(top) == L"#32770"          ? dialogKind(top)
                                                                      : className(top);
    return className(focus) + L" " + number(GetDlgCtrlID(focus)) + L" in " + where;
}

// The X window Wine keeps for a top-level window, 0 when there is none.
unsigned long long xWindowOf(HWND window) {
    return static_cast<unsigned long long>(
        reinterpret_cast<std::size_t>(GetPropW(GetAncestor(window, GA_ROOT), L"__wine_x11_whole_window")));
}

// The active top-level window of the whole session, as a failure tells it:
// "main", "none", or its class and caption.
std::wstring describeForeground() {
    HWND foreground = GetForegroundWindow();
    if (foreground == nullptr) return L"none";
    if (foreground == FindWindowW(mainClass, nullptr)) return L"main";
    return className(foreground) + L" \"" + oneLine(controlText(foreground)) + L"\"";
}

// wait-focus ID [--in WHERE]: waits until the control with that id (any
// control for "any") has the keyboard focus, inside the main window, the editor, a box or a file
// dialog when --in says which; then its description and its top-level
// window's X window.
std::wstring waitFocus(const Arguments& args) {
    const bool anyId = args.word(1) == L"any";
    const int id = anyId ? 0 : args.integer(1);
    const std::wstring where = args.option(L"--in");
    HWND found = nullptr;
    if (!pollUntil(args.timeoutMs(), [&] {
            found = focusedWindow();
            if (found == nullptr || (!anyId && GetDlgCtrlID(found) != id)) return false;
            if (where.empty()) return true;
            const std::wstring described = describeFocus(found);
            const std::wstring tail = L" in " + where;
            return described.size() >= tail.size() &&
                   described.compare(described.size() - tail.size(), std::wstring::npos, tail) == 0;
        })) {
        throw Failure{L"timeout: the focus is on " + describeFocus(found) + L", the foreground window is " +
                      describeForeground()};
    }
    return describeFocus(found) + L"\nxwindow " + std::to_wstring(xWindowOf(found));
}

// focus-text: the selection, the text limit and the text of the edit control
// that has the focus ("sel START END", "limit N", "text ..."), for typing
// that waits until each letter has arrived.
std::wstring focusText(const Arguments&) {
    HWND focus = focusedWindow();
    if (focus == nullptr) {
        throw Failure{L"nothing has the focus"};
    }
    const auto selection = static_cast<DWORD>(sendOrFail(focus, EM_GETSEL, 0, 0));
    const auto limit = static_cast<long long>(sendOrFail(focus, EM_GETLIMITTEXT, 0, 0));
    return L"sel " + number(LOWORD(selection)) + L" " + number(HIWORD(selection)) + L"\nlimit " + number(limit) +
           L"\ntext " + oneLine(controlText(focus));
}

HWND waitFileDialog(const std::wstring& caption, DWORD timeoutMs) {
    HWND found = nullptr;
    const bool ready = pollUntil(timeoutMs, [&] {
        for (HWND dialog : programDialogs()) {
            if (isFileDialog(dialog) && controlText(dialog) == caption) {
                found = dialog;
                return true;
            }
        }
        return false;
    });
    if (!ready) {
        std::wstring open;
        for (HWND dialog : programDialogs()) {
            open += L" [" + dialogKind(dialog) + L" " + oneLine(controlText(dialog)) + L"]";
        }
        throw Failure{L"timeout: no file dialog captioned " + caption + L"; open:" + open};
    }
    return found;
}

// The folder the open or save dialog shows (CDM_GETFOLDERPATH, answered into
// a block of the program's memory).
std::wstring folderOf(HWND dialog) {
    ProcessHandle process(processOf(dialog));
    RemoteBlock block(process.get(), textUnits * sizeof(wchar_t));
    const wchar_t empty = L'\0';
    block.write(0, &empty, sizeof empty);
    if (sendOrFail(dialog, CDM_GETFOLDERPATH, textUnits, reinterpret_cast<LPARAM>(block.at(0))) <= 0) {
        return L"-";
    }
    std::vector<wchar_t> text(textUnits, L'\0');
    block.read(0, text.data(), text.size() * sizeof(wchar_t));
    text.back() = L'\0';
    return text.data();
}

// file-dialog TITLE [ok PATH | cancel]: waits for the open or save dialog
// with that caption and prints the proposed name and the type box; with ok,
// types PATH into the name box and presses OK, with cancel presses Cancel;
// then waits until the dialog has gone or a message box has come up over it.
std::wstring fileDialog(const Arguments& args) {
    HWND dialog = waitFileDialog(args.word(1), args.timeoutMs());
    HWND nameBox = findDescendant(dialog, fileNameBoxId, L"ComboBoxEx32");
    HWND nameEdit = findDescendant(dialog, fileNameBoxId, L"Edit");
    HWND typeBox = GetDlgItem(dialog, fileTypeBoxId);
    std::wstring result = L"name " + oneLine(controlText(nameEdit != nullptr ? nameEdit : nameBox));
    result += L"\nfolder " + folderOf(dialog);
    result += L"\ntype " + (typeBox == nullptr ? std::wstring(L"-") : oneLine(controlText(typeBox)));
    if (args.words.size() < 3) {
        return result;
    }
    const std::wstring action = args.word(2);
    int button = IDCANCEL;
    if (action == L"ok") {
        const std::wstring path = args.word(3);
        sendOrFail(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        button = IDOK;
    } else if (action != L"cancel") {
        throw Failure{L"file-dialog: ok PATH or cancel"};
    }
    postOrFail(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    const bool ended = pollUntil(args.timeoutMs(), [dialog] {
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) {
            return true;
        }
        for (HWND box : messageBoxes()) {
            if (GetWindow(box, GW_OWNER) == dialog) {
                return true;
            }
        }
        return false;
    });
    if (!ended) {
        throw Failure{L"timeout: the file dialog is still open"};
    }
    settle();
    return result + L"\n" + (IsWindow(dialog) && IsWindowVisible(dialog) ? L"box over the dialog" : L"closed");
}

// --- printing -----------------------------------------------------------------

// print-dialog [ok | cancel]: waits for the program's print dialog and
// prints its caption, the printer it shows and its owner; with ok or cancel,
// presses that button by its id (without a window manager the dialog takes
// no keys until it has been clicked once) and waits until the dialog has
// gone or a message box has come up over it, and then until the program
// answers messages again (it prints before that, unless printing takes
// longer than a message may wait).
std::wstring printDialog(const Arguments& args) {
    HWND dialog = nullptr;
    if (!pollUntil(args.timeoutMs(), [&] {
            for (HWND candidate : programDialogs()) {
                if (isPrintDialog(candidate)) {
                    dialog = candidate;
                    return true;
                }
            }
            return false;
        })) {
        std::wstring open;
        for (HWND other : programDialogs())
            open += L" [" + dialogKind(other) + L" " + oneLine(controlText(other)) + L"]";
        throw Failure{L"timeout: no print dialog; open:" + open};
    }
    std::wstring result = L"caption " + oneLine(controlText(dialog)) + L"\nprinter " +
                          oneLine(controlText(findDescendant(dialog, printerNameBoxId, L"ComboBox"))) + L"\nowner " +
                          ownerOf(dialog);
    if (args.words.size() < 2) return result;
    const std::wstring action = args.word(1);
    if (action != L"ok" && action != L"cancel") throw Failure{L"print-dialog: ok or cancel"};
    const int button = action == L"ok" ? IDOK : IDCANCEL;
    postOrFail(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    const bool ended = pollUntil(args.timeoutMs(), [dialog] {
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
        for (HWND box : messageBoxes()) {
            if (GetWindow(box, GW_OWNER) == dialog) return true;
        }
        return false;
    });
    if (!ended) throw Failure{L"timeout: the print dialog is still open"};
    settle();
    return result + L"\n" + (IsWindow(dialog) && IsWindowVisible(dialog) ? L"box over the dialog" : L"closed");
}

// printer-caps: the default printer's name and the page its DC describes
// with the printer's own defaults, as the program's DC from the print
// dialog does: "printer NAME", "paper W H" (PHYSICALWIDTH, PHYSICALHEIGHT),
// "offset X Y" (PHYSICALOFFSETX, PHYSICALOFFSETY), "printable W H"
// (HORZRES, VERTRES), "dpi X Y" (LOGPIXELSX, LOGPIXELSY).
std::wstring printerCaps(const Arguments&) {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) throw Failure{L"no default printer"};
    std::vector<wchar_t> name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) throw Failure{L"GetDefaultPrinterW failed"};
    HDC dc = CreateDCW(L"WINSPOOL", name.data(), nullptr, nullptr);
    if (dc == nullptr) throw Failure{L"CreateDCW failed for " + std::wstring(name.data())};
    const auto caps = [dc](int first, int second) {
        return number(GetDeviceCaps(dc, first)) + L" " + number(GetDeviceCaps(dc, second));
    };
    const std::wstring result = L"printer " + std::wstring(name.data()) + L"\npaper " +
                                caps(PHYSICALWIDTH, PHYSICALHEIGHT) + L"\noffset " +
                                caps(PHYSICALOFFSETX, PHYSICALOFFSETY) + L"\nprintable " + caps(HORZRES, VERTRES) +
                                L"\ndpi " + caps(LOGPIXELSX, LOGPIXELSY);
    DeleteDC(dc);
    return result;
}

// --- what a screen reader asks ---------------------------------------------

// COM on the driver's thread for the accessibility calls, ended on return.
class ComThread {
public:
    ComThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComThread() {
        if (started_) CoUninitialize();
    }
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;

private:
    bool started_;
};

using kelmocut::shell::ScopedInterface;

std::wstring hresultText(HRESULT result) {
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// A text property of an object or of one of its elements; null when it has
// none (S_FALSE or an empty text), the failure's code when it fails.
template <typename Ask>
void writeText(kelmocut::gui::JsonWriter& json, const char* key, Ask ask) {
    BSTR text = nullptr;
    const HRESULT result = ask(&text);
    json.key(key);
    if (result == S_OK && text != nullptr) {
        json.value(std::u16string_view(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
    } else if (SUCCEEDED(result) || result == DISP_E_MEMBERNOTFOUND) {
        json.null();
    } else {
        json.value(toUtf8(L"error " + hresultText(result)));
    }
    if (text != nullptr) SysFreeString(text);
}

// Name, role, value and location (screen x, y, width, height) of an object's
// element (CHILDID_SELF: the object itself).
void writeAccessible(kelmocut::gui::JsonWriter& json, IAccessible* object, LONG id) {
    const VARIANT child = kelmocut::shell::childIdVariant(id);
    writeText(json, "name", [&](BSTR* out) { return object->get_accName(child, out); });
    writeText(json, "value", [&](BSTR* out) { return object->get_accValue(child, out); });
    VARIANT role;
    VariantInit(&role);
    json.key("role");
    if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4) {
        json.value(static_cast<std::int64_t>(role.lVal));
    } else {
        json.null();
    }
    VariantClear(&role);
    LONG left = 0, top = 0, width = 0, height = 0;
    json.key("location");
    if (SUCCEEDED(object->accLocation(&left, &top, &width, &height, child))) {
        json.numbers({left, top, width, height});
    } else {
        json.null();
    }
}

ScopedInterface<IAccessible> accessibleOf(IDispatch* dispatch) {
    IAccessible* object = nullptr;
    if (dispatch == nullptr ||
        FAILED(dispatch->QueryInterface(kelmocut::shell::iidAccessible, reinterpret_cast<void**>(&object)))) {
        return ScopedInterface<IAccessible>();
    }
    return ScopedInterface<IAccessible>(object);
}

// The object a screen reader gets for a window's client area.
ScopedInterface<IAccessible> clientObject(HWND window) {
    IAccessible* object = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(
        window, static_cast<DWORD>(OBJID_CLIENT), kelmocut::shell::iidAccessible, reinterpret_cast<void**>(&object));
    if (FAILED(result) || object == nullptr) {
        throw Failure{L"AccessibleObjectFromWindow failed: " + hresultText(result)};
    }
    return ScopedInterface<IAccessible>(object);
}

std::wstring fromUtf8(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

// accessible [ID]: what a screen reader gets for the main window's client
// area (or a control's, by its id), as JSON: the object's name, value, role
// and location, and each child from AccessibleChildren, an element of the
// object ("id") or an object of its own ("control": the id of its window),
// with its name, value, role and location, and for an object that of the
// client area of its window.
std::wstring accessible(const Arguments& args) {
    const ComThread com;
    HWND window = args.words.size() > 1 ? control(args.integer(1)) : mainWindow();
    const ScopedInterface<IAccessible> object = clientObject(window);
    kelmocut::gui::JsonWriter json;
    json.beginObject();
    writeAccessible(json, object.get(), CHILDID_SELF);
    LONG count = 0;
    const HRESULT counted = object.get()->get_accChildCount(&count);
    if (FAILED(counted)) throw Failure{L"get_accChildCount failed: " + hresultText(counted)};
    json.member("childCount", static_cast<std::int64_t>(count));
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG obtained = 0;
    const HRESULT listed = count > 0 ? AccessibleChildren(object.get(), 0, count, children.data(), &obtained) : S_OK;
    if (FAILED(listed)) throw Failure{L"AccessibleChildren failed: " + hresultText(listed)};
    json.key("children");
    json.beginArray();
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        json.beginObject();
        if (child.vt == VT_I4) {
            json.member("id", static_cast<std::int64_t>(child.lVal));
            writeAccessible(json, object.get(), child.lVal);
        } else if (child.vt == VT_DISPATCH) {
            const ScopedInterface<IAccessible> own = accessibleOf(child.pdispVal);
            HWND of = nullptr;
            if (own) WindowFromAccessibleObject(own.get(), &of);
            json.member("control", static_cast<std::int64_t>(of != nullptr ? GetDlgCtrlID(of) : 0));
            if (own) writeAccessible(json, own.get(), CHILDID_SELF);
            // What a screen reader reads of the control: its client area.
            if (of != nullptr) {
                json.key("client");
                json.beginObject();
                writeAccessible(json, clientObject(of).get(), CHILDID_SELF);
                json.endObject();
            }
        } else {
            json.member("variant", static_cast<std::int64_t>(child.vt));
        }
        json.endObject();
        VariantClear(&child);
    }
    json.endArray();
    json.endObject();
    return fromUtf8(json.text());
}

// The events the hook of watch-events has seen, on the main window's client area.
struct SeenEvent {
    DWORD event;
    LONG child;
};
std::vector<SeenEvent>& seenEvents() {
    static std::vector<SeenEvent> events;
    return events;
}
HWND& watchedWindow() {
    static HWND window = nullptr;
    return window;
}

void CALLBACK onWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == watchedWindow() && object == OBJID_CLIENT) seenEvents().push_back(SeenEvent{event, child});
}

// watch-events ACTION ARG --children N,N...: a screen reader's hook (out of
// context, as screen readers hook) on the program's name and value changes;
// then ACTION ("command ID" posts a command, "language N" sets the language
// box); then waits until an event has come for every child id named. JSON:
// the events on the main window's client area in the order they came
// ({"event": "name" | "value" | other number, "child": N}).
std::wstring watchEvents(const Arguments& args) {
    HWND main = mainWindow();
    watchedWindow() = main;
    std::vector<LONG> wanted;
    const std::wstring list = args.option(L"--children");
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(L',', start);
        if (end == std::wstring::npos) end = list.size();
        wanted.push_back(static_cast<LONG>(parseNumber(list.substr(start, end - start))));
        start = end + 1;
    }
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, onWinEvent,
                                         processOf(main), 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) throw Failure{L"SetWinEventHook failed"};
    const std::wstring action = args.word(1);
    if (action == L"command") {
        postOrFail(main, WM_COMMAND, MAKEWPARAM(args.integer(2), 0), 0);
    } else if (action == L"language") {
        HWND box = control(languageBoxId);
        sendOrFail(box, CB_SETCURSEL, static_cast<WPARAM>(args.integer(2)), 0);
        postOrFail(main, WM_COMMAND, MAKEWPARAM(languageBoxId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    } else {
        UnhookWinEvent(hook);
        throw Failure{L"watch-events: command ID or language N"};
    }
    const bool all = pumpUntil(args.timeoutMs(), [&] {
        return std::all_of(wanted.begin(), wanted.end(), [](LONG id) {
            return std::any_of(seenEvents().begin(), seenEvents().end(),
                               [&](const SeenEvent& seen) { return seen.child == id; });
        });
    });
    UnhookWinEvent(hook);
    kelmocut::gui::JsonWriter json;
    json.beginObject();
    json.member("complete", all);
    json.key("events");
    json.beginArray();
    for (const SeenEvent& seen : seenEvents()) {
        json.beginObject();
        json.key("event");
        if (seen.event == EVENT_OBJECT_NAMECHANGE) {
            json.value("name");
        } else if (seen.event == EVENT_OBJECT_VALUECHANGE) {
            json.value("value");
        } else {
            json.value(static_cast<std::int64_t>(seen.event));
        }
        json.member("child", static_cast<std::int64_t>(seen.child));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return fromUtf8(json.text());
}

using Command = std::wstring (*)(const Arguments&);

const std::map<std::wstring, Command>& commands() {
    static const std::map<std::wstring, Command> table = {
        {L"wait-window", waitWindow},
        {L"title", title},
        {L"window-rect", windowRect},
        {L"list-cells", listCells},
        {L"list-headers", listHeaders},
        {L"selected", selected},
        {L"focused", focused},
        {L"list-area", listArea},
        {L"enabled", enabled},
        {L"cell-rect", cellRect},
        {L"control-rect", controlRect},
        {L"resize", resize},
        {L"resize-run", resizeRun},
        {L"switch-away", switchAway},
        {L"front", front},
        {L"wait-tooltip", waitTooltip},
        {L"wait-no-tooltip", waitNoTooltip},
        {L"window-at", windowAt},
        {L"message-box", messageBox},
        {L"answer-box", answerBox},
        {L"command", command},
        {L"select-language", selectLanguage},
        {L"alt-letter", altLetter},
        {L"close", close},
        {L"metrics", metrics},
        {L"text-width", textWidth},
        {L"dialogs", dialogs},
        {L"wait-no-dialogs", waitNoDialogs},
        {L"wait-menu", waitMenu},
        {L"wait-no-menu", waitNoMenu},
        {L"editor", editor},
        {L"editor-gone", editorGone},
        {L"set-field", setField},
        {L"click", click},
        {L"close-editor", closeEditor},
        {L"wait-focus", waitFocus},
        {L"focus-text", focusText},
        {L"file-dialog", fileDialog},
        {L"print-dialog", printDialog},
        {L"printer-caps", printerCaps},
        {L"accessible", accessible},
        {L"watch-events", watchEvents},
        {L"set-sys-colours", setSysColours},
        {L"tell-main", tellMain},
        {L"repaint", repaint},
    };
    return table;
}

Arguments parseArguments(int argc, wchar_t** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::wstring word = argv[i];
        if (word.rfind(L"--", 0) == 0) {
            if (i + 1 >= argc) {
                throw Failure{L"option without a value: " + word};
            }
            args.options[word] = argv[++i];
        } else {
            args.words.push_back(word);
        }
    }
    return args;
}

// Writes the answer, with a line feed, to the file and closes it.
bool writeOutput(FILE* file, const std::wstring& text) {
    const std::string bytes = toUtf8(text + L"\n");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return (file == stdout ? std::fflush(file) == 0 : std::fclose(file) == 0) && written;
}

}  // namespace

extern "C" int wmain(int argc, wchar_t** argv);

// Exit codes: 0 done, 1 the command failed (the answer says why), 4 the
// answer file could not be made.
extern "C" int wmain(int argc, wchar_t** argv) {
    SetProcessDPIAware();
    // The answer file is made before the command runs. A harness that finds
    // no file afterwards knows that the driver never ran (Wine did not start
    // it) and that the command had no effect; an empty file means that it
    // ran and could not answer.
    std::wstring outPath;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::wstring(argv[i]) == L"--out") {
            outPath = argv[i + 1];
        }
    }
    FILE* out = stdout;
    if (!outPath.empty() && (out = _wfopen(outPath.c_str(), L"wb")) == nullptr) {
        std::fwprintf(stderr, L"gui_driver: cannot make %ls\n", outPath.c_str());
        return 4;
    }
    std::wstring result;
    int status = 0;
    try {
        const Arguments args = parseArguments(argc, argv);
        const auto found = commands().find(args.word(0));
        if (found == commands().end()) {
            throw Failure{L"unknown command " + args.word(0)};
        }
        result = found->second(args);
    } catch (const Failure& failure) {
        result = L"error: " + failure.text;
        status = 1;
    }
    if (!writeOutput(out, result)) {
        std::fwprintf(stderr, L"gui_driver: cannot write %ls\n", outPath.c_str());
        return 4;
    }
    return status;
}
