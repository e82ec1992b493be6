#pragma once

#include <utility>

namespace platform {

// Whether the right button reaches a page as the left one. Every engine rewrites its own input
// events; which ones it rewrites is decided here, once. A press that went in as the left button
// ends as it, whatever the setting is by then, or the page would think the button stays down.
class RightButtonLatch {
  public:
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // A press of the right button: true when it goes in as the left one.
    bool Press() {
        latched_ = enabled_;
        return latched_;
    }
    // The right button's release: true when it goes out as the left one.
    bool Release() { return std::exchange(latched_, false); }
    // While true, the right button held now is the left one to the page: other events report
    // it so in their button state.
    bool Latched() const { return latched_; }

  private:
    bool enabled_ = false;
    bool latched_ = false;
};

}  // namespace platform
