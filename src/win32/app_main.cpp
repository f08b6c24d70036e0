// Start-up, the message loop with its shortcuts, and the clean-up after it.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "current_document.hpp"
#include "main_window.hpp"
#include "message_catalog.hpp"
#include "platform.hpp"
#include "shortcuts.hpp"
#include "startup_rules.hpp"
#include "tsv_file.hpp"
#include "ui_language.hpp"

namespace {

using namespace kelmocut;
using namespace kelmocut::window;

constexpr int exitClassNotRegistered = 2;
constexpr int exitWindowNotCreated = 3;

HICON loadIcon(HINSTANCE instance, std::int32_t logicalSize) {
    const int size = toDevice(logicalSize, globals().uiDpi);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// A file named on the command line opens as the Open command opens it;
// whatever goes wrong on that road shows the text of "invalid" once, and the
// example stays.
void openCommandLineFile() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return;
    if (count == 2) {
        try {
            const std::u16string path(reinterpret_cast<const char16_t*>(arguments[1]));
            replaceDocument(readWholeFile(path), path, false);
        } catch (...) {
            try {
                showWarning(globals().mainWindow, localText("invalid"));
            } catch (...) {
            }
        }
    }
    LocalFree(arguments);
}

void runMessageLoop() {
    const WindowGlobals& g = globals();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN) {
            const auto command = mapShortcut(message.message, message.wParam, GetKeyState(VK_CONTROL) < 0,
                                             message.hwnd == g.partsList);
            if (command) {
                SendMessageW(g.mainWindow, WM_COMMAND, MAKEWPARAM(*command, 0), 0);
                continue;
            }
        }
        if (!IsDialogMessageW(g.mainWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void releaseResources() {
    WindowGlobals& g = globals();
    if (g.rowHeightImages != nullptr) ImageList_Destroy(g.rowHeightImages);
    for (HFONT font : g.fonts) {
        if (font != nullptr) DeleteObject(font);
    }
    if (g.smallIcon != nullptr) DestroyIcon(g.smallIcon);
    if (g.largeIcon != nullptr) DestroyIcon(g.largeIcon);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WindowGlobals& g = globals();
    g.instance = instance;
    setCurrentLanguage(chooseLanguage(platform::platform().userInterfaceLanguage()));

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    g.uiDpi = computeUiDpi(screenDpi, work.right - work.left, work.bottom - work.top);

    g.largeIcon = loadIcon(instance, largeIconLogical);
    g.smallIcon = loadIcon(instance, smallIconLogical);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = g.largeIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = wide(windowClassName);
    windowClass.hIconSm = g.smallIcon;
    if (RegisterClassExW(&windowClass) == 0) {
        releaseResources();
        return exitClassNotRegistered;
    }

    const WindowPlacement place =
        placeMainWindow(DeviceRect{work.left, work.top, work.right, work.bottom}, g.uiDpi);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, wide(windowClassName), wide(currentRecord().windowTitle),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.x, place.y, place.width, place.height,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        releaseResources();
        return exitWindowNotCreated;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    openCommandLineFile();
    runMessageLoop();
    releaseResources();
    return 0;
}
