/*
 * Keeps one notification-area icon with a fixed id on the MessageWindow. It is added by Create,
 * added again whenever the shell broadcasts TaskbarCreated, and deleted on destruction. Mouse
 * notifications arrive as kCallbackMessage with the mouse message in lParam and go to the sink as
 * presses, releases and double clicks of the left or right button. The icon and tip are kept as
 * members so each new add restores both.
 */
#include "platform/win32/Win32TrayIcon.h"

#include <shellapi.h>

#include <algorithm>

namespace platform::win32 {
namespace {

NOTIFYICONDATAW DataFor(HWND window) {
    // hWnd and uID together name the icon for every NIM_ADD, NIM_MODIFY and NIM_DELETE.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = Win32TrayIcon::kIconId;
    return data;
}

// The tip is cut to what the taskbar holds, never inside a surrogate pair.
void CopyTip(std::u16string_view tip, wchar_t (&field)[128]) {
    // For example, a 200-unit tip whose 127th unit is a high surrogate is cut to 126 units,
    // leaving room for the terminator.
    std::size_t length = std::min<std::size_t>(tip.size(), std::size(field) - 1);
    if (length > 0 && length < tip.size() && tip[length - 1] >= 0xD800 &&
        tip[length - 1] <= 0xDBFF) {
        --length;
    }
    std::copy_n(tip.begin(), length, field);
    field[length] = L'\0';
}

}  // namespace

std::unique_ptr<Win32TrayIcon> Win32TrayIcon::Create(MessageWindow& window, TrayIconSink& sink,
                                                     std::span<const std::uint8_t> icon_png,
                                                     std::u16string_view tip) {
    auto icon = std::make_unique<Win32TrayIcon>(window, sink, icon_png, tip);
    // When the shell refuses the icon, the object is destroyed and the caller gets null.
    if (!icon->Add()) {
        return nullptr;
    }
    return icon;
}

Win32TrayIcon::Win32TrayIcon(MessageWindow& window, TrayIconSink& sink,
                             std::span<const std::uint8_t> png, std::u16string_view tip)
    : window_(window),
      sink_(sink),
      icon_(png),
      tip_(tip),
      taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {
    // The handlers capture this, so the destructor clears the callback handler.
    window_.SetHandler(kCallbackMessage, [this](WPARAM, LPARAM lParam) { OnNotification(lParam); });
    if (taskbar_created_ != 0) {
        // Re-adding after the taskbar restarts uses the stored icon and tip.
        broadcasts_.SetHandler(taskbar_created_, [this](WPARAM, LPARAM) { Add(); });
        // An elevated program would otherwise not hear the unelevated taskbar.
        ChangeWindowMessageFilterEx(broadcasts_.Handle(), taskbar_created_, MSGFLT_ALLOW, nullptr);
    }
}

Win32TrayIcon::~Win32TrayIcon() {
    NOTIFYICONDATAW data = DataFor(window_.Handle());
    Shell_NotifyIconW(NIM_DELETE, &data);
    // Cleared so callback messages still queued never reach a destroyed object.
    window_.SetHandler(kCallbackMessage, {});
}

bool Win32TrayIcon::Add() {
    NOTIFYICONDATAW data = DataFor(window_.Handle());
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon_.Handle();
    CopyTip(tip_, data.szTip);
    return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void Win32TrayIcon::SetTip(std::u16string_view tip) {
    tip_ = tip;
    NOTIFYICONDATAW data = DataFor(window_.Handle());
    // Only the tip changes; the icon and callback stay as added.
    data.uFlags = NIF_TIP;
    CopyTip(tip_, data.szTip);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void Win32TrayIcon::OnNotification(LPARAM notification) {
    using Kind = MouseEvent::Kind;
    // Mouse moves, middle buttons and any other notifications are ignored.
    switch (static_cast<UINT>(notification)) {
        case WM_LBUTTONDOWN:
            return sink_.OnTrayMouse(Kind::Press, MouseButton::Left);
        case WM_LBUTTONUP:
            return sink_.OnTrayMouse(Kind::Release, MouseButton::Left);
        case WM_LBUTTONDBLCLK:
            return sink_.OnTrayMouse(Kind::DoubleClick, MouseButton::Left);
        case WM_RBUTTONDOWN:
            return sink_.OnTrayMouse(Kind::Press, MouseButton::Right);
        case WM_RBUTTONUP:
            return sink_.OnTrayMouse(Kind::Release, MouseButton::Right);
        case WM_RBUTTONDBLCLK:
            return sink_.OnTrayMouse(Kind::DoubleClick, MouseButton::Right);
        default:
            break;
    }
}

}  // namespace platform::win32
