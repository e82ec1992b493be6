#pragma once

class CWnd;

// The window the launcher page's dialog belongs to, as the hand-off needs it: it holds the game
// window once there is one, and steps aside when it takes one.
class IGameWindowHost {
  public:
    virtual ~IGameWindowHost() = default;
    // The game window; null before the hand-off and once the window has been destroyed.
    virtual CWnd* GameWindow() const = 0;
    // Keeps the game window just opened and puts itself out of sight.
    virtual void AdoptGameWindow(CWnd& game) = 0;
};
