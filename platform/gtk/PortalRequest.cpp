/*
 * Runs one desktop portal call whose outcome arrives later as a Response signal on a Request
 * object. The constructor subscribes on the path predicted from the token, then makes the call;
 * the reply names the real path, and the subscription moves there if it differs. Finish is the
 * single exit, reached from a Response or a refused call, and runs the answer at most once. The
 * destructor cancels a pending call and closes a request the portal still holds open.
 */
#include "platform/gtk/PortalRequest.h"

#include <utility>

namespace platform::gtk {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";

}  // namespace

struct PortalRequest::Callbacks {
    static void Reply(GObject* source, GAsyncResult* result, gpointer data) {
        GError* raw_error = nullptr;
        VariantPtr reply(
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw_error));
        ErrorPtr error(raw_error);
        // A cancelled call belongs to a request that is gone.
        if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            return;
        }
        auto* self = static_cast<PortalRequest*>(data);
        // A refused call makes no Request object, so no Response will follow and the request ends
        // here with kFailed.
        if (!reply) {
            g_debug("the desktop portal refused a call: %s", error->message);
            self->Finish(kFailed, nullptr);
            return;
        }
        self->OnReply(reply.get());
    }

    static void Response(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer data) {
        // A Response of another shape is ignored rather than unpacked, and the request stays open.
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
            return;
        }
        guint32 code = kFailed;
        GVariant* raw_results = nullptr;
        // The @ form hands over a reference to the results, which results releases after Finish
        // returns.
        g_variant_get(parameters, "(u@a{sv})", &code, &raw_results);
        VariantPtr results(raw_results);
        static_cast<PortalRequest*>(data)->Finish(code, results.get());
    }
};

std::string PortalRequest::NewToken() {
    static unsigned count = 0;
    // The counter keeps tokens distinct within the process, and the random number follows it, as
    // in micro_client_3_ and then digits.
    return "micro_client_" + std::to_string(++count) + "_" + std::to_string(g_random_int());
}

std::string PortalRequest::PathFor(GDBusConnection* connection, const char* kind,
                                   const std::string& token) {
    // The sender's unique name without its ':' and with '.' as '_'.
    std::string sender = g_dbus_connection_get_unique_name(connection);
    if (!sender.empty() && sender[0] == ':') {
        sender.erase(0, 1);
    }
    for (char& c : sender) {
        if (c == '.') {
            c = '_';
        }
    }
    // For a unique name :1.42 and kind request this gives
    // /org/freedesktop/portal/desktop/request/1_42/ followed by the token.
    return std::string(kPortalPath) + "/" + kind + "/" + sender + "/" + token;
}

PortalRequest::PortalRequest(GDBusConnection* connection, const char* interface, const char* method,
                             GVariant* parameters, const std::string& token, Answer answer)
    : connection_(connection), cancellable_(g_cancellable_new()), answer_(std::move(answer)) {
    Subscribe(PathFor(connection, "request", token));
    g_dbus_connection_call(connection_, kPortalName, kPortalPath, interface, method, parameters,
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
                           Callbacks::Reply, this);
}

PortalRequest::~PortalRequest() {
    // Cancelling first makes a pending Reply return without touching this.
    g_cancellable_cancel(cancellable_.get());
    if (subscription_ != 0 && answer_) {
        // Still open on the portal's side, perhaps with a dialog up: end it.
        g_dbus_connection_call(connection_, kPortalName, path_.c_str(), kRequestInterface, "Close",
                               nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr,
                               nullptr);
    }
    Unsubscribe();
}

void PortalRequest::Subscribe(const std::string& path) {
    // Only one path is watched at a time, so moving to the portal's path drops the predicted one.
    Unsubscribe();
    path_ = path;
    subscription_ = g_dbus_connection_signal_subscribe(
        connection_, kPortalName, kRequestInterface, "Response", path_.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, Callbacks::Response, this, nullptr);
}

void PortalRequest::Unsubscribe() {
    if (subscription_ != 0) {
        g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        subscription_ = 0;
    }
}

void PortalRequest::OnReply(GVariant* reply) {
    const gchar* handle = nullptr;
    // The handle borrowed by &o lives only as long as reply, so it is compared and copied into
    // path_ by Subscribe at once.
    g_variant_get(reply, "(&o)", &handle);
    // Portals older than the path rule name the request otherwise.
    if (path_ != handle) {
        Subscribe(handle);
    }
}

void PortalRequest::Finish(std::uint32_t code, GVariant* results) {
    if (!answer_) {
        return;
    }
    Unsubscribe();
    // answer_ is emptied before the call so a later Response finds nothing to answer; the answer
    // runs from a local copy because it may destroy this.
    const Answer answer = std::exchange(answer_, nullptr);
    answer(code, results);
}

}  // namespace platform::gtk
