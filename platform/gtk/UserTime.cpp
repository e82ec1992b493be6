#include "platform/gtk/UserTime.h"

#include <gdk/gdkx.h>

namespace platform::gtk {
namespace {

std::uint32_t g_noted = 0;

// Server time wraps around after 49 days; of two times, the later is the one less than half
// the range ahead.
bool IsLater(std::uint32_t a, std::uint32_t b) {
    return a != b && a - b < 0x80000000u;
}

}  // namespace

void NoteUserTime(std::uint32_t server_time) {
    if (server_time != 0 && (g_noted == 0 || IsLater(server_time, g_noted))) {
        g_noted = server_time;
    }
}

std::uint32_t LatestUserTime(GdkDisplay* display) {
    const std::uint32_t seen = gdk_x11_display_get_user_time(display);
    if (seen == 0) {
        return g_noted;
    }
    return g_noted != 0 && IsLater(g_noted, seen) ? g_noted : seen;
}

std::uint32_t ActivationTime(GdkDisplay* display) {
    GdkScreen* screen = gdk_display_get_default_screen(display);
    const bool managed = gdk_x11_screen_supports_net_wm_hint(
        screen, gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"));
    return managed ? LatestUserTime(display) : GDK_CURRENT_TIME;
}

}  // namespace platform::gtk
