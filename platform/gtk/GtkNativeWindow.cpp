#include "platform/gtk/GtkNativeWindow.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <utility>

#include "base/TextEncoding.h"
#include "platform/cairo/CairoBitmap.h"
#include "platform/gtk/GtkInput.h"
#include "platform/gtk/PixbufFromPng.h"
#include "platform/gtk/UserTime.h"

namespace platform::gtk {
namespace {

constexpr GdkEventMask kEvents = static_cast<GdkEventMask>(
    GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
    GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
    GDK_STRUCTURE_MASK | GDK_FOCUS_CHANGE_MASK);

// The window that asked for the keyboard last, while it was not on the screen yet: it takes the
// keyboard once it arrives, unless another window asked for it since. Windows arrive on the
// screen in their own time, and the launcher, shown first, would take it from its page.
const GtkNativeWindow* g_keyboard_on_map = nullptr;

const char* CursorName(Cursor cursor) {
    switch (cursor) {
        case Cursor::SizeNWSE:
            return "nwse-resize";
        case Cursor::SizeNESW:
            return "nesw-resize";
        case Cursor::SizeWE:
            return "ew-resize";
        case Cursor::SizeNS:
            return "ns-resize";
        case Cursor::Arrow:
            break;
    }
    return "default";
}

// The window's parent, or None when it has gone.
Window ParentOf(Display* x, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x, window, &root, &parent, &children, &count) == 0) {
        return None;
    }
    XFree(children);
    return parent;
}

// Whether the X window is on the screen now.
bool OnTheScreen(GdkDisplay* display, Window window) {
    XWindowAttributes attributes{};
    gdk_x11_display_error_trap_push(display);
    const Status known = XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display), window, &attributes);
    gdk_x11_display_error_trap_pop_ignored(display);
    return known != 0 && attributes.map_state == IsViewable;
}

// Whether one of the program's windows has the X keyboard focus now. GDK gives a top-level
// window's keyboard to a small child window of its own, which it does not list.
bool ProgramHasKeyboard(GdkDisplay* display) {
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    Window focus = None;
    int revert = 0;
    gdk_x11_display_error_trap_push(display);
    XGetInputFocus(x, &focus, &revert);
    bool ours = false;
    while (!ours && focus != None && focus != PointerRoot && focus != DefaultRootWindow(x)) {
        ours = gdk_x11_window_lookup_for_display(display, focus) != nullptr;
        focus = ParentOf(x, focus);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    return ours;
}

}  // namespace

