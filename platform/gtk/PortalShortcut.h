#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gtk/GHandles.h"
#include "platform/gtk/PortalRequest.h"

namespace platform::gtk {

// One global key bound through the desktop portal's GlobalShortcuts, in a session of its own:
// the session is made, the key bound in it, and every activation reported until this is
// destroyed, which closes the session. A session binds only once, so another key takes
// another PortalShortcut.
class PortalShortcut {
  public:
    struct Events {
        // The player pressed the key, whichever program has the keyboard.
        std::function<void()> activated;
        // The portal's answer to the binding: bound (under the trigger the portal chose, which
        // may differ from the one asked for) or not (refused, cancelled, or the call failed).
        std::function<void(bool bound)> answered;
        // The portal closed the session after binding: the key is gone.
        std::function<void()> lost;
    };

    // trigger in the portal's syntax (ShortcutTrigger); description for the player.
    PortalShortcut(GDBusConnection* connection, std::string id, std::string description,
                   std::string trigger, Events events);
    ~PortalShortcut();
    PortalShortcut(const PortalShortcut&) = delete;
    PortalShortcut& operator=(const PortalShortcut&) = delete;

  private:
    void CreateSession();
    void OnSessionCreated(std::uint32_t code, GVariant* results);
    void Bind();
    void OnBound(std::uint32_t code, GVariant* results);
    bool ListsThisShortcut(GVariant* results) const;
    void WatchSession();
    void StopWatching();
    void OnSignal(const char* signal, GVariant* parameters);

    struct Callbacks;
    friend struct Callbacks;

    GDBusConnection* connection_;
    std::string id_;
    std::string description_;
    std::string trigger_;
    Events events_;
    std::unique_ptr<PortalRequest> request_;
    // Known once the session is asked for: the portal derives it from the token.
    std::string session_;
    unsigned activated_subscription_ = 0;
    unsigned closed_subscription_ = 0;
    bool bound_ = false;
};

}  // namespace platform::gtk
