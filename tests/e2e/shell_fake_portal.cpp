// A stand-in desktop portal on the session bus for the end-to-end scripts: the parts of
// org.freedesktop.portal.GlobalShortcuts a client binds a key with, answering through Request
// objects' Response signals as the real one does. Started with "without-shortcuts" it holds
// the portal's name and offers nothing, as a portal without a global-shortcuts backend, and
// keeps the bus from starting the system's own portal. It prints what it is asked and acts on
// commands, one a line on standard input:
//   refuse | accept   -> how later bindings are answered (accepted at the start): the player
//                        cancels (response 1), or the key is bound under the portal's own
//                        trigger description, "portal: TRIGGER"
//   activate          -> Activated, then Deactivated, for the key bound last
//   drop              -> the portal closes the session of the key bound last (Closed signal)
//   quit, or end of input
// Events: "portal ready", "session N", "bind session=N id=ID trigger=TRIGGER
// description=TEXT", "answered session=N code=C", "closed session=N", "activated session=N
// id=ID", "dropped session=N", "unknown ...".
#include <gio/gio.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "FakeServiceCommands.h"

namespace {

// After this many seconds without quit or end of input the portal stops and exits with status 3.
constexpr guint kGiveUpSeconds = 110;
// The portal object lives here, Activated and Deactivated are sent from it, and every request and
// session path is built under it.
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kShortcutsInterface[] = "org.freedesktop.portal.GlobalShortcuts";

// The code takes interfaces[0] as GlobalShortcuts and interfaces[1] as Session, so the order of
// the two interfaces here matters.
constexpr char kIntrospection[] = R"xml(
<node>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession">
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <method name="BindShortcuts">
      <arg type="o" name="session_handle" direction="in"/>
      <arg type="a(sa{sv})" name="shortcuts" direction="in"/>
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="request_handle" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.Session">
    <method name="Close"/>
    <signal name="Closed">
      <arg type="a{sv}" name="details"/>
    </signal>
  </interface>
</node>
)xml";

// 1 when the bus name is lost, 3 when the portal gave up; main returns it once the portal is torn
// down.
int exit_status = 0;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed after each line so a test reading the pipe sees every event as it happens.
    std::fflush(stdout);
}

// The last element of a portal object path is the caller's token; the one before, its bus name.
std::string ObjectPath(const char* kind, const std::string& sender, const std::string& token) {
    // A unique name loses its leading colon and its dots become underscores: sender ":1.42" with
    // token "t7" gives "/org/freedesktop/portal/desktop/request/1_42/t7".
    std::string name = sender.substr(sender[0] == ':' ? 1 : 0);
    for (char& c : name) {
        if (c == '.') {
            c = '_';
        }
    }
    return std::string(kPortalPath) + "/" + kind + "/" + name + "/" + token;
}

GVariant* EmptyDict() {
    // The new value is floating, so the GVariant it is packed into takes it over.
    return g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0);
}

std::string Lookup(GVariant* options, const char* key) {
    // When the key is absent or not a string the result is empty; the borrowed text is copied out
    // before options can be released.
    const gchar* value = "";
    g_variant_lookup(options, key, "&s", &value);
    return value;
}

// The portal's bus side: owns the portal name, serves CreateSession and BindShortcuts, keeps one
// registered Session object per session, and acts on the test's commands.
class Portal {
  public:
    bool Start(bool with_shortcuts) {
        connection_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (connection_ == nullptr) {
            return false;
        }
        node_ = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        // Static because GDBus keeps the vtable's address for as long as the object stays
        // registered.
        static const GDBusInterfaceVTable vtable = {OnMethod, OnProperty, nullptr, {}};
        if (with_shortcuts) {
            // Left out in without-shortcuts mode, so the name is held while calls to the portal
            // path find no object.
            registration_ = g_dbus_connection_register_object(
                connection_, kPortalPath, node_->interfaces[0], &vtable, this, nullptr, nullptr);
            if (registration_ == 0) {
                return false;
            }
        }
        // DO_NOT_QUEUE makes a name already owned elsewhere fail at once; the lost callback then
        // sets status 1 without stopping the loop.
        owner_ = g_bus_own_name_on_connection(
            connection_, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
            [](GDBusConnection*, const gchar*, gpointer) { Say("portal ready"); },
            [](GDBusConnection*, const gchar*, gpointer) {
                Say("portal lost its name");
                exit_status = 1;
            },
            this, nullptr);
        return true;
    }

