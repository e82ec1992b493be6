#pragma once

#include <string>
#include <string_view>

namespace game {

// The pay page's address for a player: the server id and the account as a query, each only
// when it is known, appended as they came from the game address.
std::u16string PayAddress(std::u16string_view pay_page, std::u16string_view server_id,
                          std::u16string_view account);

}  // namespace game
