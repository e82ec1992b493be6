#include "platform/gtk/TrayClicks.h"

#include <gtk/gtk.h>

namespace platform::gtk {
namespace {

std::uint32_t DoubleClickTimeMs() {
    gint time = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, nullptr);
    return static_cast<std::uint32_t>(time);
}

}  // namespace

bool TrayClicks::IsSecondPress(int button, std::uint32_t time_ms) {
    const bool second =
        has_last_ && button == last_button_ && time_ms - last_ms_ <= DoubleClickTimeMs();
    // The press after a double click's second one starts over.
    has_last_ = !second;
    last_button_ = button;
    last_ms_ = time_ms;
    return second;
}

}  // namespace platform::gtk