    ~Portal() {
        // Sessions are unregistered first and the connection released last, since every other step
        // goes through the connection.
        for (const auto& [path, session] : sessions_) {
            g_dbus_connection_unregister_object(connection_, session.registration);
        }
        if (owner_ != 0) {
            g_bus_unown_name(owner_);
        }
        if (registration_ != 0) {
            g_dbus_connection_unregister_object(connection_, registration_);
        }
        if (node_ != nullptr) {
            g_dbus_node_info_unref(node_);
        }
        if (connection_ != nullptr) {
            g_object_unref(connection_);
        }
    }

    // False when the portal should end.
    bool Run(const std::string& command) {
        if (command == "refuse" || command == "accept") {
            accept_ = command == "accept";
        } else if (command == "activate") {
            Activate();
        } else if (command == "drop") {
            Drop();
        } else if (command == "quit") {
            return false;
        } else if (!command.empty()) {
            Say("unknown " + command);
        }
        return true;
    }

  private:
    struct Session {
        // Counts from 1 in creation order and appears in every printed event about the session.
        int number = 0;
        unsigned registration = 0;
    };

    static void OnMethod(GDBusConnection*, const gchar* sender, const gchar*,
                         const gchar* interface, const gchar* method, GVariant* parameters,
                         GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<Portal*>(data);
        const std::string name(method);
        // Close is the only method of Session, so any call on that interface closes the session at
        // the called path and gets an empty reply.
        if (std::string(interface) == "org.freedesktop.portal.Session") {
            self->CloseSession(g_dbus_method_invocation_get_object_path(invocation));
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else if (name == "CreateSession") {
            self->CreateSession(sender, parameters, invocation);
        } else if (name == "BindShortcuts") {
            self->BindShortcuts(sender, parameters, invocation);
        }
    }

    static GVariant* OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                const gchar*, GError**, gpointer) {
        // The only property is version, so whatever is read gets 1.
        return g_variant_new_uint32(1);
    }

    // Answers the call with the request's path, then sends its Response.
    void Respond(GDBusMethodInvocation* invocation, const std::string& request, guint32 code,
                 GVariant* results) {
        // The reply is sent before the signal, so the caller receives the request path before its
        // Response.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", request.c_str()));
        g_dbus_connection_emit_signal(connection_, nullptr, request.c_str(),
                                      "org.freedesktop.portal.Request", "Response",
                                      g_variant_new("(u@a{sv})", code, results), nullptr);
    }

