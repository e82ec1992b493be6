// The GTK backend: GTK 3 on X11 with GLib's event loop, WebKitGTK for pages.
// Implemented:
//  [x] Top-level windows, undecorated or captioned, owned, modal, with or without a taskbar
//      button; each keeps a copy of what was presented and repaints from it.
//  [x] Layered windows: per-pixel alpha where a compositor runs, input and bounding shapes cut
//      from the alpha, so clicks pass through transparent pixels; on the screen at once.
//  [x] Mouse (wheel included), keys as Windows virtual-key codes with the typed character,
//      pointer grabs, cursors, move drags (the window manager's, or GTK's without one).
//  [x] Global hot keys (X11 key grabs; inside a Wayland session the desktop portal's global
//      shortcuts where it has them), a tray icon (StatusNotifierItem, else XEmbed), message
//      boxes, the desktop's default browser, the primary monitor's work area.
//  [x] Web views, loaded as a module on first use: loads reported as they start, finish and
//      fail, a dead web process reported as a lost page once every view of it has heard, the
//      host's own pages shown under the failed address, muting per view, the renderer chosen
//      from the GL devices.
// Missing:
//  [ ] Wayland: X11 only, so a Wayland session runs it through XWayland.
//  [ ] Desktop scaling: GDK_SCALE is forced to 1 and the program draws in device pixels.
//  [ ] Maximising by the window manager: Maximize only shows the window; the framework gives
//      it the work area.
//  [ ] Input methods in the program's own windows (pages have the engine's).
//  [ ] Work areas of monitors other than the primary one.

#pragma once

#include <map>
#include <memory>

#include "platform/Backend.h"
#include "platform/gtk/GlobalHotKeys.h"

namespace platform::gtk {

class WebEngine;

// The windowing system on a Linux desktop: GTK 3 on X11, the event loop being GLib's.
class GtkBackend final : public Backend {
  public:
    // Opens the X display; throws std::runtime_error when there is none.
    GtkBackend();
    ~GtkBackend() override;
    GtkBackend(const GtkBackend&) = delete;
    GtkBackend& operator=(const GtkBackend&) = delete;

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
    HotKeyReach HotKeysReach() override;
    std::unique_ptr<WebView> CreateWebView(NativeWindow& parent, WebViewSink& sink,
                                           const WebViewSettings& settings) override;
    void ClearWebCookies() override;
    std::unique_ptr<TrayIcon> CreateTrayIcon(TrayIconSink& sink,
                                             std::span<const std::uint8_t> icon_png,
                                             std::u16string_view tip) override;

  private:
    struct Timer {
        GtkBackend* backend;
        std::uint64_t id;
        unsigned source;
        std::function<void()> fire;
    };
    static int OnTimer(void* timer);
    // Loaded on first use, after the launcher's picture; null when it cannot be.
    WebEngine* Web();

    GdkDisplay* display_;
    GlobalHotKeys hot_keys_;
    // Each timer's address is its GLib callback's data, so it must not move.
    std::map<std::uint64_t, std::unique_ptr<Timer>> timers_;
    std::uint64_t next_timer_id_ = 1;
    std::unique_ptr<WebEngine> web_;
    bool web_loaded_ = false;
};

}  // namespace platform::gtk
