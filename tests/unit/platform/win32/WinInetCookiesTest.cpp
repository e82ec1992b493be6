/*
 * Checks that WinInetCookies::Clear removes both persistent and session cookies from the WinInet
 * store, and that it succeeds when there is nothing to clear. Cookies are set and read back
 * through the plain WinInet API.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win32/WinInetCookies.h"
#include "platform/windows/WindowsApi.h"

// After windows.h, included as the platform includes it.
#include <wininet.h>

namespace {

using platform::win32::WinInetCookies;

// InternetGetCookieW takes the buffer size in characters and fails when the address has no cookie,
// which becomes nullopt. A result longer than 1024 characters also fails.
std::optional<std::wstring> CookiesFor(const wchar_t* address) {
    wchar_t text[1024];
    DWORD size = sizeof text / sizeof text[0];
    if (!InternetGetCookieW(address, nullptr, text, &size)) {
        return std::nullopt;
    }
    return std::wstring(text);
}

TEST(WinInetCookiesTest, ClearingDeletesStoredAndSessionCookies) {
    struct Case {
        const wchar_t* address;
        const wchar_t* cookie;
        const wchar_t* what;
    };
    const Case cases[] = {
        {L"http://stored.cookies.test/", L"kept=1; expires=Sat, 01-Jan-2050 00:00:00 GMT",
         L"kept=1"},
        {L"http://session.cookies.test/", L"session=2", L"session=2"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(InternetSetCookieW(c.address, nullptr, c.cookie)) << GetLastError();
        ASSERT_EQ(CookiesFor(c.address), std::wstring(c.what));
    }
    EXPECT_TRUE(WinInetCookies::Clear());
    for (const Case& c : cases) {
        EXPECT_EQ(CookiesFor(c.address), std::nullopt) << "still there: " << c.what;
    }
}

TEST(WinInetCookiesTest, ClearingNoCookiesSucceeds) {
    // The first Clear empties the store, so the second call is checked with no cookies present.
    WinInetCookies::Clear();
    EXPECT_TRUE(WinInetCookies::Clear());
}

}  // namespace
