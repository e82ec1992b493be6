#pragma once

#include "ui/WinDef.h"

class CWnd;
namespace platform {
class NativeChild;
class NativeWindow;
}  // namespace platform

namespace ui {

// The hosting of a native child, such as a web view, in a framework window. While it lasts,
// the framework keeps the child at the window's place in its top-level window, shows it only
// while the window and all its parents up to the top-level window are shown, and hands it the
// keyboard whenever the window takes the focus. It ends when this object goes or the window
// does; the child itself stays its owner's.
class HostedChild {
  public:
    HostedChild() = default;
    ~HostedChild();
    HostedChild(HostedChild&& other) noexcept;
    HostedChild& operator=(HostedChild&& other) noexcept;

    // The native window the children of wnd's top-level window live in; made now if that
    // window was never shown.
    static platform::NativeWindow& NativeParentOf(const CWnd& wnd);

    // Starts hosting child in wnd, ending this object's earlier hosting. The child is placed,
    // shown or hidden at once, and takes the keyboard if wnd has the focus.
    void Start(const CWnd& wnd, platform::NativeChild& child);
    void End();

    // The framework's side: hwnd moved, was resized, shown or hidden, and every child hosted
    // in it or below it follows; hwnd took the focus, and the child it hosts takes the keyboard.
    static void SyncInside(HWND hwnd);
    static void FocusHostedBy(HWND hwnd);

  private:
    static void Sync(HWND hwnd);

    HWND hwnd_ = nullptr;
    platform::NativeChild* child_ = nullptr;
};

}  // namespace ui
