#include "game/GameVisibility.h"

#include <utility>

#include "ui/window/CWnd.h"

namespace game {

namespace {

bool g_visible = true;

// Asks whether the tray icon shows now; empty without one.
std::function<bool()>& TrayIconShown() {
    static std::function<bool()> shown;
    return shown;
}

}  // namespace

bool IsGameVisible() {
    return g_visible;
}

void ToggleGameVisibility(CWnd& game_window) {
    g_visible = !g_visible;
    game_window.ShowWindow(g_visible ? SW_SHOW : SW_HIDE);
}

bool IsTrayIconPresent() {
    return TrayIconShown() && TrayIconShown()();
}

void SetTrayIconPresence(std::function<bool()> shown) {
    TrayIconShown() = std::move(shown);
}

}  // namespace game
