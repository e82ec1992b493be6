/*
 * Collects what start-up needs once: both site addresses, from the environment or the built-in
 * values with trailing slashes stripped, and the executable's file and base names. SiteProblem
 * then accepts only http or https addresses that have a host and no spaces or control characters.
 */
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
    // A variable set to an empty string counts as unset.
    std::string_view site = value != nullptr && *value != '\0' ? value : built_in;
    while (!site.empty() && site.back() == '/') {
        site.remove_suffix(1);
    }
    return base::FromUtf8(site);
}

// An http or https address with a host, and nothing a terminal or a log would misread.
bool IsWebSite(std::u16string_view address) {
    for (char16_t c : address) {
        // Anything at or below a space, and DEL, rejects the address: spaces, tabs and line breaks
        // included.
        if (c <= u' ' || c == 0x7F) {
            return false;
        }
    }
    const auto has_scheme = [address](std::u16string_view scheme) {
        if (address.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            const char16_t c = address[i];
            const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
            if (lower != scheme[i]) {
                return false;
            }
        }
        return address[scheme.size()] != u'/';
    };
    return has_scheme(u"http://") || has_scheme(u"https://");
}

}  // namespace

std::string StartupSettings::SiteProblem() const {
    const struct {
        const char* variable;
        const std::u16string& address;
    } checked[] = {{"MICRO_CLIENT_GAME_SITE", sites.game_site},
                   {"MICRO_CLIENT_PLATFORM_SITE", sites.platform_site}};
    for (const auto& site : checked) {
        if (!IsWebSite(site.address)) {
            // The message names the variable, so the user knows which setting to change.
            return std::string("the site address '") + base::ToUtf8(site.address) + "' (" +
                   site.variable + ") is not an http:// or https:// address";
        }
    }
    return {};
}

StartupSettings StartupSettings::Read(std::u16string_view executable_path) {
    StartupSettings settings;
    settings.sites.game_site = Site("MICRO_CLIENT_GAME_SITE", MICRO_CLIENT_GAME_SITE);
    settings.sites.platform_site = Site("MICRO_CLIENT_PLATFORM_SITE", MICRO_CLIENT_PLATFORM_SITE);
    settings.file_name = platform::FilePaths::FileName(executable_path);
    settings.base_name = ExecutableNames::BaseName(settings.file_name);
    return settings;
}
