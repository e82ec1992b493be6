/*
 * Holds posted messages in a deque and hands them out in posting order. GetMessage takes the next
 * message whose window is still live. When none is left it paints one top-level window that needs
 * it, and it waits for backend events only when nothing needs painting. PumpMessage and
 * RunModalLoop dispatch through MessageDispatch, and WM_QUIT is put back at the front so that each
 * enclosing loop also stops. DrainPending does the same work but never waits.
 */
#include "ui/messages/MessageQueue.h"

#include "platform/Backend.h"
#include "ui/messages/MessageDispatch.h"
#include "ui/window/Framework.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {
namespace {

// At most one window is painted per call, so messages posted while it paints are handled before
// the next window paints.
bool PaintOne() {
    for (HWND top : Framework::Get().TopLevels()) {
        if (top->top->NeedsPaint()) {
            top->top->PaintPending();
            return true;
        }
    }
    return false;
}

}  // namespace

void MessageQueue::Post(const MSG& msg) {
    messages_.push_back(msg);
}

void MessageQueue::PostQuit(int exit_code) {
    exit_code_ = exit_code;
    messages_.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exit_code), 0, 0, {}});
}

void MessageQueue::Forget(HWND hwnd) {
    std::erase_if(messages_, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

bool MessageQueue::PopLive(MSG* msg) {
    while (!messages_.empty()) {
        *msg = messages_.front();
        messages_.pop_front();
        // Messages for windows destroyed since they were posted are dropped, as for a stale
        // handle.
        if (msg->hwnd == nullptr || Framework::Get().IsLive(msg->hwnd)) {
            return true;
        }
    }
    return false;
}

bool MessageQueue::GetMessage(MSG* msg) {
    for (;;) {
        if (PopLive(msg)) {
            // The quit message still fills msg; only the result says to stop.
            return msg->message != WM_QUIT;
        }
        if (!PaintOne()) {
            Framework::Get().Backend().WaitForEvents();
        }
    }
}

bool MessageQueue::PumpMessage() {
    MSG msg;
    if (!GetMessage(&msg)) {
        // The loop outside must end too.
        messages_.push_front(msg);
        return false;
    }
    MessageDispatch::TranslateAndDispatch(msg);
    return true;
}

void MessageQueue::RunModalLoop(const std::function<bool()>& keep_going) {
    while (keep_going()) {
        if (!PumpMessage()) {
            return;
        }
    }
}

void MessageQueue::DrainPending() {
    for (;;) {
        MSG msg;
        if (PopLive(&msg)) {
            if (msg.message == WM_QUIT) {
                // The quit message is put back, so the next GetMessage ends the loop that owns it.
                messages_.push_front(msg);
                return;
            }
            MessageDispatch::TranslateAndDispatch(msg);
            continue;
        }
        if (!PaintOne()) {
            return;
        }
    }
}

}  // namespace ui
