/*
 * Implements the platform backend over GTK 3 and GLib's default main context. The constructor
 * opens the X display before anything else, and the hot-key grabber is built on that display.
 * Windows, tray icons and web views are handed to their own classes, and WaitForEvents runs one
 * blocking GLib iteration per call. Timers are one-shot GLib timeouts kept in a map keyed by a
 * rising id, so StopTimer and the destructor can remove sources that are still pending. The web
 * engine module is loaded on the first call that needs it, and loading is tried only once.
 */
#include "platform/gtk/GtkBackend.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/TextEncoding.h"
#include "platform/gtk/GHandles.h"
#include "platform/gtk/GtkNativeWindow.h"
#include "platform/gtk/GtkTrayIcon.h"
#include "platform/gtk/UserFolders.h"
#include "platform/gtk/WebEngine.h"
#include "platform/gtk/WebEngineModule.h"

namespace platform::gtk {
namespace {

// The scale variables and the allowed backend must be set before gtk_init_check, because GDK reads
// them when it opens the display.
GdkDisplay* OpenDisplay() {
    // The program lays itself out in physical pixels, whatever scale the desktop asks for;
    // global hot keys and layered windows need X11 even inside a Wayland session.
    g_setenv("GDK_SCALE", "1", TRUE);
    g_setenv("GDK_DPI_SCALE", "1", TRUE);
    gdk_set_allowed_backends("x11");
    UserFolders::Settle();
    // The error names the DISPLAY value when there is one; for example, DISPLAY=":1" gives "cannot
    // open the X display :1". An unset or empty DISPLAY gets the second message.
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* name = g_getenv("DISPLAY");
        throw std::runtime_error(name != nullptr && *name != '\0'
                                     ? std::string("cannot open the X display ") + name
                                     : std::string("cannot open an X display: DISPLAY is not set"));
    }
    return gdk_display_get_default();
}

// Maps the response id returned by gtk_dialog_run to the framework's answer.
MessageBoxAnswer AnswerOf(int response) {
    switch (response) {
        case GTK_RESPONSE_YES:
            return MessageBoxAnswer::Yes;
        case GTK_RESPONSE_NO:
            return MessageBoxAnswer::No;
        case GTK_RESPONSE_OK:
            return MessageBoxAnswer::Ok;
        default:
            // Closed without an answer.
            return MessageBoxAnswer::None;
    }
}

}  // namespace

// Members are built in their order of declaration in the header, so display_ must stay declared
// before hot_keys_, which needs the open display.
GtkBackend::GtkBackend() : display_(OpenDisplay()), hot_keys_(display_) {}

// Every timer still in the map has a live GLib source whose data points at its Timer, so each
// source is removed before the map frees the Timers. A timer that has already fired was erased in
// OnTimer, so its source is not removed twice.
GtkBackend::~GtkBackend() {
    for (const auto& [id, timer] : timers_) {
        g_source_remove(timer->source);
    }
}

std::unique_ptr<NativeWindow> GtkBackend::CreateNativeWindow(NativeWindowSink& sink,
                                                             const NativeWindowOptions& options) {
    return std::make_unique<GtkNativeWindow>(sink, options);
}

void GtkBackend::WaitForEvents() {
    // With may_block set to TRUE, this blocks until some source is ready, then dispatches once.
    g_main_context_iteration(nullptr, TRUE);
}

// Ids start at 1 and only increase, so an id is never reused. A negative delay is clamped to zero;
// for example, StartTimer(-5, f) schedules an immediate timeout. The map owns the Timer, and GLib
// holds only its raw address.
std::uint64_t GtkBackend::StartTimer(int milliseconds, std::function<void()> fire) {
    const std::uint64_t id = next_timer_id_++;
    auto timer = std::make_unique<Timer>(Timer{this, id, 0, std::move(fire)});
    timer->source =
        g_timeout_add(static_cast<guint>(std::max(milliseconds, 0)), OnTimer, timer.get());
    timers_.emplace(id, std::move(timer));
    return id;
}

// An unknown id, or the id of a timer that has already fired, does nothing, because firing erases
// the entry.
void GtkBackend::StopTimer(std::uint64_t id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) {
        return;
    }
    g_source_remove(it->second->source);
    timers_.erase(it);
}

