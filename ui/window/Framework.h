#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/WinDef.h"
#include "ui/messages/InputState.h"
#include "ui/messages/MessageQueue.h"
#include "ui/messages/MouseTracker.h"
#include "ui/shell/HotKeyTable.h"
#include "ui/shell/TrayIconTable.h"

class CWnd;
namespace platform {
class Backend;
}

namespace ui {

// The framework's process-wide state: the window backend, the live windows and the stacking
// of the top-level ones, where input goes, the message queue, hover tracking, and the hot keys
// and tray icons windows hold. Everything runs on the user-interface thread.
class Framework {
  public:
    static Framework& Get();

    // main() installs the backend before the first window is made.
    void SetBackend(platform::Backend* backend) { backend_ = backend; }
    platform::Backend& Backend();
    bool HasBackend() const { return backend_ != nullptr; }

    // A new window's record, linked into the window tree under parent (null for none); the
    // framework owns it until the window is destroyed.
    HWND CreateRecord(CWnd* object, DWORD style, DWORD ex_style, UINT id, std::u16string_view text,
                      const CRect& rect, HWND parent);
    // Takes a window apart: WM_DESTROY, then its children and the windows it owns, then the
    // input, queued messages, hot keys and tray icons it held, WM_NCDESTROY, and its record.
    // Its object is left without a window.
    void DestroyRecord(HWND hwnd);
    bool IsLive(HWND hwnd) const { return hwnd != nullptr && records_.contains(hwnd); }

    // Top-level windows, bottom of the stacking order first.
    const std::vector<HWND>& TopLevels() const { return top_levels_; }
    void AddTopLevel(HWND hwnd);
    void RemoveTopLevel(HWND hwnd);
    // Puts the window above all others, and the shown windows it owns above it.
    void RaiseTopLevel(HWND hwnd);
    // Owned windows stay above their owner, whether or not a window manager sees to it.
    void RaiseOwnedWindows(HWND owner);

    InputState& Input() { return input_; }
    // hwnd is being hidden, disabled or destroyed: it and its children lose the capture, the
    // focus and hover tracking.
    void ForgetInput(HWND hwnd);
    MessageQueue& Queue() { return queue_; }
    MouseTracker& Tracker() { return tracker_; }
    HotKeyTable& HotKeys() { return hot_keys_; }
    TrayIconTable& TrayIcons() { return tray_icons_; }

    // Drops every tray icon, hot key and queued message and all input state; called before
    // the backend goes away.
    void Reset();

  private:
    void RaiseOne(HWND hwnd);

    platform::Backend* backend_ = nullptr;
    std::map<HWND, std::unique_ptr<WindowState>> records_;
    std::vector<HWND> top_levels_;
    InputState input_;
    MessageQueue queue_;
    MouseTracker tracker_;
    HotKeyTable hot_keys_;
    TrayIconTable tray_icons_;
};

}  // namespace ui
