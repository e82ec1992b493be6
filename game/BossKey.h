#pragma once

#include <cstdint>

#include "ui/WinDef.h"

class CWnd;

namespace game {

// The boss key: a global key, registered for the game window under one id, whose value has
// the hot-key field's layout (bits 0-7 the virtual key, bits 8-15 HOTKEYF_* flags; 0 for none).
constexpr int kBossKeyId = 1001;
// How a desktop that lists programs' global keys names it.
constexpr char kBossKeyName[] = "boss-key";
constexpr char16_t kBossKeyDescription[] = u"老板键：隐藏或显示游戏窗口";

// RegisterHotKey's modifiers for a value's HOTKEYF_* flags; the extended-key flag has none.
UINT BossKeyModifiers(std::uint32_t value);
UINT BossKeyVirtualKey(std::uint32_t value);

// Registers the value for the window; false for 0, and when another program holds the keys.
bool RegisterBossKey(CWnd& window, std::uint32_t value);

}  // namespace game
