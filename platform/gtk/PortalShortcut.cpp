/*
 * Binds one global key through the portal's GlobalShortcuts interface in two portal requests:
 * CreateSession, then BindShortcuts once the session handle comes back. request_ holds the latest
 * request, and session_ the session path, first as predicted from the token and then as the portal
 * reports it. Between the two requests the Activated and Closed signals start being watched;
 * activations count only once bound, and only for this session and id. The owner hears answered
 * for the binding, then activated on each press or lost when the session closes.
 */
#include "platform/gtk/PortalShortcut.h"

#include <string_view>
#include <utility>

namespace platform::gtk {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kShortcutsInterface[] = "org.freedesktop.portal.GlobalShortcuts";
constexpr char kSessionInterface[] = "org.freedesktop.portal.Session";

// Returns a floating a{sv}, consumed by the g_variant_new that embeds it with @a{sv}.
GVariant* OptionsWithToken(const std::string& token, const char* session_token = nullptr) {
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    if (session_token != nullptr) {
        g_variant_builder_add(&options, "{sv}", "session_handle_token",
                              g_variant_new_string(session_token));
    }
    return g_variant_builder_end(&options);
}

}  // namespace

struct PortalShortcut::Callbacks {
    // Activated and Closed share this callback; OnSignal tells them apart by the signal name.
    static void Signal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* signal, GVariant* parameters, gpointer data) {
        static_cast<PortalShortcut*>(data)->OnSignal(signal, parameters);
    }
};

PortalShortcut::PortalShortcut(GDBusConnection* connection, std::string id, std::string description,
                               std::string trigger, Events events)
    : connection_(connection),
      id_(std::move(id)),
      description_(std::move(description)),
      trigger_(std::move(trigger)),
      events_(std::move(events)) {
    CreateSession();
}

PortalShortcut::~PortalShortcut() {
    // Watching stops first so no signal reaches a shortcut being destroyed, and resetting request_
    // closes a pending request without its answer running.
    StopWatching();
    request_.reset();
    // Closing a session the portal never made, or made after this, fails harmlessly; a session
    // it made later binds nothing.
    if (!session_.empty()) {
        g_dbus_connection_call(connection_, kPortalName, session_.c_str(), kSessionInterface,
                               "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                               nullptr, nullptr);
    }
}

void PortalShortcut::CreateSession() {
    const std::string token = PortalRequest::NewToken();
    const std::string session_token = PortalRequest::NewToken();
    // session_ is set to the predicted path now, so the destructor can close the session even if
    // this goes before the answer comes.
    session_ = PortalRequest::PathFor(connection_, "session", session_token);
    request_ = std::make_unique<PortalRequest>(
        connection_, kShortcutsInterface, "CreateSession",
        g_variant_new("(@a{sv})", OptionsWithToken(token, session_token.c_str())), token,
        [this](std::uint32_t code, GVariant* results) { OnSessionCreated(code, results); });
}

void PortalShortcut::OnSessionCreated(std::uint32_t code, GVariant* results) {
    const gchar* handle = nullptr;
    if (code != 0 || results == nullptr ||
        !g_variant_lookup(results, "session_handle", "&s", &handle)) {
        // An empty session_ keeps the destructor from closing anything.
        session_.clear();
        events_.answered(false);
        return;
    }
    session_ = handle;
    // Watching starts before binding, so a Closed during the binding is seen and answered as a
    // refusal.
    WatchSession();
    // Bind replaces request_, destroying the request whose answer is running;
    // PortalRequest::Finish allows this, touching nothing of itself after the answer.
    Bind();
}

void PortalShortcut::Bind() {
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&properties, "{sv}", "description",
                          g_variant_new_string(description_.c_str()));
    g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                          g_variant_new_string(trigger_.c_str()));
    GVariantBuilder shortcuts;
    // A list of one shortcut, this id with its description and preferred trigger, in the a(sa{sv})
    // form BindShortcuts takes.
    g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
    g_variant_builder_add(&shortcuts, "(s@a{sv})", id_.c_str(), g_variant_builder_end(&properties));
    const std::string token = PortalRequest::NewToken();
    // The game's window lives on the X server, which the portal cannot name as a parent.
    request_ = std::make_unique<PortalRequest>(
        connection_, kShortcutsInterface, "BindShortcuts",
        g_variant_new("(o@a(sa{sv})s@a{sv})", session_.c_str(), g_variant_builder_end(&shortcuts),
                      "", OptionsWithToken(token)),
        token, [this](std::uint32_t code, GVariant* results) { OnBound(code, results); });
}

