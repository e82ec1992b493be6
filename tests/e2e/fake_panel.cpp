// Leaves a work area of the given rectangle to the other windows, as desktop panels do under a
// window manager that works the work area out itself: a dock window reserving each strip of the
// screen outside the rectangle (_NET_WM_STRUT_PARTIAL), kept after this exits.
//   fake_panel X Y WIDTH HEIGHT

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One strip along an edge: where it lies, and the strut that reserves it.
struct Strip {
    int x, y, width, height;
    long strut[12];  // left, right, top, bottom, then each edge's start and end
};

void MapDock(Display* display, const Strip& strip) {
    if (strip.width <= 0 || strip.height <= 0) {
        return;
    }
    const Window root = DefaultRootWindow(display);
    const Window dock =
        XCreateSimpleWindow(display, root, strip.x, strip.y, static_cast<unsigned>(strip.width),
                            static_cast<unsigned>(strip.height), 0, 0, 0x303030);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strip.strut), 12);
    XChangeProperty(display, dock, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strip.strut), 4);
    // Placed where it asks: a window manager may otherwise place a window that names no
    // position of its own by its policy (kwin centres it).
    XSizeHints place{};
    place.flags = USPosition | PPosition;
    place.x = strip.x;
    place.y = strip.y;
    XSetWMNormalHints(display, dock, &place);
    XMapWindow(display, dock);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: fake_panel X Y WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "fake_panel: no display\n");
        return 1;
    }
    // The docks outlive this client, as a panel's windows outlive nothing but the panel.
    XSetCloseDownMode(display, RetainPermanent);
    const int screen_w = DisplayWidth(display, DefaultScreen(display));
    const int screen_h = DisplayHeight(display, DefaultScreen(display));
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int right = screen_w - x - std::atoi(argv[3]);
    const int bottom = screen_h - y - std::atoi(argv[4]);
    const Strip strips[] = {
        {0, 0, x, screen_h, {x, 0, 0, 0, 0, screen_h - 1, 0, 0, 0, 0, 0, 0}},
        {screen_w - right, 0, right, screen_h, {0, right, 0, 0, 0, 0, 0, screen_h - 1, 0, 0, 0, 0}},
        {0, 0, screen_w, y, {0, 0, y, 0, 0, 0, 0, 0, 0, screen_w - 1, 0, 0}},
        {0,
         screen_h - bottom,
         screen_w,
         bottom,
         {0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, 0, screen_w - 1}},
    };
    for (const Strip& strip : strips) {
        MapDock(display, strip);
    }
    XCloseDisplay(display);
    return 0;
}
