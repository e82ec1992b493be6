#include "game/GameVisibility.h"

#include "ui/window/CWnd.h"

namespace game {

namespace {

bool g_visible = true;
bool g_tray_icon_present = false;

}  // namespace

bool IsGameVisible() {
    return g_visible;
}

void ToggleGameVisibility(CWnd& game_window) {
    g_visible = !g_visible;
    game_window.ShowWindow(g_visible ? SW_SHOW : SW_HIDE);
}

bool IsTrayIconPresent() {
    return g_tray_icon_present;
}

void SetTrayIconPresent(bool present) {
    g_tray_icon_present = present;
}

}  // namespace game
