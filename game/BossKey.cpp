/*
 * Splits a hot-key field value into RegisterHotKey's modifiers and virtual key, then registers it
 * for a window under the boss key's id.
 */
#include "game/BossKey.h"

#include "ui/WinApi.h"
#include "ui/window/CWnd.h"

namespace game {

UINT BossKeyModifiers(std::uint32_t value) {
    // For example, 0x0341 gives flags 0x03, which is shift and control, and virtual key 0x41.
    // Flags without a modifier, such as extended, are dropped.
    const auto flags = static_cast<BYTE>(value >> 8);
    UINT modifiers = 0;
    if ((flags & HOTKEYF_SHIFT) != 0) {
        modifiers |= MOD_SHIFT;
    }
    if ((flags & HOTKEYF_CONTROL) != 0) {
        modifiers |= MOD_CONTROL;
    }
    if ((flags & HOTKEYF_ALT) != 0) {
        modifiers |= MOD_ALT;
    }
    return modifiers;
}

UINT BossKeyVirtualKey(std::uint32_t value) {
    return value & 0xFF;
}

bool RegisterBossKey(CWnd& window, std::uint32_t value) {
    // A value of 0 means no key is set, so nothing is registered.
    if (value == 0) {
        return false;
    }
    return RegisterNamedHotKey(window.GetSafeHwnd(), kBossKeyId, BossKeyModifiers(value),
                               BossKeyVirtualKey(value), kBossKeyName,
                               kBossKeyDescription) != FALSE;
}

}  // namespace game
