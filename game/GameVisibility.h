#pragma once

class CWnd;

namespace game {

// Whether the game window is meant to be shown: one flag for the whole process, true at
// start. The boss key, the hide button and the tray icon all flip it.
bool IsGameVisible();
// Flips the flag and shows or hides the game window to match.
void ToggleGameVisibility(CWnd& game_window);

// Whether a tray icon that flips the flag is on the desktop: whoever adds or removes one says
// so (the launcher). False at start. Without it and without a boss key, nothing could show a
// hidden game window again.
bool IsTrayIconPresent();
void SetTrayIconPresent(bool present);

}  // namespace game
