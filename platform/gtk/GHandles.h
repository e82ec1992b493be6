#pragma once

#include <gtk/gtk.h>

#include "platform/HandlePtr.h"

namespace platform::gtk {

// Owning pointers for the GLib, GIO, GDK and GTK objects the GTK backend keeps; the web
// engine's are in WebHandles.h.

// Destroying a toplevel drops the reference GTK's window list holds; that is its owner.
using WidgetPtr = HandlePtr<GtkWidget, gtk_widget_destroy>;

// A child widget the program holds a reference of its own on: destroying it takes it out of
// its container, and the reference keeps the pointer valid until then even when the container
// went first.
inline void DestroyOwnedWidget(GtkWidget* widget) {
    gtk_widget_destroy(widget);
    g_object_unref(widget);
}
using OwnedWidgetPtr = HandlePtr<GtkWidget, DestroyOwnedWidget>;

template <class T>
using ObjectPtr = HandlePtr<T, g_object_unref>;

using CancellablePtr = ObjectPtr<GCancellable>;
using ConnectionPtr = ObjectPtr<GDBusConnection>;
using CursorPtr = ObjectPtr<GdkCursor>;
using PixbufLoaderPtr = ObjectPtr<GdkPixbufLoader>;
using PixbufPtr = ObjectPtr<GdkPixbuf>;

using CharsPtr = HandlePtr<char, g_free>;
using ErrorPtr = HandlePtr<GError, g_error_free>;
using NodeInfoPtr = HandlePtr<GDBusNodeInfo, g_dbus_node_info_unref>;
using RegionPtr = HandlePtr<cairo_region_t, cairo_region_destroy>;
using VariantPtr = HandlePtr<GVariant, g_variant_unref>;

}  // namespace platform::gtk
