#pragma once

#include <vector>

#include "platform/gtk/RendererChoice.h"

namespace platform::gtk {

// The GL devices the system's EGL offers, listed without starting any of them (a few
// milliseconds; making a GL context would load the driver and take much longer).
class GlDevices {
  public:
    // None when there is no EGL or it cannot list devices.
    static std::vector<GlDevice> Query();
};

}  // namespace platform::gtk
