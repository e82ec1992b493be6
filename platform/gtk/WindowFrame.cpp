/*
 * Follows the X window that a reparenting window manager wraps around a GDK window, and calls the
 * moved callback on each ConfigureNotify that frame gets. The constructor installs a display-wide
 * GDK filter that sees X events before GDK does. Follow walks XQueryTree up to the root's child
 * and hands it to Watch, which keeps frame_ as the one window with StructureNotify selected. A
 * DestroyNotify clears frame_, so the next Follow selects the new frame.
 */
#include "platform/gtk/WindowFrame.h"

#include <gdk/gdkx.h>

#include <utility>

namespace platform::gtk {

struct WindowFrame::Callbacks {
    static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent*, gpointer data) {
        auto* self = static_cast<WindowFrame*>(data);
        const auto* event = static_cast<const XEvent*>(xevent);
        // A filter added with a null window sees every event of the display, so only events on the
        // followed frame count. It always continues, so GDK still handles each event.
        if (self->frame_ == 0 || event->xany.window != self->frame_) {
            return GDK_FILTER_CONTINUE;
        }
        if (event->type == ConfigureNotify) {
            self->moved_();
        } else if (event->type == DestroyNotify) {
            // Clearing frame_ here means neither Watch nor the destructor deselects input on a
            // window that is already gone.
            self->frame_ = 0;
        }
        return GDK_FILTER_CONTINUE;
    }
};

WindowFrame::WindowFrame(GdkWindow* window, std::function<void()> moved)
    : window_(window), moved_(std::move(moved)) {
    gdk_window_add_filter(nullptr, Callbacks::Filter, this);
}

WindowFrame::~WindowFrame() {
    gdk_window_remove_filter(nullptr, Callbacks::Filter, this);
    Watch(0);
}

void WindowFrame::Follow() {
    const unsigned long top = TopAncestor();
    // When the window is its own top ancestor it has no frame, and nothing is followed.
    Watch(top == GDK_WINDOW_XID(window_) ? 0 : top);
}

unsigned long WindowFrame::TopAncestor() const {
    GdkDisplay* display = gdk_window_get_display(window_);
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    Window window = GDK_WINDOW_XID(window_);
    // An ancestor may vanish during the walk. A failed XQueryTree ends the loop and returns the
    // last window reached.
    gdk_x11_display_error_trap_push(display);
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(xdisplay, window, &root, &parent, &children, &count) == 0) {
            break;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // For a window W in frame F under root R, the first query gives parent F and the second
        // gives parent R, so F is returned.
        if (parent == 0 || parent == root) {
            break;
        }
        window = parent;
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    return window;
}

void WindowFrame::Watch(unsigned long frame) {
    if (frame == frame_) {
        return;
    }
    GdkDisplay* display = gdk_window_get_display(window_);
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    // The window manager may have destroyed the old frame already.
    gdk_x11_display_error_trap_push(display);
    if (frame_ != 0) {
        XSelectInput(xdisplay, frame_, NoEventMask);
    }
    if (frame != 0) {
        XSelectInput(xdisplay, frame, StructureNotifyMask);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    frame_ = frame;
}

}  // namespace platform::gtk
