// The desktop's background, for compositors that draw none of their own behind the windows: a
// window of the desktop type over the whole screen in one colour, which the window manager
// keeps below every other. It says where it is once mapped and reports each button press in
// screen coordinates, one line each; it exits when its input closes.
//   desktop_backdrop RRGGBB
//     shown X Y WIDTH HEIGHT
//     press BUTTON X Y

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void MarkDesktop(Display* display, Window window) {
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
}

void SayShown(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("shown %d %d %d %d\n", x, y, attributes.width, attributes.height);
}

// Handles what the display sent. A lost connection ends the program in Xlib's handler.
void HandleEvents(Display* display, Window window) {
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            SayShown(display, window);
        } else if (event.type == ButtonPress) {
            std::printf("press %u %d %d\n", event.xbutton.button, event.xbutton.x_root,
                        event.xbutton.y_root);
        }
    }
}

bool InputClosed() {
    char buffer[64];
    return read(STDIN_FILENO, buffer, sizeof buffer) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop_backdrop RRGGBB\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "desktop_backdrop: no display\n");
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int screen = DefaultScreen(display);
    const unsigned long colour = std::strtoul(argv[1], nullptr, 16);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                            static_cast<unsigned>(DisplayWidth(display, screen)),
                            static_cast<unsigned>(DisplayHeight(display, screen)), 0, 0, colour);
    MarkDesktop(display, window);
    XStoreName(display, window, "desktop_backdrop");
    XSelectInput(display, window, ButtonPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    XFlush(display);
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        HandleEvents(display, window);
        if (poll(watched, 2, -1) < 0 || (watched[0].revents & (POLLERR | POLLHUP)) != 0) {
            break;
        }
        if ((watched[1].revents & (POLLIN | POLLHUP)) != 0 && InputClosed()) {
            break;
        }
    }
    XCloseDisplay(display);
    return 0;
}
