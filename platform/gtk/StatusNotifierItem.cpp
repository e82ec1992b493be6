/*
 * Shows a tray icon by publishing a StatusNotifierItem object on the session bus. Create refuses
 * when no watcher owns its name, then decodes the icon into ARGB rows and calls Publish, which
 * exports the object from the introspection XML, claims a per-item well-known name or falls back
 * to the unique name, and watches the watcher's name; each time the watcher appears the item
 * registers with it. Hosts read properties on demand from Property and call methods that OnMethod
 * turns into clicks for the sink, and SetTip signals them to read the tip again.
 */
#include "platform/gtk/StatusNotifierItem.h"

#include <unistd.h>

#include "base/TextEncoding.h"
#include "platform/gtk/PixbufFromPng.h"

namespace platform::gtk {
namespace {

constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kBusName[] = "org.freedesktop.DBus";
constexpr char kBusPath[] = "/org/freedesktop/DBus";
// Bounds each synchronous call to the bus daemon, so a stalled daemon holds the caller for at most
// two seconds.
constexpr int kBusCallTimeoutMs = 2000;

// Only one interface is described, which Publish relies on in taking interfaces[0].
constexpr char kIntrospection[] = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <method name="Activate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="SecondaryActivate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="ContextMenu">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="Scroll">
      <arg name="delta" type="i" direction="in"/>
      <arg name="orientation" type="s" direction="in"/>
    </method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus">
      <arg name="status" type="s"/>
    </signal>
  </interface>
</node>
)xml";

// A synchronous call to the bus daemon itself; null on any failure.
VariantPtr CallBus(GDBusConnection* connection, const char* method, GVariant* parameters,
                   const char* reply_type) {
    GError* raw_error = nullptr;
    VariantPtr reply(g_dbus_connection_call_sync(
        connection, kBusName, kBusPath, kBusName, method, parameters, G_VARIANT_TYPE(reply_type),
        G_DBUS_CALL_FLAGS_NONE, kBusCallTimeoutMs, nullptr, &raw_error));
    // Any error is dropped here; callers only see a null reply, which GDBus also gives when the
    // reply has another type than reply_type.
    ErrorPtr error(raw_error);
    return reply;
}

bool WatcherPresent(GDBusConnection* connection) {
    VariantPtr reply =
        CallBus(connection, "NameHasOwner", g_variant_new("(s)", kWatcherName), "(b)");
    gboolean present = FALSE;
    // A failed call counts as no watcher.
    if (reply) {
        g_variant_get(reply.get(), "(b)", &present);
    }
    return present;
}

GVariant* EmptyPixmaps() {
    // Floating, so the variant that embeds it takes it over.
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
}

void LogRegistrationFailure(GObject* source, GAsyncResult* result, gpointer) {
    GError* raw_error = nullptr;
    VariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw_error));
    ErrorPtr error(raw_error);
    // Cancellation comes from the destructor, so only other failures are worth a warning.
    if (error && !g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        g_warning("Registering the tray icon failed: %s", error->message);
    }
}

}  // namespace

struct StatusNotifierItem::Callbacks {
    // Every method gets an empty reply, and the arguments (position or scroll delta) go unused;
    // Scroll ends in OnMethod without an event.
    static void Method(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant*, GDBusMethodInvocation* invocation,
                       gpointer data) {
        // Answer first: the sink may open a modal loop or destroy this icon.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        static_cast<StatusNotifierItem*>(data)->OnMethod(method);
    }

    static GVariant* Property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                              const gchar* name, GError** error, gpointer data) {
        GVariant* value = static_cast<const StatusNotifierItem*>(data)->Property(name);
        // A name Property does not know becomes an UnknownProperty error; a value it makes is
        // floating and taken by GDBus.
        if (value == nullptr) {
            g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", name);
        }
        return value;
    }

    // Watching starts in Publish just after Create found the watcher present, so the first
    // registration comes through here too.
    static void WatcherAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
        // Also runs when a restarted watcher comes back, which has forgotten every item.
        static_cast<StatusNotifierItem*>(data)->RegisterWithWatcher();
    }
};

