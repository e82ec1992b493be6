#pragma once

#include <string>

namespace platform::gtk {

// The pages a web view shows in place of one it could not show, in the program's language and
// colours. Each offers to try the address again.

// The page's web process kept dying; the player retries when they choose.
std::string ProcessDiedPage(const std::string& address);
// The site did not answer, or not in time; the page tries again by itself after retry_seconds.
std::string LoadFailedPage(const std::string& address, bool timed_out, int retry_seconds);

}  // namespace platform::gtk
