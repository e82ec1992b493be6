/*
 * Builds the pay page's address with server= and account= appended as they are, joined by '&'. The
 * query starts with '?' unless the address already has one: "pay?x=1" with server 7 and no account
 * gives "pay?x=1&server=7".
 */
#include "game/PayAddress.h"

namespace game {

std::u16string PayAddress(std::u16string_view pay_page, std::u16string_view server_id,
                          std::u16string_view account) {
    std::u16string address(pay_page);
    if (!server_id.empty() || !account.empty()) {
        address += address.find(u'?') != std::u16string::npos ? u'&' : u'?';
    }
    if (!server_id.empty()) {
        address += u"server=";
        address += server_id;
        if (!account.empty()) {
            address += u'&';
        }
    }
    if (!account.empty()) {
        address += u"account=";
        address += account;
    }
    return address;
}

}  // namespace game
