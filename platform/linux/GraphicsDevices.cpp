#include "platform/GraphicsDevices.h"

#include <dirent.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace platform {
namespace {

// Mesa's own switch to its software renderers.
bool SoftwareForced() {
    const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace

// A GPU programs may render with appears as a DRM render node, /dev/dri/renderD128 and on.
bool GraphicsDevices::CanRenderInHardware() {
    return HasRenderNodeIn("/dev/dri") && !SoftwareForced();
}

bool GraphicsDevices::HasRenderNodeIn(const char* device_folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(device_folder), closedir);
    if (folder == nullptr) {
        return false;
    }
    while (const dirent* entry = readdir(folder.get())) {
        if (std::string_view(entry->d_name).starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
