#include "app/StartupSettings.h"

#include <cstdlib>

#include "app/ExecutableNames.h"
#include "base/TextEncoding.h"
#include "platform/FilePaths.h"

namespace {

// An address from the environment if set there, else the built-in one; without a trailing
// slash, so paths can be appended.
std::u16string Site(const char* variable, std::string_view built_in) {
    const char* value = std::getenv(variable);
    std::string_view site = value != nullptr && *value != '\0' ? value : built_in;
    while (!site.empty() && site.back() == '/') {
        site.remove_suffix(1);
    }
    return base::FromUtf8(site);
}

}  // namespace

StartupSettings StartupSettings::Read(std::u16string_view executable_path) {
    StartupSettings settings;
    settings.sites.game_site = Site("MICRO_CLIENT_GAME_SITE", MICRO_CLIENT_GAME_SITE);
    settings.sites.platform_site = Site("MICRO_CLIENT_PLATFORM_SITE", MICRO_CLIENT_PLATFORM_SITE);
    settings.file_name = platform::FilePaths::FileName(executable_path);
    settings.base_name = ExecutableNames::BaseName(settings.file_name);
    return settings;
}
