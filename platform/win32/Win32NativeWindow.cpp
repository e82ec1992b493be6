/*
 * Each Win32NativeWindow owns one top-level HWND, and the shared window procedure finds the object
 * through GWLP_USERDATA. That pointer is stored at WM_NCCREATE from the this pointer passed to
 * CreateWindowExW and cleared in the destructor. Input messages are translated by Win32Input and
 * passed to the sink, while other messages report geometry, state, focus, close requests and lost
 * capture. Present copies the dirty area into a DIB section and paints it at once; PresentLayered
 * copies the whole bitmap and hands it to UpdateLayeredWindow. A modal window disables its owner
 * while shown and enables it again when hidden, when the owner changes and on destruction.
 */
#include "platform/win32/Win32NativeWindow.h"

#include <memory>
#include <string>
#include <utility>

#include "base/Bitmap.h"
#include "platform/win32/Win32Input.h"
#include "platform/win32/WindowClass.h"
#include "platform/windows/WideText.h"

namespace platform::win32 {
namespace {

const wchar_t* ClassName(WNDPROC procedure) {
    // The function-local static registers the class on the first call only; every window uses the
    // same Procedure, so later arguments are not needed.
    static const wchar_t* const name = WindowClass::Register(L"QuelmMicroClientWindow", procedure,
                                                             LoadCursorW(nullptr, IDC_ARROW));
    return name;
}

DWORD StyleOf(const NativeWindowOptions& options) {
    // Undecorated windows are bare popups with no frame, so their client and window rectangles
    // coincide.
    if (!options.caption) {
        return WS_POPUP | WS_CLIPCHILDREN;
    }
    // A dialog's frame is a popup's, as the dialog manager makes it.
    DWORD style = (options.dialog_frame ? WS_POPUP : WS_OVERLAPPED) | WS_CAPTION | WS_SYSMENU |
                  WS_CLIPCHILDREN;
    if (options.resizable) {
        style |= WS_THICKFRAME;
    }
    if (options.minimize_box) {
        style |= WS_MINIMIZEBOX;
    }
    if (options.maximize_box) {
        style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD ExStyleOf(const NativeWindowOptions& options) {
    // WS_EX_APPWINDOW gives the window a taskbar button and WS_EX_TOOLWINDOW keeps it off the
    // taskbar.
    DWORD ex_style = options.taskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (options.caption && options.dialog_frame) {
        ex_style |= WS_EX_DLGMODALFRAME;
    }
    if (options.layered) {
        ex_style |= WS_EX_LAYERED;
    }
    return ex_style;
}

const wchar_t* CursorName(Cursor cursor) {
    switch (cursor) {
        case Cursor::SizeNWSE:
            return IDC_SIZENWSE;
        case Cursor::SizeNESW:
            return IDC_SIZENESW;
        case Cursor::SizeWE:
            return IDC_SIZEWE;
        case Cursor::SizeNS:
            return IDC_SIZENS;
        case Cursor::Arrow:
            break;
    }
    return IDC_ARROW;
}

int ShowCommandOf(ShowCommand command) {
    switch (command) {
        case ShowCommand::Hide:
            return SW_HIDE;
        case ShowCommand::Show:
            return SW_SHOW;
        case ShowCommand::ShowNoActivate:
            return SW_SHOWNA;
        case ShowCommand::Minimize:
            return SW_MINIMIZE;
        case ShowCommand::Maximize:
            return SW_MAXIMIZE;
        case ShowCommand::Restore:
            break;
    }
    return SW_RESTORE;
}

}  // namespace

Win32NativeWindow::Win32NativeWindow(NativeWindowSink& sink, const NativeWindowOptions& options)
    : sink_(sink), options_(options), cursor_(LoadCursorW(nullptr, IDC_ARROW)) {
    // The size and position are placeholders until SetGeometry. this travels as lpCreateParams,
    // and window_ stays null until CreateWindowExW returns.
    window_ = CreateWindowExW(ExStyleOf(options), ClassName(&Win32NativeWindow::Procedure), L"",
                              StyleOf(options), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

Win32NativeWindow::~Win32NativeWindow() {
    // Runs before DestroyWindow so a modal window never leaves its owner disabled.
    EnableOwner(true);
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);  // no more messages reach this object
        DestroyWindow(window_);
    }
}

LRESULT CALLBACK Win32NativeWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE find no pointer stored and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // window_ is still null during CreateWindowExW, so messages sent while creating the window
    // also get default handling.
    if (self == nullptr || self->window_ == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT Win32NativeWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled input skips DefWindowProcW entirely.
    if (HandleInput(message, wParam, lParam)) {
        return 0;
    }
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the picture covers the whole window
        case WM_MOVE:
            ReportGeometry();
            return 0;
        case WM_SIZE:
            sink_.OnNativeState(wParam == SIZE_MINIMIZED, wParam == SIZE_MAXIMIZED);
            ReportGeometry();
            return 0;
        case WM_CLOSE:
            sink_.OnNativeCloseRequest();
            // DefWindowProcW would destroy the window on WM_CLOSE; returning here leaves that to
            // the sink.
            return 0;  // the framework decides
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            sink_.OnNativeFocus(message == WM_SETFOCUS);
            return 0;
        case WM_CAPTURECHANGED:
            // lParam names the window that gains capture. When another window takes it, the grab
            // is reported broken once, and grabbed_ is cleared first.
            if (grabbed_ && reinterpret_cast<HWND>(lParam) != window_) {
                grabbed_ = false;
                sink_.OnNativeGrabBroken();
            }
            return 0;
        case WM_SETCURSOR:
            // Only the client area gets cursor_; borders and caption keep the default resize and
            // arrow cursors through DefWindowProcW.
            if (LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(cursor_);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Leave is reported once per entry: Windows tracks it only when asked after each entry.
bool Win32NativeWindow::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto mouse = Win32Input::Mouse(window_, message, wParam, lParam)) {
        // A move with no leave tracking active arms it; if TrackMouseEvent fails, the next move
        // tries again.
        if (message == WM_MOUSEMOVE && !tracking_leave_) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window_, 0};
            tracking_leave_ = TrackMouseEvent(&track) != FALSE;
        }
        if (message == WM_MOUSELEAVE) {
            tracking_leave_ = false;
        }
        sink_.OnNativeMouse(*mouse);
        return true;
    }
    if (const auto key = Win32Input::Key(message, wParam, lParam)) {
        sink_.OnNativeKey(*key);
        return true;
    }
    return false;
}

// Before anything was presented the window asks the framework for its content.
void Win32NativeWindow::Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    // With nothing presented yet, the sink is told instead; EndPaint validates the region either
    // way.
    if (picture_.Empty()) {
        sink_.OnNativeExpose();
    } else {
        const RECT& r = paint.rcPaint;
        // Only the invalid rectangle is copied, at the same coordinates in window and picture.
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture_.Dc(), r.left, r.top,
               SRCCOPY);
    }
    EndPaint(window_, &paint);
}

