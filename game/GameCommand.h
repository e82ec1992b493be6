#pragma once

#include "ui/WinDef.h"

namespace game {

// The game window's commands: its title strip's buttons' control ids, which they send as
// WM_COMMAND. The numbers follow the program's resource numbering and stay as they are.
enum class GameCommand : UINT {
    Refresh = 3001,
    PayPage = 3002,
    OfficialSite = 3003,
    Minimize = 3004,
    Maximize = 3005,
    Exit = 3006,
    Hide = 3007,
    BossKey = 3008,
    ClearCache = 3009,
};

// The command as a control id and WM_COMMAND's wParam carry it.
constexpr UINT CommandId(GameCommand command) {
    return static_cast<UINT>(command);
}

}  // namespace game
