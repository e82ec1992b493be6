#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/Geometry.h"

namespace base {
class Bitmap;
}

namespace platform {

enum class Cursor { Arrow, SizeNWSE, SizeNESW, SizeWE, SizeNS };

enum class ShowCommand { Hide, Show, ShowNoActivate, Minimize, Maximize, Restore };

// How a top-level window is made. Every window is undecorated unless it has a caption: the
// program draws its own frames.
struct NativeWindowOptions {
    bool caption = false;  // a system title bar with a close box (dialogs with WS_CAPTION)
    bool layered = false;  // per-pixel alpha from PresentLayered; alpha 0 takes no input
    bool taskbar = true;   // its own taskbar button
    bool modal = false;    // blocks input to its owner while shown

    // What a captioned window's frame offers beyond moving and closing.
    bool resizable = false;     // a sizing border
    bool minimize_box = false;  // a minimise button
    bool maximize_box = false;  // a maximise button
    bool dialog_frame = false;  // a dialog's fixed frame, which window managers treat as one
};

// A top-level window of the windowing system. It knows nothing of messages: it reports what
// happens to it through its NativeWindowSink and is driven by the framework.
class NativeWindow {
  public:
    virtual ~NativeWindow() = default;

    // Screen coordinates of the whole window (for captioned windows, of the client area).
    virtual void SetGeometry(const base::Rect& screen_rect) = 0;
    // Minimize asks the desktop to hold the window until it is restored; where nothing can
    // (no window manager), the window leaves the screen instead of staying there empty.
    virtual void Show(ShowCommand command) = 0;
    // Whether the desktop holds a minimised window and offers it back to the player (a window
    // manager's taskbar or window list).
    virtual bool CanMinimize() const = 0;
    virtual void SetTitle(std::u16string_view title) = 0;
    virtual void SetIcon(std::span<const std::uint8_t> png) = 0;
    // Null makes the window independent; otherwise it stays above its owner.
    virtual void SetOwner(NativeWindow* owner) = 0;
    virtual void SetTaskbarVisible(bool visible) = 0;
    virtual void Raise() = 0;
    virtual void Focus() = 0;

    // An opaque window shows the bitmap's rectangle at the same place in its client area.
    virtual void Present(const base::Bitmap& content, const base::Rect& dirty) = 0;
    // A layered window shows the bitmap with its alpha at the given screen position; fully
    // transparent pixels let the mouse through to what is below. The picture is on the screen
    // when this returns.
    virtual bool PresentLayered(const base::Bitmap& content, base::Point screen_position) = 0;

    virtual void SetCursor(Cursor cursor) = 0;
    // Sends all pointer input to this window until released; false when another client holds
    // the pointer.
    virtual bool GrabPointer() = 0;
    virtual void UngrabPointer() = 0;
    // Lets the window manager move the window with the pointer whose button is down.
    virtual void BeginMoveDrag(base::Point screen_point) = 0;
};

}  // namespace platform
