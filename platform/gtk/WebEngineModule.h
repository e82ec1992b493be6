#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gtk/WebEngine.h"

namespace platform::gtk {

// Loads the web engine module from its image in the executable (WebEngine.h says why it is a
// module); null, after saying why on stderr, when it cannot be loaded.
class WebEngineModule {
  public:
    static std::unique_ptr<WebEngine> Load();

  private:
    // The module's bytes, built into the executable.
    static std::span<const std::uint8_t> Image();
};

}  // namespace platform::gtk
