// Handles of the shell that release themselves: fonts, pens, icons, the
// image list, the argument array of the command line, COM interfaces, a
// window's device context, a printer's device context and the memory blocks
// the print dialog hands back, an object selected into a device context and
// the wait cursor. Each owner is move-only and releases on every path out of
// its scope.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <utility>

namespace kelmocut::shell {

// Owns a handle that Release gives back; a null handle owns nothing.
template <typename Handle, auto Release>
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : handle_(handle) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    ~ScopedHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    // Releases the handle held (if any) and takes another.
    void reset(Handle handle = nullptr) {
        if (handle_ != nullptr) Release(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

inline void deleteFont(HFONT font) { DeleteObject(font); }
inline void deletePen(HPEN pen) { DeleteObject(pen); }
inline void deleteBitmap(HBITMAP bitmap) { DeleteObject(bitmap); }
inline void deleteDC(HDC dc) { DeleteDC(dc); }
inline void destroyIcon(HICON icon) { DestroyIcon(icon); }
inline void destroyImageList(HIMAGELIST list) { ImageList_Destroy(list); }
inline void freeArguments(LPWSTR* arguments) { LocalFree(arguments); }
inline void freeGlobal(HGLOBAL memory) { GlobalFree(memory); }

using ScopedFont = ScopedHandle<HFONT, deleteFont>;
using ScopedPen = ScopedHandle<HPEN, deletePen>;
using ScopedIcon = ScopedHandle<HICON, destroyIcon>;
using ScopedImageList = ScopedHandle<HIMAGELIST, destroyImageList>;
using ScopedBitmap = ScopedHandle<HBITMAP, deleteBitmap>;
// A memory device context of CreateCompatibleDC.
using ScopedMemoryDC = ScopedHandle<HDC, deleteDC>;
// The printer's device context that the print dialog made (PD_RETURNDC).
using ScopedPrinterDC = ScopedHandle<HDC, deleteDC>;
// A movable memory block of GlobalAlloc: the print dialog's DEVMODE and
// DEVNAMES.
using ScopedGlobal = ScopedHandle<HGLOBAL, freeGlobal>;
// The array CommandLineToArgvW returns.
using ScopedArguments = ScopedHandle<LPWSTR*, freeArguments>;

// A COM interface held with one reference, given back with Release.
template <typename Interface>
inline void releaseInterface(Interface* object) {
    object->Release();
}
template <typename Interface>
using ScopedInterface = ScopedHandle<Interface*, releaseInterface<Interface>>;

// The device context of a window (nullptr: the screen), from GetDC to
// ReleaseDC. get() is null when GetDC failed.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context; the one it replaced is selected
// back when this goes.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The wait cursor, shown while the program is busy without taking input
// (printing); the cursor before it comes back when this goes.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

}  // namespace kelmocut::shell
