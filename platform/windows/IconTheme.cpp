#include "platform/IconTheme.h"

namespace platform {

// A shell link shows its program's own icon (icon group 128 of the executable), so there is
// no icon file to install.
std::optional<std::string> IconTheme::IconFile(std::string_view /*name*/, int /*size*/) {
    return std::string();
}

}  // namespace platform
