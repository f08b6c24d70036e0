// Start-up, the message loop with its shortcuts, and the clean-up after it.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "current_document.hpp"
#include "focus_rules.hpp"
#include "main_window.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "platform.hpp"
#include "search_worker.hpp"
#include "shortcuts.hpp"
#include "startup_rules.hpp"
#include "tsv_file.hpp"
#include "ui_language.hpp"

namespace {

using namespace kelmocut;
using namespace kelmocut::window;

// Exit codes of a start that did not get as far as the message loop. The
// class is registered with its two icons, so icons that cannot be loaded
// fail it too.
constexpr int exitClassNotRegistered = 2;
constexpr int exitWindowNotCreated = 3;

// The fonts, icons and image list go when start-up ends, on every path.
struct ReleaseAtExit {
    ReleaseAtExit() = default;
    ReleaseAtExit(const ReleaseAtExit&) = delete;
    ReleaseAtExit& operator=(const ReleaseAtExit&) = delete;
    ~ReleaseAtExit() { releaseResources(); }
};

HICON loadIcon(HINSTANCE instance, std::int32_t logicalSize) {
    const int size = toDevice(logicalSize, globals().uiDpi);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// The screen's DPI; 96 when the screen's device context is not to be had.
int screenDpi() {
    const shell::WindowDC screen(nullptr);
    return screen.get() != nullptr ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 96;
}

// A file named on the command line opens as the Open command opens it;
// whatever goes wrong on that road shows the text of "invalid" once, and the
// example stays.
void openCommandLineFile() {
    int count = 0;
    const shell::ScopedArguments arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments || count != 2) return;
    runShowingFailure(
        [&] {
            const std::u16string path(reinterpret_cast<const char16_t*>(arguments.get()[1]));
            replaceDocument(readWholeFile(path), path, false);
        },
        [](const std::u16string&) { showWarning(globals().mainWindow, invalidText()); });
}

void runMessageLoop() {
    const WindowGlobals& g = globals();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN) {
            const bool ctrlDown = GetKeyState(VK_CONTROL) < 0;
            const auto command = mapShortcut(message.message, message.wParam, ctrlDown, message.hwnd == g.partsList);
            if (command) {
                SendMessageW(g.mainWindow, WM_COMMAND, MAKEWPARAM(*command, 0), 0);
                continue;
            }
            // Enter presses a focused command button, as Space does; the
            // dialog manager would turn it into IDOK instead.
            if (const auto pressed =
                    enterOnButton(message.message, message.wParam, ctrlDown, mainControlId(message.hwnd))) {
                SendMessageW(g.mainWindow, WM_COMMAND, MAKEWPARAM(*pressed, BN_CLICKED),
                             reinterpret_cast<LPARAM>(message.hwnd));
                continue;
            }
        }
        if (!IsDialogMessageW(g.mainWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const ReleaseAtExit release;
    WindowGlobals& g = globals();
    g.instance = instance;
    setCurrentLanguage(chooseLanguage(platform::platform().userInterfaceLanguage()));

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    g.uiDpi = computeUiDpi(screenDpi(), work.right - work.left, work.bottom - work.top);

    g.largeIcon.reset(loadIcon(instance, largeIconLogical));
    g.smallIcon.reset(loadIcon(instance, smallIconLogical));
    if (!g.largeIcon || !g.smallIcon) return exitClassNotRegistered;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // No CS_HREDRAW | CS_VREDRAW: a resize keeps the old picture on the
    // screen until the new one is drawn over it (placeControls invalidates
    // the whole client area without erasing), where those styles would
    // throw it away first and show the window blank or black meanwhile.
    windowClass.style = 0;
    windowClass.lpfnWndProc = mainWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = g.largeIcon.get();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = wide(windowClassName);
    windowClass.hIconSm = g.smallIcon.get();
    if (RegisterClassExW(&windowClass) == 0) return exitClassNotRegistered;

    // The search worker is there before the window, whose creation shows the
    // example and so asks for its search.
    SearchWorker worker([](const BestSearchRequest& request) { return searchBestPlan(request); },
                        [] { PostMessageW(globals().mainWindow, bestPlanReadyMessage, 0, 0); });
    g.searchWorker = &worker;

    const WindowPlacement place = placeMainWindow(DeviceRect{work.left, work.top, work.right, work.bottom}, g.uiDpi);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, wide(windowClassName), wide(currentRecord().windowTitle),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.x, place.y, place.width, place.height,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        g.searchWorker = nullptr;
        if (worker.stop()) ExitProcess(exitWindowNotCreated);
        return exitWindowNotCreated;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    openCommandLineFile();
    runMessageLoop();
    // The window has gone. A search still running is not waited for (the
    // engine cannot stop half-way, and the program is to end at once): the
    // process ends here, which ends the worker's thread with it.
    g.searchWorker = nullptr;
    releaseResources();
    if (worker.stop()) ExitProcess(0);
    return 0;
}
