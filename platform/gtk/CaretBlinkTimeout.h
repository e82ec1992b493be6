#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// The web engine's text caret blinks for as long as a page has the keyboard, each blink a new
// frame of the page; GTK's own entries stop after the desktop's gtk-cursor-blink-timeout
// without input. This stops the engine's caret after that time too, and lets it blink again
// with the next input. The engine takes the caret's period from GtkSettings, which it passes
// on to every web process; a desktop that does not blink is left alone.
class CaretBlinkTimeout final {
  public:
    CaretBlinkTimeout();
    ~CaretBlinkTimeout();
    CaretBlinkTimeout(const CaretBlinkTimeout&) = delete;
    CaretBlinkTimeout& operator=(const CaretBlinkTimeout&) = delete;

    // Input reached a page: the caret blinks as the desktop says, and the time starts anew.
    void Restart();

  private:
    static gboolean TimedOut(gpointer self);
    void Stop();
    void Resume();

    GtkSettings* const settings_;
    guint timer_ = 0;
    bool stopped_ = false;
};

}  // namespace platform::gtk
