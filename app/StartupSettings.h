#pragma once

#include <string>
#include <string_view>

#include "browser/SiteAddresses.h"

// What the program learns about itself once, at start-up, and hands down to the windows: the
// sites it opens and the names it goes by.
struct StartupSettings {
    SiteAddresses sites;
    std::u16string file_name;  // the executable's file name
    std::u16string base_name;  // the file name cut at its first "."

    // The sites are set when the program is built and can be overridden with
    // MICRO_CLIENT_GAME_SITE and MICRO_CLIENT_PLATFORM_SITE.
    static StartupSettings Read(std::u16string_view executable_path);

    // Why the sites cannot be used, as one line; empty when they can. Only web sites will do:
    // pages of another scheme (a script, a file, inline data) would run as the game's.
    std::string SiteProblem() const;
};
