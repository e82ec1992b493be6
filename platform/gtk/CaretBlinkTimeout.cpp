#include "platform/gtk/CaretBlinkTimeout.h"

namespace platform::gtk {
namespace {

constexpr const char* kBlink = "gtk-cursor-blink";
constexpr const char* kBlinkTime = "gtk-cursor-blink-time";
constexpr const char* kBlinkTimeout = "gtk-cursor-blink-timeout";

}  // namespace

CaretBlinkTimeout::CaretBlinkTimeout() : settings_(gtk_settings_get_default()) {
    Restart();
}

CaretBlinkTimeout::~CaretBlinkTimeout() {
    if (timer_ != 0) {
        g_source_remove(timer_);
    }
    Resume();
}

void CaretBlinkTimeout::Restart() {
    Resume();
    if (timer_ != 0) {
        g_source_remove(timer_);
    }
    gint seconds = 0;
    g_object_get(settings_, kBlinkTimeout, &seconds, nullptr);
    timer_ = g_timeout_add_seconds(static_cast<guint>(MAX(seconds, 1)), TimedOut, this);
}

gboolean CaretBlinkTimeout::TimedOut(gpointer self) {
    auto* timeout = static_cast<CaretBlinkTimeout*>(self);
    timeout->timer_ = 0;  // this source ends by returning REMOVE
    timeout->Stop();
    return G_SOURCE_REMOVE;
}

void CaretBlinkTimeout::Stop() {
    gboolean blinks = FALSE;
    g_object_get(settings_, kBlink, &blinks, nullptr);
    if (!blinks) {
        return;
    }
    // Not gtk-cursor-blink off: the engine keeps a shown caret waking up every frame once
    // blinking is off, and leaves a hidden one hidden. With the longest period it does neither;
    // the caret stays as it is, shown or not, until the next input.
    g_object_set(settings_, kBlinkTime, G_MAXINT, nullptr);
    stopped_ = true;
}

void CaretBlinkTimeout::Resume() {
    if (stopped_) {
        // The desktop's period again, whatever it became in the meantime.
        gtk_settings_reset_property(settings_, kBlinkTime);
        stopped_ = false;
    }
}

}  // namespace platform::gtk
