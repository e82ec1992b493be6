#pragma once

#include <functional>

#include "platform/gtk/GHandles.h"

namespace platform::gtk {

// Whether the desktop portal on the session bus offers global shortcuts: the bus and the
// interface's version are asked for without blocking, and the answer is told once.
class GlobalShortcutsPortal {
  public:
    enum class State { Asking, Present, Absent };

    explicit GlobalShortcutsPortal(std::function<void()> settled);
    ~GlobalShortcutsPortal();
    GlobalShortcutsPortal(const GlobalShortcutsPortal&) = delete;
    GlobalShortcutsPortal& operator=(const GlobalShortcutsPortal&) = delete;

    State state() const { return state_; }
    // The session bus; null unless Present.
    GDBusConnection* Connection() const { return state_ == State::Present ? bus_.get() : nullptr; }

  private:
    void AskVersion();
    void Settle(State state);

    struct Callbacks;
    friend struct Callbacks;

    CancellablePtr cancellable_;
    ConnectionPtr bus_;
    State state_ = State::Asking;
    std::function<void()> settled_;
};

}  // namespace platform::gtk
