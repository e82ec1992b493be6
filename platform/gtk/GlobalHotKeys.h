#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/Backend.h"
#include "platform/gtk/X11HotKeys.h"

typedef struct _GdkDisplay GdkDisplay;

namespace platform::gtk {

class GlobalShortcutsPortal;
class PortalShortcut;

// The program's global keys. On an X11 desktop they are X key grabs. Inside a Wayland
// session the X server (Xwayland) sees keys only while one of its own windows has the
// keyboard, so there each key is also bound through the desktop portal's global shortcuts
// where the desktop offers them: the grab holds the key at once and is let go once the portal
// has bound it, and stays where the portal is absent, refuses or drops the key.
class GlobalHotKeys {
  public:
    explicit GlobalHotKeys(GdkDisplay* display);
    ~GlobalHotKeys();
    GlobalHotKeys(const GlobalHotKeys&) = delete;
    GlobalHotKeys& operator=(const GlobalHotKeys&) = delete;

    // As Backend::GrabHotKey: 0 when the key can be had neither way.
    int Grab(unsigned modifiers, std::uint8_t virtual_key, const HotKeyLabel& label,
             std::function<void()> pressed);
    void Ungrab(int handle);
    HotKeyReach Reach() const;

  private:
    struct Key {
        unsigned modifiers = 0;
        std::uint8_t virtual_key = 0;
        HotKeyLabel label;
        std::function<void()> pressed;
        int grab = 0;  // the X grab's handle, 0 for none
        bool wants_portal = false;
        std::unique_ptr<PortalShortcut> shortcut;
    };

    bool PortalMayBind() const;
    void OnPortalSettled();
    void BindThroughPortal(int handle, Key& key);
    void OnPortalAnswer(int handle, bool bound);
    void KeepXGrab(int handle);
    void Press(int handle);

    X11HotKeys grabs_;
    std::map<int, Key> keys_;
    int next_handle_ = 1;
    // Made only inside a Wayland session.
    std::unique_ptr<GlobalShortcutsPortal> portal_;
    // The portal's last answer was no: keys reach X11 programs only.
    bool portal_refused_ = false;
};

}  // namespace platform::gtk
