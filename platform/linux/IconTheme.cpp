#include "platform/IconTheme.h"

#include "platform/FilePaths.h"
#include "platform/KnownFolders.h"

namespace platform {

// The fallback theme every desktop reads, in the user's data folder.
std::optional<std::string> IconTheme::IconFile(std::string_view name, int size) {
    const auto data = KnownFolders::LocalAppData();
    if (!data) {
        return std::nullopt;
    }
    const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
    return FilePaths::Join(*data,
                           "icons/hicolor/" + dimension + "/apps/" + std::string(name) + ".png");
}

}  // namespace platform
