#pragma once

#include <functional>
#include <map>

#include "platform/windows/WindowsApi.h"

namespace platform::win32 {

// A hidden window that only receives messages: where the system sends what belongs to no
// window of the program (hot keys, the tray icon's notifications). Unlike thread messages,
// these still arrive while a modal loop of the system (a message box) runs.
class MessageWindow {
  public:
    using Handler = std::function<void(WPARAM, LPARAM)>;
    enum class Reach {
        // A message-only window: only what is sent to it by its handle.
        Addressed,
        // A hidden top-level window, never shown and never on the taskbar: it also hears what
        // is broadcast to every top-level window (the taskbar's restart among them).
        Broadcasts,
    };

    explicit MessageWindow(Reach reach = Reach::Addressed);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND Handle() const { return window_; }
    // Replaces the message's handler; an empty one removes it.
    void SetHandler(UINT message, Handler handler);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<UINT, Handler> handlers_;
};

}  // namespace platform::win32
