#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The user's own icon theme, where shortcuts find the icons they name.
class IconTheme {
  public:
    // The PNG file of the user's icon of that name and square size; nullopt when the user's
    // folders cannot be resolved. Empty on a system whose shortcuts show their program's own
    // icon (Windows): no icon file is installed there.
    static std::optional<std::string> IconFile(std::string_view name, int size);
};

}  // namespace platform
