#pragma once

#include <functional>

typedef struct _GdkWindow GdkWindow;

namespace platform::gtk {

// The frame a reparenting window manager puts a top-level window in. While the manager moves
// the frame with the pointer, the window itself hears nothing until the move ends: it keeps
// its place inside the frame. This follows the frame's own moves and says when it moved.
class WindowFrame {
  public:
    WindowFrame(GdkWindow* window, std::function<void()> moved);
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Looks for the window's frame again: a window manager reparents a window before it
    // maps it, and makes a new frame each time.
    void Follow();

  private:
    struct Callbacks;
    friend struct Callbacks;

    // The window's ancestor just below the root; the window itself when it has no frame.
    unsigned long TopAncestor() const;
    void Watch(unsigned long frame);

    GdkWindow* window_;
    std::function<void()> moved_;
    unsigned long frame_ = 0;  // the X window followed, 0 for none
};

}  // namespace platform::gtk
