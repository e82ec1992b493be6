#pragma once

#include <cstdint>

namespace platform::gtk {

// Tells a tray icon's second press of a double click from a new click, by the desktop's
// double-click time, so a double click reaches the program as one click and a double click
// rather than as two clicks.
class TrayClicks {
  public:
    // A press of a button at this time (milliseconds); true when it is the second press of a
    // double click.
    bool IsSecondPress(int button, std::uint32_t time_ms);
    // The double click is complete: the next press starts a new click.
    void DoubleClickDone() { has_last_ = false; }

  private:
    bool has_last_ = false;
    int last_button_ = 0;
    std::uint32_t last_ms_ = 0;
};

}  // namespace platform::gtk
