// The floor of the start-up benchmark: the least a Win32 program with a
// report-style list view does before its window shows its title. One class,
// one window, one SysListView32 child filling it, a title, a message loop.
#include <windows.h>

#include <commctrl.h>

namespace {

// Creates a window whose WM_CREATE handler adds the list view, sets the title once both exist,
// then dispatches messages until WM_DESTROY ends the loop.
constexpr wchar_t className[] = L"KelmoMinimal";
constexpr wchar_t windowTitle[] = L"Minimal list window";

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The 1 by 1 size is only a placeholder, since WM_SIZE stretches the list over the
            // client area; WM_SIZE finds it by the child id 1 given here.
            CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 1, 1, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)),
                            reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance, nullptr);
            return 0;
        case WM_SIZE:
            MoveWindow(GetDlgItem(window, 1), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // This comes before the main window is created, because WM_CREATE, which needs the list view
    // class, runs inside that CreateWindowExW call.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index is passed plus one, so that index 0 is not mistaken for a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    if (RegisterClassExW(&windowClass) == 0) return 2;

    HWND window = CreateWindowExW(0, className, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 3;
    SetWindowTextW(window, windowTitle);
    ShowWindow(window, showCommand);
    // Sends WM_PAINT directly if an area needs painting, without waiting for the loop.
    UpdateWindow(window);

    MSG message{};
    // Comparing with 0 stops on WM_QUIT (0) and also on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