// Moving fire out before the erase is required, because the erase destroys the Timer that holds
// it. After that line, timer dangles and must not be read. Returning G_SOURCE_REMOVE makes each
// timer fire only once.
int GtkBackend::OnTimer(void* data) {
    auto* timer = static_cast<Timer*>(data);
    // Forget the timer before it fires: the callback may start and stop timers, itself too.
    std::function<void()> fire = std::move(timer->fire);
    timer->backend->timers_.erase(timer->id);
    fire();
    return G_SOURCE_REMOVE;
}

// Falls back to monitor 0. With no monitor at all, it returns an empty Rect.
base::Rect GtkBackend::WorkArea() {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display_);
    if (monitor == nullptr) {
        // X servers without RandR's primary output name none.
        monitor = gdk_display_get_monitor(display_, 0);
    }
    if (monitor == nullptr) {
        return {};
    }
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return base::Rect::FromXywh(area.x, area.y, area.width, area.height);
}

base::Point GtkBackend::CursorPosition() {
    // The position is in root-window pixels, read from the default seat's pointer.
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display_));
    base::Point position;
    gdk_device_get_position(pointer, nullptr, &position.x, &position.y);
    return position;
}

MessageBoxAnswer GtkBackend::ShowMessageBox(NativeWindow* owner, std::u16string_view text,
                                            std::u16string_view caption,
                                            MessageBoxButtons buttons) {
    // A null owner, or one that is not a GtkNativeWindow, gives an unparented dialog centred on
    // the screen.
    const auto* gtk_owner = dynamic_cast<const GtkNativeWindow*>(owner);
    // Only YesNo asks a question; any other button set gets a single OK.
    const bool question = buttons == MessageBoxButtons::YesNo;
    const WidgetPtr dialog(gtk_message_dialog_new(
        gtk_owner != nullptr ? gtk_owner->Window() : nullptr, GTK_DIALOG_MODAL,
        question ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
        question ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s", base::ToUtf8(text).c_str()));
    GtkWindow* window = GTK_WINDOW(dialog.get());
    gtk_window_set_title(window, base::ToUtf8(caption).c_str());
    gtk_window_set_position(
        window, gtk_owner != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    // Enter answers with the default button whichever button the keyboard focus starts on.
    const int default_response = question ? GTK_RESPONSE_YES : GTK_RESPONSE_OK;
    gtk_dialog_set_default_response(GTK_DIALOG(window), default_response);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(window), default_response));
    // gtk_dialog_run blocks in a nested main loop until the dialog is answered or closed.
    return AnswerOf(gtk_dialog_run(GTK_DIALOG(window)));
}

bool GtkBackend::OpenUri(std::string_view uri) {
    GError* raw_error = nullptr;
    const bool launched =
        g_app_info_launch_default_for_uri(std::string(uri).c_str(), nullptr, &raw_error);
    // The error is held only so it is released; callers learn just whether the launch started.
    const ErrorPtr error(raw_error);
    return launched;
}

int GtkBackend::GrabHotKey(unsigned modifiers, std::uint8_t virtual_key, const HotKeyLabel& label,
                           std::function<void()> pressed) {
    return hot_keys_.Grab(modifiers, virtual_key, label, std::move(pressed));
}

void GtkBackend::UngrabHotKey(int handle) {
    hot_keys_.Ungrab(handle);
}

HotKeyReach GtkBackend::HotKeysReach() {
    return hot_keys_.Reach();
}

std::unique_ptr<WebView> GtkBackend::CreateWebView(NativeWindow& parent, WebViewSink& sink,
                                                   const WebViewSettings& settings) {
    auto* window = dynamic_cast<GtkNativeWindow*>(&parent);
    WebEngine* web = Web();
    // Returns null when the parent is not a GtkNativeWindow or the engine cannot be loaded. Views
    // go into the window's overlay child host.
    if (window == nullptr || web == nullptr) {
        return nullptr;
    }
    return web->CreateWebView(window->ChildHost(), sink, settings);
}

void GtkBackend::ClearWebCookies() {
    // Calling this also triggers the one-time load; without an engine, it does nothing.
    if (WebEngine* web = Web()) {
        web->ClearCookies();
    }
}

WebEngine* GtkBackend::Web() {
    if (!web_loaded_) {
        // The flag is set before loading, so a load that yields null is not retried on later
        // calls.
        web_loaded_ = true;
        web_ = WebEngineModule::Load();
    }
    return web_.get();
}

std::unique_ptr<TrayIcon> GtkBackend::CreateTrayIcon(TrayIconSink& sink,
                                                     std::span<const std::uint8_t> icon_png,
                                                     std::u16string_view tip) {
    return GtkTrayIcon::Create(sink, icon_png, tip);
}

}  // namespace platform::gtk
