#pragma once

#include <functional>

class CWnd;

namespace game {

// Whether the game window is meant to be shown: one flag for the whole process, true at
// start. The boss key, the hide button and the tray icon all flip it.
bool IsGameVisible();
// Flips the flag and shows or hides the game window to match.
void ToggleGameVisibility(CWnd& game_window);

// Whether a tray icon that flips the flag is on the desktop now: whoever adds one (the
// launcher) says how to ask, and takes it back with null when the icon goes. False without
// one. Without it and without a boss key, nothing could show a hidden game window again. A
// desktop may have no notification area, or lose it, while the icon exists.
bool IsTrayIconPresent();
void SetTrayIconPresence(std::function<bool()> shown);

}  // namespace game
