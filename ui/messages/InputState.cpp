/*
 * Tracks which window holds mouse capture and which holds keyboard focus, plus each top-level
 * window's last focused window. The getters report handles of destroyed windows as null without
 * clearing them. Capture changes pair pointer grabs on the native window with WM_CAPTURECHANGED.
 * SetFocus sends WM_KILLFOCUS to the old window before WM_SETFOCUS to the new one, and Activated
 * restores a top-level window's remembered focus. Forget drops capture, focus and remembered focus
 * that lie within a window.
 */
#include "ui/messages/InputState.h"

#include "platform/NativeWindow.h"
#include "ui/messages/MessageDispatch.h"
#include "ui/window/Framework.h"
#include "ui/window/HostedChild.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {
namespace {

bool IsLive(HWND hwnd) {
    return Framework::Get().IsLive(hwnd);
}

platform::NativeWindow* NativeOf(HWND hwnd) {
    return tree::TopLevelOf(hwnd)->top->Native();
}

}  // namespace

HWND InputState::Capture() const {
    return IsLive(capture_) ? capture_ : nullptr;
}

HWND InputState::Focus() const {
    return IsLive(focus_) ? focus_ : nullptr;
}

HWND InputState::SetCapture(HWND hwnd) {
    HWND previous = Capture();
    // Passing null or the current holder changes nothing; clearing capture is ReleaseCapture's
    // job.
    if (hwnd == nullptr || capture_ == hwnd) {
        return previous;
    }
    if (previous != nullptr) {
        // The old holder hears WM_CAPTURECHANGED before the new window takes capture.
        ReleaseCapture();
    }
    capture_ = hwnd;
    if (auto* native = NativeOf(hwnd)) {
        native->GrabPointer();
    }
    return previous;
}

void InputState::ReleaseCapture() {
    HWND lost = capture_;
    if (lost == nullptr) {
        return;
    }
    // Capture is cleared before the message is sent, so a handler that asks sees no capture.
    capture_ = nullptr;
    // A destroyed holder gets neither an ungrab nor a message.
    if (!IsLive(lost)) {
        return;
    }
    if (auto* native = NativeOf(lost)) {
        native->UngrabPointer();
    }
    MessageDispatch::Send(lost, WM_CAPTURECHANGED);
}

// The grab is already gone here, so only the message is sent, and only when capture lies under
// top.
void InputState::CaptureBroken(HWND top) {
    if (capture_ != nullptr && tree::IsDescendant(capture_, top)) {
        HWND lost = capture_;
        capture_ = nullptr;
        MessageDispatch::Send(lost, WM_CAPTURECHANGED);
    }
}

HWND InputState::SetFocus(HWND hwnd) {
    HWND previous = Focus();
    if (hwnd == nullptr || focus_ == hwnd) {
        return previous;
    }
    if (previous != nullptr) {
        MessageDispatch::Send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd));
    }
    // Whoever heard of losing the focus may have destroyed the window taking it.
    if (!IsLive(hwnd)) {
        return previous;
    }
    focus_ = hwnd;
    HWND top = tree::TopLevelOf(hwnd);
    // Remembered per top-level window, for Activated.
    last_focus_[top] = hwnd;
    // The native window takes focus only while the top-level window is visible.
    if (auto* native = top->top->Native(); native != nullptr && top->IsVisible()) {
        native->Focus();
    }
    HostedChild::FocusHostedBy(hwnd);
    MessageDispatch::Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous));
    return previous;
}

void InputState::Activated(HWND top) {
    if (focus_ != nullptr && tree::IsDescendant(focus_, top)) {
        return;
    }
    const auto it = last_focus_.find(top);
    // Falls back to top itself when no live remembered window exists. No WM_KILLFOCUS is sent to
    // the previous focus.
    HWND next = it != last_focus_.end() && IsLive(it->second) ? it->second : top;
    HWND previous = focus_;
    focus_ = next;
    MessageDispatch::Send(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous));
}

void InputState::Forget(HWND hwnd) {
    if (capture_ != nullptr && tree::IsDescendant(capture_, hwnd)) {
        ReleaseCapture();
    }
    if (focus_ != nullptr && tree::IsDescendant(focus_, hwnd)) {
        focus_ = nullptr;
    }
    std::erase_if(last_focus_, [hwnd](const auto& entry) {
        // Drops the entry keyed by hwnd and any entry whose remembered window lies under hwnd.
        return entry.first == hwnd || tree::IsDescendant(entry.second, hwnd);
    });
}

}  // namespace ui
