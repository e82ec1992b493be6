// Makes the display report a work area smaller than the screen, as a desktop panel's window
// manager would: a window-manager check window (kept after this exits), _NET_SUPPORTED naming
// _NET_WORKAREA, the current desktop and its work area.
//   fake_work_area X Y WIDTH HEIGHT

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

void SetCardinals(Display* display, Window window, const char* name, const long* values, int n) {
    XChangeProperty(display, window, XInternAtom(display, name, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values), n);
}

void SetWindow(Display* display, Window window, const char* name, Window value) {
    XChangeProperty(display, window, XInternAtom(display, name, False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: fake_work_area X Y WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "fake_work_area: no display\n");
        return 1;
    }
    // The check window outlives this client, as a window manager's does.
    XSetCloseDownMode(display, RetainPermanent);
    const Window root = DefaultRootWindow(display);
    const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    SetWindow(display, check, "_NET_SUPPORTING_WM_CHECK", check);
    SetWindow(display, root, "_NET_SUPPORTING_WM_CHECK", check);
    const long supported[] = {
        static_cast<long>(XInternAtom(display, "_NET_WORKAREA", False)),
        static_cast<long>(XInternAtom(display, "_NET_CURRENT_DESKTOP", False))};
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
    const long desktop = 0;
    SetCardinals(display, root, "_NET_CURRENT_DESKTOP", &desktop, 1);
    const long area[] = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]),
                         std::atol(argv[4])};
    SetCardinals(display, root, "_NET_WORKAREA", area, 4);
    XCloseDisplay(display);
    return 0;
}
