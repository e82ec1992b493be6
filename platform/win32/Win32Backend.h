// The Win32 backend: Win32 windows and the thread's message queue, GDI for presenting, the
// system's WebBrowser control for pages.
// Implemented:
//  [x] Top-level windows, undecorated or captioned, owned, modal (the owner is disabled while
//      shown), with or without a taskbar button; painted from a DIB copy of what was presented.
//  [x] Layered windows through UpdateLayeredWindow: per-pixel alpha, clicks pass through
//      transparent pixels.
//  [x] Mouse (wheel included), keys with the typed character, capture, cursors, the system's
//      move loop, maximising by the system.
//  [x] Global hot keys (RegisterHotKey), a tray icon (Shell_NotifyIconW, added again when the
//      taskbar restarts), message boxes, ShellExecuteW, the primary monitor's work area.
//  [x] Web views: the WebBrowser control through COM, window.external, new windows cancelled
//      and reported, cookies deleted through WinINet; loads reported as they start, finish and
//      fail (network failures only), the host's own pages written into a blank document.
// Missing:
//  [ ] A page ground while loading (WebViewSettings::loading_colour) and the waiting text over
//      it (waiting_text): the control keeps its own.
//  [ ] Lost pages: the control runs pages in this process and never reports one lost.
//  [ ] Unresponsive pages: a script that never ends blocks this process itself; the control
//      asks the player whether to stop it. EndPage only loads the page again.
//  [ ] Muting one view: muting mutes the whole process's audio session.
//  [ ] A choice of renderer: the control draws pages its own way.
//  [ ] Work areas of monitors other than the primary one.

#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/Backend.h"

namespace platform::win32 {

class MessageWindow;

// The windowing system on Windows: Win32 windows and the thread's message queue, COM for the
// browser control, the taskbar's notification area and the system's hot keys. This header
// leaves windows.h out: main() also sees the framework's own Windows vocabulary.
class Win32Backend final : public Backend {
  public:
    // Starts COM (OLE) for the user-interface thread; throws std::runtime_error when it cannot.
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    std::unique_ptr<NativeWindow> CreateNativeWindow(NativeWindowSink& sink,
                                                     const NativeWindowOptions& options) override;
    void WaitForEvents() override;
    std::uint64_t StartTimer(int milliseconds, std::function<void()> fire) override;
    void StopTimer(std::uint64_t id) override;
    base::Rect WorkArea() override;
    base::Point CursorPosition() override;
    MessageBoxAnswer ShowMessageBox(NativeWindow* owner, std::u16string_view text,
                                    std::u16string_view caption,
                                    MessageBoxButtons buttons) override;
    bool OpenUri(std::string_view uri) override;
    int GrabHotKey(unsigned modifiers, std::uint8_t virtual_key, const HotKeyLabel& label,
                   std::function<void()> pressed) override;
    void UngrabHotKey(int handle) override;
    // RegisterHotKey's keys reach every program.
    HotKeyReach HotKeysReach() override { return HotKeyReach::AllPrograms; }
    std::unique_ptr<WebView> CreateWebView(NativeWindow& parent, WebViewSink& sink,
                                           const WebViewSettings& settings) override;
    void ClearWebCookies() override;
    std::unique_ptr<TrayIcon> CreateTrayIcon(TrayIconSink& sink,
                                             std::span<const std::uint8_t> icon_png,
                                             std::u16string_view tip) override;

    // The system's timer procedure reports here, with the system's id of the timer.
    void OnSystemTimer(std::uintptr_t system_id);

  private:
    struct Timer {
        std::uint64_t id;
        std::function<void()> fire;
    };

    std::unique_ptr<MessageWindow> messages_;
    // Keyed by the system's timer id, which the timer procedure receives.
    std::map<std::uintptr_t, Timer> timers_;
    std::uint64_t next_timer_id_ = 1;
    std::map<int, std::function<void()>> hot_keys_;
    int next_hot_key_ = 1;
};

}  // namespace platform::win32
