/* The bare window the benchmark compares the client with: one WebKitWebView in a GtkWindow of
 * the given size, loading one address, with the keyboard on the page. Nothing else, except
 * with "hide-key": then Ctrl+Alt+B, grabbed on the whole display, hides and shows the window;
 * and with "autoplay": then the page may play sound before any click, as a game host lets it.
 *   bare_webview URI WIDTH HEIGHT [hide-key | autoplay] */
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

static KeyCode hide_key;

static GdkFilterReturn on_root_event(GdkXEvent* xevent, GdkEvent* event, gpointer window) {
    (void)event;
    XEvent* x = xevent;
    if (x->type == KeyPress && x->xkey.keycode == hide_key) {
        gtk_widget_set_visible(window, !gtk_widget_get_visible(window));
        return GDK_FILTER_REMOVE;
    }
    return GDK_FILTER_CONTINUE;
}

static void grab_hide_key(GtkWidget* window) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    Window root = DefaultRootWindow(display);
    hide_key = XKeysymToKeycode(display, XK_b);
    XGrabKey(display, hide_key, ControlMask | Mod1Mask, root, False, GrabModeAsync, GrabModeAsync);
    gdk_window_add_filter(gdk_get_default_root_window(), on_root_event, window);
}

static gboolean on_map(GtkWidget* window, GdkEvent* event, gpointer data) {
    (void)event;
    (void)data;
    gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
    return FALSE;
}

static GtkWidget* make_view(gboolean autoplay) {
    if (!autoplay) {
        return webkit_web_view_new();
    }
    WebKitWebsitePolicies* policies =
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, NULL);
    GtkWidget* view = g_object_new(WEBKIT_TYPE_WEB_VIEW, "website-policies", policies, NULL);
    g_object_unref(policies);
    return view;
}

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        return 2;
    }
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "bare webview");
    gtk_window_set_default_size(GTK_WINDOW(window), atoi(argv[2]), atoi(argv[3]));
    GtkWidget* view = make_view(argc == 5 && strcmp(argv[4], "autoplay") == 0);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    g_signal_connect(window, "map-event", G_CALLBACK(on_map), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    if (argc == 5 && strcmp(argv[4], "hide-key") == 0) {
        grab_hide_key(window);
    }
    gtk_widget_show_all(window);
    gtk_widget_grab_focus(view);
    gtk_main();
    return 0;
}