// Screen coordinates of the whole window, or of the client area for a captioned one.
void Win32NativeWindow::ReportGeometry() {
    RECT rect{};
    if (options_.caption) {
        // The two-point call maps the RECT's corners as two POINTs into screen coordinates.
        GetClientRect(window_, &rect);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        GetWindowRect(window_, &rect);
    }
    sink_.OnNativeGeometry({rect.left, rect.top, rect.right, rect.bottom});
}

void Win32NativeWindow::SetGeometry(const base::Rect& screen_rect) {
    RECT rect{screen_rect.left, screen_rect.top, screen_rect.right, screen_rect.bottom};
    if (options_.caption) {
        // This inverts ReportGeometry: the client rectangle is grown by the frame that the same
        // style and extended style produce, so the reported geometry matches the requested one.
        AdjustWindowRectEx(&rect, StyleOf(options_), FALSE, ExStyleOf(options_));
    }
    SetWindowPos(window_, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A modal window keeps its owner from input while it is shown.
void Win32NativeWindow::Show(ShowCommand command) {
    if (options_.modal) {
        // Any command other than Hide, Minimize included, disables the owner.
        EnableOwner(command == ShowCommand::Hide);
    }
    ShowWindow(window_, ShowCommandOf(command));
}

void Win32NativeWindow::EnableOwner(bool enabled) {
    if (options_.modal && owner_ != nullptr) {
        EnableWindow(owner_, enabled);
    }
}

void Win32NativeWindow::SetTitle(std::u16string_view title) {
    SetWindowTextW(window_, windows::Wide(title).c_str());
}

void Win32NativeWindow::SetIcon(std::span<const std::uint8_t> png) {
    // A PNG that fails to decode leaves the current icon in place; icon_ keeps the new handle
    // alive while the window uses it.
    auto icon = std::make_unique<PngIcon>(png);
    if (icon->Handle() == nullptr) {
        return;
    }
    const auto handle = reinterpret_cast<LPARAM>(icon->Handle());
    SendMessageW(window_, WM_SETICON, ICON_BIG, handle);
    SendMessageW(window_, WM_SETICON, ICON_SMALL, handle);
    icon_ = std::move(icon);
}

void Win32NativeWindow::SetOwner(NativeWindow* owner) {
    // The previous owner is enabled first so it is not left disabled after the switch.
    EnableOwner(true);
    auto* native = dynamic_cast<Win32NativeWindow*>(owner);
    owner_ = native != nullptr ? native->window_ : nullptr;
    // On a top-level window GWLP_HWNDPARENT sets the owner, not a parent.
    SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
    // A modal window already on screen disables its new owner straight away, as Show would have
    // done.
    if (options_.modal && IsWindowVisible(window_)) {
        EnableOwner(false);
    }
}

// The taskbar reads the style when the window is shown, so a shown window is shown again.
void Win32NativeWindow::SetTaskbarVisible(bool visible) {
    options_.taskbar = visible;
    const bool shown = IsWindowVisible(window_) != FALSE;
    if (shown) {
        ShowWindow(window_, SW_HIDE);
    }
    SetWindowLongPtrW(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(options_)));
    if (shown) {
        ShowWindow(window_, SW_SHOWNA);
    }
}

void Win32NativeWindow::Raise() {
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32NativeWindow::Focus() {
    SetForegroundWindow(window_);
    SetFocus(window_);
}

// On the screen when this returns.
void Win32NativeWindow::Present(const base::Bitmap& content, const base::Rect& dirty) {
    // UpdateWindow sends WM_PAINT synchronously, so the copy reaches the screen before Present
    // returns.
    if (!picture_.CopyFrom(content, dirty)) {
        return;
    }
    const RECT area{dirty.left, dirty.top, dirty.right, dirty.bottom};
    InvalidateRect(window_, &area, FALSE);
    UpdateWindow(window_);
}

bool Win32NativeWindow::PresentLayered(const base::Bitmap& content, base::Point screen_position) {
    // A window created without options_.layered never presents this way and reports false.
    if (!options_.layered ||
        !picture_.CopyFrom(content, {0, 0, static_cast<int>(content.GetWidth()),
                                     static_cast<int>(content.GetHeight())})) {
        return false;
    }
    POINT position{screen_position.x, screen_position.y};
    SIZE size{picture_.Width(), picture_.Height()};
    POINT origin{0, 0};
    // A constant alpha of 255 leaves each pixel's own alpha in charge; UpdateLayeredWindow treats
    // the colours as already multiplied by that alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return UpdateLayeredWindow(window_, nullptr, &position, &size, picture_.Dc(), &origin, 0,
                               &blend, ULW_ALPHA) != FALSE;
}

void Win32NativeWindow::SetCursor(Cursor cursor) {
    cursor_ = LoadCursorW(nullptr, CursorName(cursor));
    POINT pointer;
    // The cursor changes at once only while the pointer is over this window itself; otherwise the
    // next WM_SETCURSOR applies cursor_.
    if (GetCursorPos(&pointer) && WindowFromPoint(pointer) == window_) {
        ::SetCursor(cursor_);
    }
}

bool Win32NativeWindow::GrabPointer() {
    SetCapture(window_);
    // SetCapture can fail to take capture, so the result is checked with GetCapture.
    grabbed_ = GetCapture() == window_;
    return grabbed_;
}

void Win32NativeWindow::UngrabPointer() {
    // grabbed_ is cleared before ReleaseCapture so the WM_CAPTURECHANGED it causes is not reported
    // as a broken grab.
    grabbed_ = false;
    if (GetCapture() == window_) {
        ReleaseCapture();
    }
}

// The system's own move loop, as a click on a caption starts it; it returns when the button
// is released.
void Win32NativeWindow::BeginMoveDrag(base::Point screen_point) {
    UngrabPointer();
    // A caption click's lParam is in screen coordinates. SendMessageW returns only after the move
    // loop ends, with capture released beforehand.
    SendMessageW(window_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen_point.x, screen_point.y));
}

}  // namespace platform::win32
