#include "platform/gtk/GlobalHotKeys.h"

#include <glib.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/TextEncoding.h"
#include "platform/gtk/GlobalShortcutsPortal.h"
#include "platform/gtk/PortalShortcut.h"
#include "platform/gtk/ShortcutTrigger.h"

namespace platform::gtk {
namespace {

bool IsWaylandSession() {
    const char* type = g_getenv("XDG_SESSION_TYPE");
    const char* display = g_getenv("WAYLAND_DISPLAY");
    return (type != nullptr && std::string_view(type) == "wayland") ||
           (display != nullptr && *display != '\0');
}

}  // namespace

GlobalHotKeys::GlobalHotKeys(GdkDisplay* display) : grabs_(display) {
    if (IsWaylandSession()) {
        portal_ = std::make_unique<GlobalShortcutsPortal>([this] { OnPortalSettled(); });
    }
}

// The shortcuts go first: they close their sessions over the portal's connection.
GlobalHotKeys::~GlobalHotKeys() {
    keys_.clear();
}

int GlobalHotKeys::Grab(unsigned modifiers, std::uint8_t virtual_key, const HotKeyLabel& label,
                        std::function<void()> pressed) {
    // A combination is this program's once, however it is held; the X grab alone would not
    // see a duplicate once the portal holds the first.
    const bool held = std::any_of(keys_.begin(), keys_.end(), [&](const auto& entry) {
        return entry.second.modifiers == modifiers && entry.second.virtual_key == virtual_key;
    });
    if (held) {
        return 0;
    }
    const int handle = next_handle_;
    Key key;
    key.modifiers = modifiers;
    key.virtual_key = virtual_key;
    key.label = label;
    key.pressed = std::move(pressed);
    // Held here first: the portal may take a while, asking the player.
    key.grab = grabs_.Grab(modifiers, virtual_key, [this, handle] { Press(handle); });
    key.wants_portal = PortalMayBind() && !ShortcutTrigger(modifiers, virtual_key).empty();
    if (key.grab == 0 && !key.wants_portal) {
        return 0;
    }
    ++next_handle_;
    Key& kept = keys_.emplace(handle, std::move(key)).first->second;
    if (kept.wants_portal && portal_->state() == GlobalShortcutsPortal::State::Present) {
        BindThroughPortal(handle, kept);
    }
    return handle;
}

void GlobalHotKeys::Ungrab(int handle) {
    const auto found = keys_.find(handle);
    if (found == keys_.end()) {
        return;
    }
    if (found->second.grab != 0) {
        grabs_.Ungrab(found->second.grab);
    }
    // Destroying the shortcut closes its portal session.
    keys_.erase(found);
}

HotKeyReach GlobalHotKeys::Reach() const {
    if (portal_ == nullptr) {
        return HotKeyReach::AllPrograms;
    }
    // Still asking counts as reaching: the answer comes within moments of the start.
    const bool absent = portal_->state() == GlobalShortcutsPortal::State::Absent;
    return absent || portal_refused_ ? HotKeyReach::X11Programs : HotKeyReach::AllPrograms;
}

bool GlobalHotKeys::PortalMayBind() const {
    return portal_ != nullptr && portal_->state() != GlobalShortcutsPortal::State::Absent;
}

void GlobalHotKeys::OnPortalSettled() {
    const bool present = portal_->state() == GlobalShortcutsPortal::State::Present;
    for (auto& [handle, key] : keys_) {
        if (!key.wants_portal) {
            continue;
        }
        if (present) {
            BindThroughPortal(handle, key);
        } else {
            key.wants_portal = false;
        }
    }
    // A key asked of a portal that turned out absent lives on only as a grab.
    std::erase_if(keys_, [](const auto& entry) {
        return !entry.second.wants_portal && entry.second.grab == 0;
    });
}

void GlobalHotKeys::BindThroughPortal(int handle, Key& key) {
    PortalShortcut::Events events;
    events.activated = [this, handle] { Press(handle); };
    events.answered = [this, handle](bool bound) { OnPortalAnswer(handle, bound); };
    events.lost = [this, handle] { OnPortalAnswer(handle, false); };
    const std::u16string& description =
        key.label.description.empty() ? base::FromUtf8(key.label.id) : key.label.description;
    key.shortcut = std::make_unique<PortalShortcut>(
        portal_->Connection(), key.label.id, base::ToUtf8(description),
        ShortcutTrigger(key.modifiers, key.virtual_key), std::move(events));
}

void GlobalHotKeys::OnPortalAnswer(int handle, bool bound) {
    portal_refused_ = !bound;
    if (!bound) {
        g_debug("global key %d refused by the desktop portal: an X grab holds it", handle);
        KeepXGrab(handle);
        return;
    }
    const auto found = keys_.find(handle);
    if (found != keys_.end() && found->second.grab != 0) {
        // The desktop delivers the key now; a grab as well could deliver one press twice.
        grabs_.Ungrab(found->second.grab);
        found->second.grab = 0;
    }
}

void GlobalHotKeys::KeepXGrab(int handle) {
    const auto found = keys_.find(handle);
    if (found == keys_.end() || found->second.grab != 0) {
        return;
    }
    // Released when the portal bound the key; another client may have taken it since, and
    // then the key does nothing, as a taken key does.
    Key& key = found->second;
    key.grab = grabs_.Grab(key.modifiers, key.virtual_key, [this, handle] { Press(handle); });
}

void GlobalHotKeys::Press(int handle) {
    const auto found = keys_.find(handle);
    if (found == keys_.end()) {
        return;
    }
    // Copied: the callback may ungrab its own key.
    const std::function<void()> pressed = found->second.pressed;
    if (pressed) {
        pressed();
    }
}

}  // namespace platform::gtk
