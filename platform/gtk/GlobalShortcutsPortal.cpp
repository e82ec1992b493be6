/*
 * Finds out, without blocking, whether the desktop portal on the session bus offers global
 * shortcuts. The constructor asks for the session bus, and its callback then reads the version
 * property of the GlobalShortcuts interface. A failure at either step settles Absent and a reply
 * settles Present, and each path calls the settled callback once. Both steps share one
 * cancellable, which the destructor cancels, so callbacks still pending return on the cancelled
 * error without touching the freed object.
 */
#include "platform/gtk/GlobalShortcutsPortal.h"

#include <utility>

namespace platform::gtk {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kShortcutsInterface[] = "org.freedesktop.portal.GlobalShortcuts";
// The portal is started on demand by the bus, which may take a while on a busy desktop.
constexpr int kVersionTimeoutMs = 10000;

bool Cancelled(const GError* error) {
    return error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

struct GlobalShortcutsPortal::Callbacks {
    static void Bus(GObject*, GAsyncResult* result, gpointer data) {
        GError* raw_error = nullptr;
        ConnectionPtr bus(g_bus_get_finish(result, &raw_error));
        ErrorPtr error(raw_error);
        // This is checked before data is used as the object, because a cancelled call means the
        // destructor has already run.
        if (Cancelled(error.get())) {
            return;
        }
        auto* self = static_cast<GlobalShortcutsPortal*>(data);
        if (!bus) {
            self->Settle(State::Absent);
            return;
        }
        // bus holds the reference that g_bus_get_finish returned, and the portal keeps it so
        // Connection() can hand it out.
        self->bus_ = std::move(bus);
        self->AskVersion();
    }

    static void Version(GObject* source, GAsyncResult* result, gpointer data) {
        GError* raw_error = nullptr;
        VariantPtr reply(
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw_error));
        ErrorPtr error(raw_error);
        if (Cancelled(error.get())) {
            return;
        }
        auto* self = static_cast<GlobalShortcutsPortal*>(data);
        if (!reply) {
            g_debug("no global shortcuts from the desktop portal: %s", error->message);
        }
        // The reply is not inspected, so any version counts as present.
        self->Settle(reply ? State::Present : State::Absent);
    }
};

GlobalShortcutsPortal::GlobalShortcutsPortal(std::function<void()> settled)
    : cancellable_(g_cancellable_new()), settled_(std::move(settled)) {
    g_bus_get(G_BUS_TYPE_SESSION, cancellable_.get(), Callbacks::Bus, this);
}

GlobalShortcutsPortal::~GlobalShortcutsPortal() {
    g_cancellable_cancel(cancellable_.get());
}

void GlobalShortcutsPortal::AskVersion() {
    // A portal without the interface answers with an error, as does a bus with no portal.
    g_dbus_connection_call(bus_.get(), kPortalName, kPortalPath, "org.freedesktop.DBus.Properties",
                           "Get", g_variant_new("(ss)", kShortcutsInterface, "version"),
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kVersionTimeoutMs,
                           cancellable_.get(), Callbacks::Version, this);
}

void GlobalShortcutsPortal::Settle(State state) {
    state_ = state;
    if (settled_) {
        settled_();
    }
}

}  // namespace platform::gtk