std::unique_ptr<StatusNotifierItem> StatusNotifierItem::Create(
    TrayIconSink& sink, std::span<const std::uint8_t> icon_png, std::u16string_view tip) {
    GError* raw_error = nullptr;
    ConnectionPtr connection(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
    ErrorPtr error(raw_error);
    // No item without a session bus or a watcher to take it; an icon that fails to decode still
    // gives an item, only without a pixmap.
    if (!connection || !WatcherPresent(connection.get())) {
        return nullptr;
    }
    auto item = std::make_unique<StatusNotifierItem>(Key{}, sink, std::move(connection),
                                                     base::ToUtf8(tip), PixmapFromPng(icon_png));
    if (!item->Publish()) {
        return nullptr;
    }
    return item;
}

// id_ keeps the first tip for the life of the item, while tip_ follows SetTip.
StatusNotifierItem::StatusNotifierItem(Key, TrayIconSink& sink, ConnectionPtr connection,
                                       std::string tip, Pixmap pixmap)
    : sink_(sink),
      connection_(std::move(connection)),
      cancellable_(g_cancellable_new()),
      id_(tip),
      tip_(std::move(tip)),
      pixmap_(std::move(pixmap)) {}

StatusNotifierItem::~StatusNotifierItem() {
    // Teardown order: stop watching so no new registration starts, cancel one in flight, unexport
    // the object so no call reaches this, then release the name.
    if (watch_id_ != 0) {
        g_bus_unwatch_name(watch_id_);
    }
    g_cancellable_cancel(cancellable_.get());
    if (registration_id_ != 0) {
        g_dbus_connection_unregister_object(connection_.get(), registration_id_);
    }
    // Hosts drop the item when its name goes away.
    if (owns_bus_name_) {
        g_dbus_connection_call(connection_.get(), kBusName, kBusPath, kBusName, "ReleaseName",
                               g_variant_new("(s)", bus_name_.c_str()), nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
        // Flushing sends ReleaseName at once, as no reply is awaited.
        g_dbus_connection_flush(connection_.get(), nullptr, nullptr, nullptr);
    }
}

bool StatusNotifierItem::IsShown() const {
    // A synchronous bus call on each use; it tells that a watcher is running, not that a host
    // shows this icon.
    return WatcherPresent(connection_.get());
}

void StatusNotifierItem::SetTip(std::u16string_view tip) {
    // Title and ToolTip both read tip_, so both change signals are sent for hosts to read them
    // again.
    tip_ = base::ToUtf8(tip);
    EmitSignal("NewTitle");
    EmitSignal("NewToolTip");
}

bool StatusNotifierItem::Publish() {
    GError* raw_error = nullptr;
    // node_info_ owns the parsed XML, from which the interface is exported.
    node_info_.reset(g_dbus_node_info_new_for_xml(kIntrospection, &raw_error));
    ErrorPtr xml_error(raw_error);
    if (!node_info_) {
        return false;
    }
    // There is no set_property handler: every property is read-only.
    static const GDBusInterfaceVTable vtable = {
        Callbacks::Method, Callbacks::Property, nullptr, {}};
    raw_error = nullptr;
    registration_id_ =
        g_dbus_connection_register_object(connection_.get(), kItemPath, node_info_->interfaces[0],
                                          &vtable, this, nullptr, &raw_error);
    ErrorPtr register_error(raw_error);
    if (registration_id_ == 0) {
        return false;
    }

    // The conventional well-known name; its disappearance is how hosts learn the icon is
    // gone. The unique name still works if it cannot be had.
    static int item_count = 0;
    // For process 1234 the first item is org.kde.StatusNotifierItem-1234-1; item_count keeps
    // several icons in one process apart.
    bus_name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" +
                std::to_string(++item_count);
    // kDoNotQueue asks for the name now or not at all; only kPrimaryOwner means it was granted.
    constexpr guint32 kDoNotQueue = 4;
    constexpr guint32 kPrimaryOwner = 1;
    VariantPtr reply = CallBus(connection_.get(), "RequestName",
                               g_variant_new("(su)", bus_name_.c_str(), kDoNotQueue), "(u)");
    guint32 result = 0;
    if (reply) {
        g_variant_get(reply.get(), "(u)", &result);
    }
    // result stays 0 when the call fails, which also means the unique name is used and nothing is
    // released later.
    owns_bus_name_ = result == kPrimaryOwner;
    if (!owns_bus_name_) {
        bus_name_ = g_dbus_connection_get_unique_name(connection_.get());
    }

    // Watching starts after bus_name_ is final, since each registration sends it.
    watch_id_ = g_bus_watch_name_on_connection(connection_.get(), kWatcherName,
                                               G_BUS_NAME_WATCHER_FLAGS_NONE,
                                               Callbacks::WatcherAppeared, nullptr, this, nullptr);
    return true;
}

void StatusNotifierItem::RegisterWithWatcher() {
    // Asynchronous, with failures only logged; the destructor cancels one still pending.
    g_dbus_connection_call(connection_.get(), kWatcherName, kWatcherPath, kWatcherName,
                           "RegisterStatusNotifierItem", g_variant_new("(s)", bus_name_.c_str()),
                           nullptr, G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
                           LogRegistrationFailure, nullptr);
}

void StatusNotifierItem::OnMethod(std::string_view method) {
    // Activate is the left button, SecondaryActivate the middle and ContextMenu the right; any
    // other method gives no event.
    MouseButton button = MouseButton::None;
    if (method == "Activate") {
        button = MouseButton::Left;
    } else if (method == "SecondaryActivate") {
        button = MouseButton::Middle;
    } else if (method == "ContextMenu") {
        button = MouseButton::Right;
    } else {
        return;
    }
    // A host reports a whole click; one that comes within the double-click time of the last
    // is the second of a double click. The press may destroy this icon, so nothing of it is
    // touched afterwards.
    const auto now_ms = static_cast<std::uint32_t>(g_get_monotonic_time() / 1000);
    MouseEvent::Kind press = MouseEvent::Kind::Press;
    if (clicks_.IsSecondPress(static_cast<int>(button), now_ms)) {
        clicks_.DoubleClickDone();
        press = MouseEvent::Kind::DoubleClick;
    }
    // The sink is held in a local reference so the release can still be sent if the press
    // destroyed this.
    TrayIconSink& sink = sink_;
    sink.OnTrayMouse(press, button);
    sink.OnTrayMouse(MouseEvent::Kind::Release, button);
}

GVariant* StatusNotifierItem::Property(std::string_view name) const {
    // Values are built on each read, so a changed tip shows in the next one; Status is always
    // Active and IconName is empty, so the icon comes only from IconPixmap.
    if (name == "Category") {
        return g_variant_new_string("ApplicationStatus");
    }
    if (name == "Id") {
        return g_variant_new_string(id_.c_str());
    }
    if (name == "Title") {
        return g_variant_new_string(tip_.c_str());
    }
    if (name == "Status") {
        return g_variant_new_string("Active");
    }
    if (name == "IconName") {
        return g_variant_new_string("");
    }
    if (name == "ItemIsMenu") {
        return g_variant_new_boolean(FALSE);
    }
    if (name == "ToolTip") {
        // The tooltip carries tip_ as its title, with no icon name, pixmaps or body text.
        return g_variant_new("(s@a(iiay)ss)", "", EmptyPixmaps(), tip_.c_str(), "");
    }
    if (name == "IconPixmap") {
        // An icon that failed to decode is offered as an empty list.
        if (pixmap_.argb.empty()) {
            return EmptyPixmaps();
        }
        GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap_.argb.data(),
                                                    pixmap_.argb.size(), 1);
        // One entry of width, height and ARGB bytes; the floating bytes are consumed through @ay
        // and the entry through the array.
        GVariant* entry = g_variant_new("(ii@ay)", pixmap_.width, pixmap_.height, bytes);
        return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), &entry, 1);
    }
    return nullptr;
}

