/*
 * Maps each (window, id) pair to a backend hot-key grab. Register asks the backend for a grab
 * whose callback posts WM_HOTKEY with the id, the modifiers and the key. Unregister releases one
 * grab, and ForgetWindow releases every grab of a window.
 */
#include "ui/shell/HotKeyTable.h"

#include "platform/Backend.h"
#include "ui/WinApi.h"
#include "ui/window/Framework.h"

namespace ui {

BOOL HotKeyTable::Register(HWND hwnd, int id, UINT modifiers, UINT virtual_key,
                           const platform::HotKeyLabel& label) {
    // A dead window, an id already in use for this window, or a key outside 1 to 255 is refused,
    // since the key is passed on as one byte.
    if (!Framework::Get().IsLive(hwnd) || grabs_.contains({hwnd, id}) || virtual_key == 0 ||
        virtual_key > 0xFF) {
        return FALSE;
    }
    // Only the four modifier bits reach the backend and the message; any other bits are dropped.
    const UINT mods = modifiers & (MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN);
    const int handle = Framework::Get().Backend().GrabHotKey(
        mods, static_cast<std::uint8_t>(virtual_key), label, [hwnd, id, mods, virtual_key] {
            ::PostMessage(hwnd, WM_HOTKEY, static_cast<WPARAM>(id),
                          MAKELPARAM(static_cast<int>(mods), static_cast<int>(virtual_key)));
        });
    // A handle of 0 means the backend refused, and nothing is recorded.
    if (handle == 0) {
        return FALSE;
    }
    grabs_[{hwnd, id}] = handle;
    return TRUE;
}

BOOL HotKeyTable::Unregister(HWND hwnd, int id) {
    const auto it = grabs_.find({hwnd, id});
    if (it == grabs_.end()) {
        return FALSE;
    }
    Framework::Get().Backend().UngrabHotKey(it->second);
    grabs_.erase(it);
    return TRUE;
}

void HotKeyTable::ForgetWindow(HWND hwnd) {
    for (auto it = grabs_.begin(); it != grabs_.end();) {
        if (it->first.first == hwnd) {
            Framework::Get().Backend().UngrabHotKey(it->second);
            it = grabs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ui
