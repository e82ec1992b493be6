#include "platform/WebDataFolders.h"

#include <cstdlib>

#include "platform/FilePaths.h"
#include "platform/KnownFolders.h"
#include "platform/linux/UserHome.h"

// The user's data folder and cache folder by the XDG rules: $XDG_DATA_HOME and
// $XDG_CACHE_HOME when absolute, else ~/.local/share and ~/.cache.
namespace platform {
namespace {

std::optional<std::string> CacheFolder() {
    const char* value = std::getenv("XDG_CACHE_HOME");
    if (value != nullptr && value[0] == '/') {
        return std::string(value);
    }
    const auto home = UserHome::Folder();
    return home ? std::optional(FilePaths::Join(*home, ".cache")) : std::nullopt;
}

}  // namespace

std::vector<std::string> WebDataFolders::ProgramFolders() {
    std::vector<std::string> folders;
    for (const auto& user_folder : {KnownFolders::LocalAppData(), CacheFolder()}) {
        if (user_folder) {
            folders.push_back(FilePaths::Join(*user_folder, kProgramFolder));
        }
    }
    return folders;
}

}  // namespace platform