void StatusNotifierItem::EmitSignal(const char* name) {
    // A null destination broadcasts the signal, and none of the signals sent here carries
    // arguments.
    g_dbus_connection_emit_signal(connection_.get(), nullptr, kItemPath, kItemInterface, name,
                                  nullptr, nullptr);
}

StatusNotifierItem::Pixmap StatusNotifierItem::PixmapFromPng(std::span<const std::uint8_t> png) {
    PixbufPtr pixbuf = PixbufFromPng(png);
    // Only 8 bits per sample fit the byte copy below; anything else, like a failed decode, gives
    // an empty pixmap.
    if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf.get()) != 8) {
        g_warning("The tray icon image is not a PNG it can show");
        return {};
    }
    Pixmap pixmap;
    pixmap.width = gdk_pixbuf_get_width(pixbuf.get());
    pixmap.height = gdk_pixbuf_get_height(pixbuf.get());
    // Rows are stepped by the rowstride, which may be wider than width times channels.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    const int channels = gdk_pixbuf_get_n_channels(pixbuf.get());
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf.get());
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf.get());
    pixmap.argb.reserve(static_cast<std::size_t>(pixmap.width) * pixmap.height * 4);
    for (int y = 0; y < pixmap.height; ++y) {
        const guint8* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < pixmap.width; ++x) {
            const guint8* pixel = row + x * channels;
            // Each pixel goes out as alpha, red, green, blue: an RGBA pixel 10, 20, 30, 128
            // becomes 128, 10, 20, 30, and an RGB one gets alpha 0xff.
            pixmap.argb.push_back(alpha ? pixel[3] : 0xff);
            pixmap.argb.push_back(pixel[0]);
            pixmap.argb.push_back(pixel[1]);
            pixmap.argb.push_back(pixel[2]);
        }
    }
    return pixmap;
}

}  // namespace platform::gtk