struct GtkNativeWindow::Signals {
    // GTK's own drawing follows, which only draws the children (web views) over this.
    static gboolean Draw(GtkWidget*, cairo_t* cr, gpointer self) {
        static_cast<GtkNativeWindow*>(self)->content_.Paint(cr);
        return FALSE;
    }
    static gboolean Button(GtkWidget*, GdkEventButton* event, gpointer self) {
        auto* window = static_cast<GtkNativeWindow*>(self);
        if (!window->IsOwnEvent(event->window)) {
            return FALSE;
        }
        if (const auto mouse = GtkInput::Button(*event)) {
            window->sink_.OnNativeMouse(*mouse);
        }
        return TRUE;
    }
    static gboolean Motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
        auto* window = static_cast<GtkNativeWindow*>(self);
        if (!window->IsOwnEvent(event->window)) {
            return FALSE;
        }
        window->sink_.OnNativeMouse(GtkInput::Motion(*event));
        return TRUE;
    }
    static gboolean Leave(GtkWidget*, GdkEventCrossing* event, gpointer self) {
        auto* window = static_cast<GtkNativeWindow*>(self);
        // Grabs starting or ending also report crossings; the pointer did not go anywhere.
        // Going into a web view leaves the window's own content.
        if (window->IsOwnEvent(event->window) && event->mode == GDK_CROSSING_NORMAL) {
            window->sink_.OnNativeMouse(GtkInput::Leave(*event));
        }
        return FALSE;
    }
    static gboolean Scroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
        auto* window = static_cast<GtkNativeWindow*>(self);
        if (!window->IsOwnEvent(event->window)) {
            return FALSE;
        }
        if (const auto mouse = GtkInput::Scroll(*event)) {
            window->sink_.OnNativeMouse(*mouse);
        }
        return TRUE;
    }
    // Handled keys stop here: GTK's own bindings (focus moves, mnemonics) do not apply. While
    // a web view has the focus, keys are its own.
    static gboolean Key(GtkWidget* widget, GdkEventKey* event, gpointer self) {
        if (gtk_window_get_focus(GTK_WINDOW(widget)) != nullptr) {
            return FALSE;
        }
        static_cast<GtkNativeWindow*>(self)->sink_.OnNativeKey(GtkInput::Key(*event));
        return TRUE;
    }
    // GTK would move the focus to a web view on its own when the window is shown or Tab leaves
    // the page; only the framework gives it.
    static gboolean MoveFocus(GtkWidget*, GtkDirectionType, gpointer) { return TRUE; }
    // GTK's own handlers of the following update its state; they must still run.
    static gboolean Configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
        static_cast<GtkNativeWindow*>(self)->OnConfigure(*event);
        return FALSE;
    }
    static gboolean WindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
        static_cast<GtkNativeWindow*>(self)->OnWindowState(*event);
        return FALSE;
    }
    static gboolean Focus(GtkWidget*, GdkEventFocus* event, gpointer self) {
        static_cast<GtkNativeWindow*>(self)->sink_.OnNativeFocus(event->in != 0);
        return FALSE;
    }
    static gboolean GrabBroken(GtkWidget*, GdkEventGrabBroken* event, gpointer self) {
        static_cast<GtkNativeWindow*>(self)->OnGrabBroken(*event);
        return FALSE;
    }
    static gboolean Map(GtkWidget*, GdkEvent*, gpointer self) {
        static_cast<GtkNativeWindow*>(self)->OnMap();
        return FALSE;
    }
    // Closing is the framework's decision; GTK must not destroy the window itself.
    static gboolean Delete(GtkWidget*, GdkEvent*, gpointer self) {
        static_cast<GtkNativeWindow*>(self)->sink_.OnNativeCloseRequest();
        return TRUE;
    }

    static void Connect(GtkNativeWindow& window) {
        const struct {
            const char* signal;
            GCallback handler;
        } kHandlers[] = {
            {"draw", G_CALLBACK(Draw)},
            {"button-press-event", G_CALLBACK(Button)},
            {"button-release-event", G_CALLBACK(Button)},
            {"motion-notify-event", G_CALLBACK(Motion)},
            {"leave-notify-event", G_CALLBACK(Leave)},
            {"scroll-event", G_CALLBACK(Scroll)},
            {"key-press-event", G_CALLBACK(Key)},
            {"key-release-event", G_CALLBACK(Key)},
            {"configure-event", G_CALLBACK(Configure)},
            {"window-state-event", G_CALLBACK(WindowState)},
            {"focus-in-event", G_CALLBACK(Focus)},
            {"focus-out-event", G_CALLBACK(Focus)},
            {"grab-broken-event", G_CALLBACK(GrabBroken)},
            {"map-event", G_CALLBACK(Map)},
            {"delete-event", G_CALLBACK(Delete)},
            {"focus", G_CALLBACK(MoveFocus)},
        };
        for (const auto& h : kHandlers) {
            g_signal_connect(window.widget_.get(), h.signal, h.handler, &window);
        }
    }
};

GtkNativeWindow::GtkNativeWindow(NativeWindowSink& sink, const NativeWindowOptions& options)
    : sink_(sink), widget_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), frame_options_(options) {
    GtkWidget* widget = widget_.get();
    GtkWindow* window = Window();
    gtk_window_set_decorated(window, options.caption);
    if (options.caption) {
        // Positions then name the client area, as SetGeometry's callers mean them.
        gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
        if (options.dialog_frame) {
            gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
        }
    }
    gtk_window_set_skip_taskbar_hint(window, !options.taskbar);
    gtk_window_set_modal(window, options.modal);
    gtk_widget_set_app_paintable(widget, TRUE);
    // Without this GTK keeps windows at its own minimum size.
    gtk_widget_set_size_request(widget, 1, 1);
    layered_ = options.layered;
    if (options.layered) {
        if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(widget))) {
            gtk_widget_set_visual(widget, rgba);
        }
    }
    gtk_widget_add_events(widget, kEvents);
    Signals::Connect(*this);
    // A native window from the start, so cursors, shapes and grabs work before the first show.
    gtk_widget_realize(widget);
    if (options.caption) {
        LimitFrame();
    }
    frame_ = std::make_unique<WindowFrame>(NativeHandle(), [this] { OnFrameMoved(); });
}