    void CreateSession(const std::string& sender, GVariant* parameters,
                       GDBusMethodInvocation* invocation) {
        GVariant* options = g_variant_get_child_value(parameters, 0);
        // Both paths come from the tokens the caller chose, so the caller knows them before the
        // reply arrives.
        const std::string request = ObjectPath("request", sender, Lookup(options, "handle_token"));
        const std::string path =
            ObjectPath("session", sender, Lookup(options, "session_handle_token"));
        g_variant_unref(options);
        static const GDBusInterfaceVTable vtable = {OnMethod, nullptr, nullptr, {}};
        Session session;
        session.number = ++session_count_;
        session.registration = g_dbus_connection_register_object(
            connection_, path.c_str(), node_->interfaces[1], &vtable, this, nullptr, nullptr);
        // The map key is the session path that later bindings and Close calls name.
        sessions_[path] = session;
        Say("session " + std::to_string(session.number));
        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&results, "{sv}", "session_handle",
                              g_variant_new_string(path.c_str()));
        Respond(invocation, request, 0, g_variant_builder_end(&results));
    }

    void BindShortcuts(const std::string& sender, GVariant* parameters,
                       GDBusMethodInvocation* invocation) {
        const gchar* session_path = nullptr;
        GVariant* shortcuts = nullptr;
        GVariant* options = nullptr;
        // The shortcut list and the options come back as new references, released further down;
        // the session path is borrowed from parameters, and the parent window is not read.
        g_variant_get(parameters, "(&o@a(sa{sv})&s@a{sv})", &session_path, &shortcuts, nullptr,
                      &options);
        const std::string request = ObjectPath("request", sender, Lookup(options, "handle_token"));
        const auto session = sessions_.find(session_path);
        const std::string number =
            session != sessions_.end() ? std::to_string(session->second.number) : "unknown";
        GVariantBuilder bound;
        g_variant_builder_init(&bound, G_VARIANT_TYPE("a(sa{sv})"));
        GVariantIter iter;
        g_variant_iter_init(&iter, shortcuts);
        const gchar* id = nullptr;
        GVariant* properties = nullptr;
        while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &properties)) {
            const std::string trigger = Lookup(properties, "preferred_trigger");
            Say("bind session=" + number + " id=" + id + " trigger=" + trigger +
                " description=" + Lookup(properties, "description"));
            GVariantBuilder given;
            g_variant_builder_init(&given, G_VARIANT_TYPE_VARDICT);
            g_variant_builder_add(&given, "{sv}", "description",
                                  g_variant_new_string(Lookup(properties, "description").c_str()));
            g_variant_builder_add(&given, "{sv}", "trigger_description",
                                  g_variant_new_string(("portal: " + trigger).c_str()));
            g_variant_builder_add(&bound, "(s@a{sv})", id, g_variant_builder_end(&given));
            // Overwritten for each shortcut, so activate and drop act on the last one in the list.
            last_session_ = session_path;
            last_id_ = id;
            g_variant_unref(properties);
        }
        g_variant_unref(shortcuts);
        g_variant_unref(options);
        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&results, "{sv}", "shortcuts", g_variant_builder_end(&bound));
        GVariant* answer = g_variant_builder_end(&results);
        const guint32 code = accept_ ? 0 : 1;
        if (!accept_) {
            // The built answer is floating; taking and dropping a reference frees it before the
            // empty dictionary replaces it.
            g_variant_unref(g_variant_ref_sink(answer));
            answer = EmptyDict();
            // A refused binding leaves nothing for activate or drop to act on.
            last_session_.clear();
        }
        Say("answered session=" + number + " code=" + std::to_string(code));
        Respond(invocation, request, code, answer);
    }

    void CloseSession(const std::string& path) {
        const auto session = sessions_.find(path);
        if (session == sessions_.end()) {
            return;
        }
        Say("closed session=" + std::to_string(session->second.number));
        g_dbus_connection_unregister_object(connection_, session->second.registration);
        sessions_.erase(session);
        // Closing the session of the last binding also clears it, so activate then reports nothing
        // bound.
        if (last_session_ == path) {
            last_session_.clear();
        }
    }

    void Activate() {
        if (last_session_.empty()) {
            Say("activate: nothing bound");
            return;
        }
        for (const char* signal : {"Activated", "Deactivated"}) {
            g_dbus_connection_emit_signal(
                connection_, nullptr, kPortalPath, kShortcutsInterface, signal,
                g_variant_new("(ost@a{sv})", last_session_.c_str(), last_id_.c_str(),
                              static_cast<guint64>(g_get_monotonic_time() / 1000), EmptyDict()),
                nullptr);
        }
        Say("activated session=" + std::to_string(sessions_[last_session_].number) +
            " id=" + last_id_);
    }

    void Drop() {
        const auto session = sessions_.find(last_session_);
        if (session == sessions_.end()) {
            Say("drop: nothing bound");
            return;
        }
        // Closed is sent on the session's own path as if the portal had ended it; since the entry
        // is then erased, a later Close call from the client finds nothing and only gets an empty
        // reply.
        g_dbus_connection_emit_signal(connection_, nullptr, last_session_.c_str(),
                                      "org.freedesktop.portal.Session", "Closed",
                                      g_variant_new("(@a{sv})", EmptyDict()), nullptr);
        Say("dropped session=" + std::to_string(session->second.number));
        g_dbus_connection_unregister_object(connection_, session->second.registration);
        sessions_.erase(session);
        last_session_.clear();
    }

    GDBusConnection* connection_ = nullptr;
    GDBusNodeInfo* node_ = nullptr;
    unsigned registration_ = 0;
    unsigned owner_ = 0;
    std::map<std::string, Session> sessions_;
    int session_count_ = 0;
    // Starts true, so bindings are accepted until the first refuse.
    bool accept_ = true;
    std::string last_session_;
    std::string last_id_;
};

}  // namespace

int main(int argc, char** argv) {
    {
        Portal portal;
        // Shortcuts are offered unless the first argument is exactly "without-shortcuts".
        const bool with_shortcuts = argc < 2 || std::string(argv[1]) != "without-shortcuts";
        if (!portal.Start(with_shortcuts)) {
            std::fprintf(stderr, "shell_fake_portal: no session bus\n");
            // Start also fails when the portal object cannot be registered, and that case gets
            // this same message.
            return 2;
        }
        if (!RunFakeServiceCommands([&portal](const std::string& line) { return portal.Run(line); },
                                    kGiveUpSeconds)) {
            Say("portal gave up");
            exit_status = 3;
        }
    }
    return exit_status;
}
