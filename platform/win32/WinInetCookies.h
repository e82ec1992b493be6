#pragma once

namespace platform::win32 {

// The cookies the browser control keeps for the user, in WinINet's cache.
class WinInetCookies {
  public:
    // Deletes the stored cookies and ends the browser session, which drops the session cookies
    // of this process. False when some could not be deleted.
    static bool Clear();
};

}  // namespace platform::win32