void GtkNativeWindow::LimitFrame() {
    // What the window manager's frame offers: moving and the close box, and only what the
    // window's style adds to them.
    const NativeWindowOptions& o = frame_options_;
    auto functions = static_cast<unsigned>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE);
    auto decorations = static_cast<unsigned>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU);
    if (o.resizable) {
        functions |= GDK_FUNC_RESIZE;
        decorations |= GDK_DECOR_RESIZEH;
    }
    if (o.minimize_box) {
        functions |= GDK_FUNC_MINIMIZE;
        decorations |= GDK_DECOR_MINIMIZE;
    }
    if (o.maximize_box) {
        functions |= GDK_FUNC_MAXIMIZE;
        decorations |= GDK_DECOR_MAXIMIZE;
    }
    gdk_window_set_functions(NativeHandle(), static_cast<GdkWMFunction>(functions));
    gdk_window_set_decorations(NativeHandle(), static_cast<GdkWMDecoration>(decorations));
}

void GtkNativeWindow::FixSize(int width, int height) {
    // Window managers that ignore the frame's functions still keep a window whose smallest
    // and largest sizes agree at that size.
    if (!frame_options_.caption || frame_options_.resizable) {
        return;
    }
    GdkGeometry size{};
    size.min_width = size.max_width = width;
    size.min_height = size.max_height = height;
    gtk_window_set_geometry_hints(
        Window(), nullptr, &size,
        static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

GtkNativeWindow::~GtkNativeWindow() {
    if (g_keyboard_on_map == this) {
        g_keyboard_on_map = nullptr;
    }
    // Destroying the window emits focus and crossing events; the sink may be gone already.
    g_signal_handlers_disconnect_by_data(widget_.get(), this);
}

void GtkNativeWindow::SetGeometry(const base::Rect& screen_rect) {
    MoveResize(screen_rect);
}

void GtkNativeWindow::MoveResize(const base::Rect& screen_rect) {
    const int width = std::max(screen_rect.Width(), 1);
    const int height = std::max(screen_rect.Height(), 1);
    const bool had_area = has_area_;
    has_area_ = screen_rect.Width() > 0 && screen_rect.Height() > 0;
    if (!has_area_ && gtk_widget_get_mapped(widget_.get())) {
        // X has no window without area: the nearest is one off the screen. A desktop that
        // keeps windows on the screen would leave a pixel of it there, open to the keyboard.
        gtk_widget_hide(widget_.get());
    }
    placed_ = base::Rect::FromXywh(screen_rect.left, screen_rect.top, width, height);
    LeaveImposedState(width, height);
    FixSize(width, height);
    gtk_window_move(Window(), screen_rect.left, screen_rect.top);
    gtk_window_resize(Window(), width, height);
    // The X window takes its place now, so what is drawn right after covers it, while GTK
    // lays its widgets out at its next frame. Having GTK send the size itself now would freeze
    // its frame clock until the answer, and when this runs between GTK's flush of input and
    // its paint (as a program's handler of a mouse move does), the answer is never read: GTK
    // keeps input paused until that paint.
    gdk_window_move_resize(NativeHandle(), screen_rect.left, screen_rect.top, width, height);
    content_.Resize(width, height);
    if (has_area_ && !had_area && wanted_ != ShowCommand::Hide) {
        Show(wanted_);
    }
}

void GtkNativeWindow::LeaveImposedState(int width, int height) {
    // Desktops take an undecorated window the size of the monitor or of the work area for a
    // full-screen or a maximised one, and then hold it at that size. The program never asks
    // for either state (it maximises by placing the window itself), so a new size is the
    // program's to take: the state goes first, or the desktop ignores the request.
    GdkWindow* native = gtk_widget_get_window(widget_.get());
    if (native == nullptr || (width == reported_.Width() && height == reported_.Height())) {
        return;
    }
    const GdkWindowState state = gdk_window_get_state(native);
    if ((state & GDK_WINDOW_STATE_FULLSCREEN) != 0) {
        gtk_window_unfullscreen(Window());
    }
    if ((state & GDK_WINDOW_STATE_MAXIMIZED) != 0) {
        gtk_window_unmaximize(Window());
    }
}

void GtkNativeWindow::ShowWithoutKeyboard() {
    gtk_window_set_focus_on_map(Window(), FALSE);
    gtk_widget_show(widget_.get());
    gtk_window_set_focus_on_map(Window(), TRUE);
}

void GtkNativeWindow::Show(ShowCommand command) {
    GtkWindow* window = Window();
    wanted_ = command;
    if (command != ShowCommand::Hide && !has_area_) {
        return;  // comes on the screen when it has a size again
    }
    if (command != ShowCommand::Hide && !gtk_widget_get_mapped(widget_.get())) {
        placing_ = true;
    }
    switch (command) {
        case ShowCommand::Hide:
            gtk_widget_hide(widget_.get());
            break;
        case ShowCommand::Show:
        case ShowCommand::Maximize:  // the framework gives maximised windows the work area
            Activate();
            break;
        case ShowCommand::ShowNoActivate:
            ShowWithoutKeyboard();
            break;
        case ShowCommand::Minimize:
            gtk_window_iconify(window);
            if (CanMinimize()) {
                gtk_widget_show(widget_.get());
            } else {
                gtk_widget_hide(widget_.get());
            }
            break;
        case ShowCommand::Restore:
            gtk_window_deiconify(window);
            Activate();
            break;
    }
    // A layered picture presented before the window was mapped is put on the screen now,
    // rather than at GTK's next frame, which a busy loop turn can hold back.
    if (layered_ && command != ShowCommand::Hide) {
        PaintNow();
    }
}

bool GtkNativeWindow::CanMinimize() const {
    // A window manager that shows minimised windows as hidden says so on the root window;
    // without one the request to minimise goes unanswered and the window stays as it was.
    GdkScreen* screen = gtk_widget_get_screen(widget_.get());
    if (!GDK_IS_X11_SCREEN(screen)) {
        return true;
    }
    return gdk_x11_screen_supports_net_wm_hint(
               screen, gdk_atom_intern_static_string("_NET_WM_STATE_HIDDEN")) != FALSE;
}

void GtkNativeWindow::SetTitle(std::u16string_view title) {
    gtk_window_set_title(Window(), base::ToUtf8(title).c_str());
}

void GtkNativeWindow::SetIcon(std::span<const std::uint8_t> png) {
    if (const PixbufPtr pixbuf = PixbufFromPng(png)) {
        gtk_window_set_icon(Window(), pixbuf.get());
    }
}

void GtkNativeWindow::SetOwner(NativeWindow* owner) {
    const auto* gtk_owner = dynamic_cast<const GtkNativeWindow*>(owner);
    gtk_window_set_transient_for(Window(), gtk_owner != nullptr ? gtk_owner->Window() : nullptr);
}

void GtkNativeWindow::SetTaskbarVisible(bool visible) {
    gtk_window_set_skip_taskbar_hint(Window(), !visible);
}

void GtkNativeWindow::Raise() {
    gdk_window_raise(NativeHandle());
}

void GtkNativeWindow::Focus() {
    // The window's own content takes the keys back from a web view.
    gtk_window_set_focus(Window(), nullptr);
    // The display server gives the keyboard only to a window on the screen; one still on its
    // way there takes it once it arrives, or keys typed right after start-up go astray. GTK
    // calls a window mapped as soon as it asked for that, and a window manager maps it in its
    // own time (the launcher's page shown again with the launcher).
    if (!OnTheScreen(gtk_widget_get_display(widget_.get()), GDK_WINDOW_XID(NativeHandle()))) {
        g_keyboard_on_map = this;
        return;
    }
    g_keyboard_on_map = nullptr;
    TakeKeyboard();
}

void GtkNativeWindow::TakeKeyboard() {
    GdkDisplay* display = gtk_widget_get_display(widget_.get());
    if (ProgramHasKeyboard(display)) {
        // Handed on between the program's own windows (the launcher to its page), the keyboard
        // moves at once, as X lets the program that has it. Asked of a window manager with
        // the time of the player's last input, one that prevents focus stealing refuses it
        // when it gave the program the keyboard itself later than that: mutter, when the
        // desktop brings the minimised launcher back.
        gdk_x11_display_error_trap_push(display);
        XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(NativeHandle()),
                       RevertToParent, CurrentTime);
        gdk_x11_display_error_trap_pop_ignored(display);
        return;
    }
    gdk_window_focus(NativeHandle(), ActivationTime(display));
}

void GtkNativeWindow::Activate() {
    const std::uint32_t time = ActivationTime(gtk_widget_get_display(widget_.get()));
    // Without a window manager nothing gives a window coming on the screen the keyboard; it
    // takes it once there. A window manager decides from the time handed over here.
    g_keyboard_on_map = gtk_widget_get_mapped(widget_.get()) ? nullptr : this;
    gtk_window_present_with_time(Window(), time);
}

void GtkNativeWindow::OnMap() {
    if (g_keyboard_on_map == this) {
        g_keyboard_on_map = nullptr;
        TakeKeyboard();
    }
    if (std::exchange(placing_, false)) {
        KeepPlace();
    }
    frame_->Follow();
    sink_.OnNativeExpose();
}

void GtkNativeWindow::OnFrameMoved() {
    if (!has_area_) {
        return;
    }
    int x = 0;
    int y = 0;
    gdk_window_get_origin(NativeHandle(), &x, &y);
    if (x == reported_.left && y == reported_.top) {
        return;
    }
    reported_ = base::Rect::FromXywh(x, y, gdk_window_get_width(NativeHandle()),
                                     gdk_window_get_height(NativeHandle()));
    sink_.OnNativeGeometry(reported_);
}

void GtkNativeWindow::KeepPlace() {
    // A window manager may have placed the window by its own rules, away from its owner; a
    // move of a window on the screen is one it carries out. Asked once, so a window manager
    // that insists is not fought.
    if (reported_.left != placed_.left || reported_.top != placed_.top) {
        gdk_window_move(NativeHandle(), placed_.left, placed_.top);
    }
}

GtkOverlay* GtkNativeWindow::ChildHost() {
    if (child_host_ == nullptr) {
        // An overlay places its children where asked without making the window any bigger.
        child_host_ = gtk_overlay_new();
        gtk_container_add(GTK_CONTAINER(widget_.get()), child_host_);
        gtk_widget_show(child_host_);
    }
    return GTK_OVERLAY(child_host_);
}

void GtkNativeWindow::Present(const base::Bitmap& content, const base::Rect& dirty) {
    const base::Rect area = content_.Copy(dynamic_cast<const cairo::CairoBitmap&>(content), dirty);
    if (!area.IsEmpty()) {
        gtk_widget_queue_draw_area(widget_.get(), area.left, area.top, area.Width(), area.Height());
    }
}

bool GtkNativeWindow::PresentLayered(const base::Bitmap& content, base::Point screen_position) {
    const auto& bitmap = dynamic_cast<const cairo::CairoBitmap&>(content);
    if (bitmap.Surface() == nullptr || bitmap.SurfaceWidth() == 0 || bitmap.SurfaceHeight() == 0) {
        return false;
    }
    const base::Rect place = base::Rect::FromXywh(screen_position.x, screen_position.y,
                                                  bitmap.SurfaceWidth(), bitmap.SurfaceHeight());
    MoveResize(place);
    content_.Copy(bitmap, place.Offset(-place.left, -place.top));
    content_.UpdateShape(NativeHandle());
    // Drawn once, here; GTK draws from the same copy whenever the window is exposed or mapped.
    PaintNow();
    return true;
}

void GtkNativeWindow::PaintNow() {
    if (gtk_widget_get_mapped(widget_.get())) {
        content_.PaintNow(NativeHandle());
    }
}

void GtkNativeWindow::SetCursor(Cursor cursor) {
    GdkWindow* window = NativeHandle();
    const CursorPtr native(
        gdk_cursor_new_from_name(gdk_window_get_display(window), CursorName(cursor)));
    gdk_window_set_cursor(window, native.get());
}

bool GtkNativeWindow::GrabPointer() {
    GdkWindow* window = NativeHandle();
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    // Not reported to the program's other windows as usual either: a web view inside this one
    // would take the input over it.
    pointer_grabbed_ = gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_POINTER, FALSE, nullptr,
                                     nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
    return pointer_grabbed_;
}

void GtkNativeWindow::UngrabPointer() {
    if (!pointer_grabbed_) {
        return;
    }
    pointer_grabbed_ = false;
    gdk_seat_ungrab(gdk_display_get_default_seat(gdk_window_get_display(NativeHandle())));
}

void GtkNativeWindow::BeginMoveDrag(base::Point screen_point) {
    gtk_window_begin_move_drag(Window(), 1, screen_point.x, screen_point.y,
                               gtk_get_current_event_time());
}

void GtkNativeWindow::OnConfigure(const GdkEventConfigure& event) {
    // A window the program gave no size is off the screen for it, wherever a window manager
    // put the pixel X kept of it before it went; reported, that size would bring it back.
    if (!has_area_) {
        return;
    }
    content_.GrowTo(event.width, event.height);
    // GDK gives the client area's place on the root: a real event's through a round trip to
    // the X server (a reparenting window manager's frame makes its own x and y relative), a
    // window manager's synthetic one as sent, in root coordinates.
    reported_ = base::Rect::FromXywh(event.x, event.y, event.width, event.height);
    sink_.OnNativeGeometry(reported_);
}

void GtkNativeWindow::OnWindowState(const GdkEventWindowState& event) {
    constexpr auto kReported =
        static_cast<GdkWindowState>(GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED);
    if ((event.changed_mask & kReported) == 0) {
        return;
    }
    sink_.OnNativeState((event.new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0,
                        (event.new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0);
}

void GtkNativeWindow::OnGrabBroken(const GdkEventGrabBroken& event) {
    // The button-press grab X takes on its own is not the framework's to lose.
    if (!pointer_grabbed_ || event.implicit) {
        return;
    }
    pointer_grabbed_ = false;
    sink_.OnNativeGrabBroken();
}

}  // namespace platform::gtk
