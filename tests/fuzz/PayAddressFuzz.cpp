// The pay page's address, built from the values the hand-off took from a game address.
// Input: the game address as text, or a platform site, a NUL, then the game address (see
// FuzzText.h); without the NUL the site is the one the program is built with.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/GameAddress.h"
#include "game/PayAddress.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

namespace {

std::u16string BuiltInSite() {
    const std::string_view site = MICRO_CLIENT_PLATFORM_SITE;
    return std::u16string(site.begin(), site.end());
}

std::vector<std::u16string_view> SplitAtAmpersands(std::u16string_view query) {
    std::vector<std::u16string_view> parts;
    for (auto end = query.find(u'&'); end != std::u16string_view::npos; end = query.find(u'&')) {
        parts.push_back(query.substr(0, end));
        query.remove_prefix(end + 1);
    }
    parts.push_back(query);
    return parts;
}

void CheckPayAddress(std::u16string_view pay_page, std::u16string_view game_address) {
    char16_t server_id[100];
    char16_t account[100];
    browser::ExtractValue(game_address, u"sid=", server_id);
    browser::ExtractValue(game_address, u"acc=", account);
    const std::u16string_view server(server_id);
    const std::u16string_view player(account);

    const std::u16string address = game::PayAddress(pay_page, server, player);
    FUZZ_REQUIRE(address.starts_with(pay_page));
    if (server.empty() && player.empty()) {
        FUZZ_REQUIRE(address == pay_page);
        return;
    }
    const bool has_query = pay_page.find(u'?') != std::u16string_view::npos;
    FUZZ_REQUIRE(address[pay_page.size()] == (has_query ? u'&' : u'?'));

    // Neither value holds "&", so a site splitting the query there gets each back whole.
    std::vector<std::u16string> expected;
    if (!server.empty()) {
        expected.push_back(u"server=" + std::u16string(server));
    }
    if (!player.empty()) {
        expected.push_back(u"account=" + std::u16string(player));
    }
    const auto parts = SplitAtAmpersands(std::u16string_view(address).substr(pay_page.size() + 1));
    FUZZ_REQUIRE(parts.size() == expected.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        FUZZ_REQUIRE(parts[i] == expected[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitAtNul(fuzz::AsText(data, size));
    const std::u16string site = input.split ? fuzz::UnitsFromBytes(input.first) : BuiltInSite();
    std::u16string game_address = fuzz::UnitsFromBytes(input.split ? input.rest : input.first);
    // Addresses never hold U+0000; the fields' terminators would cut a value at it.
    std::erase(game_address, u'\0');
    CheckPayAddress(site + u"/pay", game_address);
    return 0;
}
