#pragma once

#include <string>
#include <string_view>

namespace browser {

// The pages a web view shows in place of one it could not show, as UTF-8 markup, in the
// program's language and colours. Each offers a link that tries the address again.

// What ran the page kept stopping; the player retries when they choose.
std::string PageLostPage(std::string_view address);
// Said over the view's ground while a site has not answered yet.
std::u16string WaitingText();
// The site did not answer, or not in time, or answered with an HTTP error status (when
// error_status is not 0); the address is tried again after retry_seconds.
std::string LoadFailedPage(std::string_view address, bool timed_out, int retry_seconds,
                           int error_status = 0);

}  // namespace browser
