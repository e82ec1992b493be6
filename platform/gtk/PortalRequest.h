#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gtk/GHandles.h"

namespace platform::gtk {

// One call to the desktop portal whose outcome comes later, as the Response signal of a
// Request object. The signal is subscribed before the call, on the path the portal derives
// from the caller's token, so an answer that comes at once is not missed.
class PortalRequest {
  public:
    // The portal's response code (0 done, 1 cancelled by the player, 2 ended otherwise) and
    // its results, a{sv}. A call the portal cannot take answers kFailed with no results.
    using Answer = std::function<void(std::uint32_t code, GVariant* results)>;
    static constexpr std::uint32_t kFailed = 2;

    // A token for handle_token or session_handle_token: unique in the process and not guessable.
    static std::string NewToken();
    // The object path the portal gives what it makes for this connection under the token:
    // kind is "request" or "session".
    static std::string PathFor(GDBusConnection* connection, const char* kind,
                               const std::string& token);

    // Calls method of interface on the portal with parameters (floating, consumed); token is
    // the handle_token in them. answer runs once, unless this is destroyed first, which ends
    // the request.
    PortalRequest(GDBusConnection* connection, const char* interface, const char* method,
                  GVariant* parameters, const std::string& token, Answer answer);
    ~PortalRequest();
    PortalRequest(const PortalRequest&) = delete;
    PortalRequest& operator=(const PortalRequest&) = delete;

  private:
    void Subscribe(const std::string& path);
    void Unsubscribe();
    void OnReply(GVariant* reply);
    // Gives the answer; this may be destroyed by it.
    void Finish(std::uint32_t code, GVariant* results);

    struct Callbacks;
    friend struct Callbacks;

    GDBusConnection* connection_;
    CancellablePtr cancellable_;
    std::string path_;
    unsigned subscription_ = 0;
    Answer answer_;
};

}  // namespace platform::gtk