void PortalShortcut::OnBound(std::uint32_t code, GVariant* results) {
    // A success whose results do not list this id counts as not bound.
    bound_ = code == 0 && ListsThisShortcut(results);
    events_.answered(bound_);
}

bool PortalShortcut::ListsThisShortcut(GVariant* results) const {
    // A missing shortcuts entry, or one of another type, gives null and so false.
    VariantPtr shortcuts(results != nullptr ? g_variant_lookup_value(results, "shortcuts",
                                                                     G_VARIANT_TYPE("a(sa{sv})"))
                                            : nullptr);
    if (!shortcuts) {
        return false;
    }
    GVariantIter iter;
    g_variant_iter_init(&iter, shortcuts.get());
    const gchar* id = nullptr;
    GVariant* raw_properties = nullptr;
    while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &raw_properties)) {
        // Each properties dictionary is owned here and released at the end of its turn of the
        // loop.
        VariantPtr properties(raw_properties);
        if (id_ == id) {
            // The portal's own choice stands, whatever was asked for.
            const gchar* trigger = "";
            // A missing trigger_description leaves the empty string in the log.
            g_variant_lookup(properties.get(), "trigger_description", "&s", &trigger);
            g_debug("global key %s bound by the desktop portal as '%s' (asked for '%s')",
                    id_.c_str(), trigger, trigger_.c_str());
            return true;
        }
    }
    return false;
}

void PortalShortcut::WatchSession() {
    // Activated comes on the portal's main path, not the session's, so OnSignal checks the session
    // and id itself; Closed is watched on this session's path.
    activated_subscription_ = g_dbus_connection_signal_subscribe(
        connection_, kPortalName, kShortcutsInterface, "Activated", kPortalPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, Callbacks::Signal, this, nullptr);
    closed_subscription_ = g_dbus_connection_signal_subscribe(
        connection_, kPortalName, kSessionInterface, "Closed", session_.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, Callbacks::Signal, this, nullptr);
}

void PortalShortcut::StopWatching() {
    // Each id is zeroed after unsubscribing, so the destructor can call this again after a Closed.
    for (unsigned* subscription : {&activated_subscription_, &closed_subscription_}) {
        if (*subscription != 0) {
            g_dbus_connection_signal_unsubscribe(connection_, *subscription);
            *subscription = 0;
        }
    }
}

void PortalShortcut::OnSignal(const char* signal, GVariant* parameters) {
    // A Closed ends the session whatever its state: bound_, the watches, session_ and any pending
    // request are all dropped, and the owner hears lost or answered(false).
    if (std::string_view(signal) == "Closed") {
        const bool was_bound = std::exchange(bound_, false);
        StopWatching();
        session_.clear();
        // Closed while the binding was still being asked for, it never gets an answer.
        const bool was_asking = request_ != nullptr && !was_bound;
        request_.reset();
        if (was_bound) {
            events_.lost();
        } else if (was_asking) {
            events_.answered(false);
        }
        return;
    }
    if (!bound_ || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(osta{sv})"))) {
        return;
    }
    const gchar* session = nullptr;
    const gchar* id = nullptr;
    // The timestamp and options are skipped by passing null for them.
    g_variant_get(parameters, "(&o&st@a{sv})", &session, &id, nullptr, nullptr);
    if (session_ == session && id_ == id) {
        events_.activated();
    }
}

}  // namespace platform::gtk
