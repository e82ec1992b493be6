#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "platform/NativeWindowSink.h"

namespace platform::gtk {

// GDK's input events in the terms of the input contract every backend keeps
// (NativeWindowSink.h): button flags as they are after the event, no double clicks, whole
// pixels, Windows key codes.
class GtkInput {
  public:
    // Nothing for buttons beyond the three and for GDK's own double and triple clicks.
    static std::optional<MouseEvent> Button(const GdkEventButton& event);
    static MouseEvent Motion(const GdkEventMotion& event);
    static MouseEvent Leave(const GdkEventCrossing& event);
    // Nothing for scrolling sideways or smoothly.
    static std::optional<MouseEvent> Scroll(const GdkEventScroll& event);
    static KeyEvent Key(const GdkEventKey& event);
};

}  // namespace platform::gtk
