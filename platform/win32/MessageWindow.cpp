/*
 * Creates the program's hidden window, message-only or top-level by Reach, and routes its messages
 * to handlers kept per message number: the window's user data points back at the object, and
 * Procedure finds the handler there or falls back to DefWindowProcW.
 */
#include "platform/win32/MessageWindow.h"

#include <stdexcept>
#include <utility>

#include "platform/win32/WindowClass.h"

namespace platform::win32 {
namespace {

const wchar_t* ClassName(WNDPROC procedure) {
    // Registered on the first call only; later calls get the same name whatever procedure they
    // pass.
    static const wchar_t* const name =
        WindowClass::Register(L"QuelmMicroClientMessages", procedure);
    return name;
}

}  // namespace

MessageWindow::MessageWindow(Reach reach) {
    const bool top_level = reach == Reach::Broadcasts;
    window_ =
        CreateWindowExW(top_level ? WS_EX_TOOLWINDOW : 0, ClassName(&MessageWindow::Procedure), L"",
                        top_level ? WS_POPUP : 0, 0, 0, 0, 0, top_level ? nullptr : HWND_MESSAGE,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) {
        throw std::runtime_error("cannot make the program's message window");
    }
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageWindow::~MessageWindow() {
    // Cleared first, so messages sent while the window is destroyed reach DefWindowProcW, not an
    // object being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void MessageWindow::SetHandler(UINT message, Handler handler) {
    if (handler) {
        handlers_[message] = std::move(handler);
    } else {
        handlers_.erase(message);
    }
}

LRESULT CALLBACK MessageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that come before the constructor stores the pointer, such as those sent
    // inside CreateWindowExW.
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        const auto it = self->handlers_.find(message);
        if (it != self->handlers_.end()) {
            // A copy: the handler may replace itself.
            const Handler handler = it->second;
            handler(wParam, lParam);
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform::win32
