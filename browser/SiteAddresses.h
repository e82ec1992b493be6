#pragma once

#include <string>

// The web addresses the program opens: the game site (client entry page, official site) and
// the platform site (pay and service pages). Read once at start-up and handed to the windows
// that open them.
struct SiteAddresses {
    std::u16string game_site;      // without a trailing slash
    std::u16string platform_site;  // without a trailing slash

    std::u16string ClientEntryPage() const { return game_site + u"/client"; }
    std::u16string OfficialSite() const { return game_site + u"/"; }
    std::u16string PayPage() const { return platform_site + u"/pay"; }
    std::u16string ServicePage() const { return platform_site + u"/service/"; }
};
