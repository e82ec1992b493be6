/*
 * TrackMouseEvent for one window at a time. Track arms hover and leave for hwnd_. PointerAt runs
 * at each pointer event; it ends tracking and posts WM_MOUSELEAVE when the pointer is over another
 * window, and restarts the hover timer on movement. The backend timer calls HoverTimeElapsed,
 * which posts one WM_MOUSEHOVER. WindowGone ends tracking when the tracked window goes away.
 */
#include "ui/messages/MouseTracker.h"

#include "platform/Backend.h"
#include "ui/WinApi.h"
#include "ui/window/Framework.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {
namespace {

constexpr DWORD kDefaultHoverMs = 400;

}  // namespace

BOOL MouseTracker::Track(DWORD flags, HWND hwnd, DWORD hover_ms) {
    if (!Framework::Get().IsLive(hwnd)) {
        return FALSE;
    }
    if ((flags & TME_CANCEL) != 0) {
        if (hwnd == hwnd_) {
            // A cancel clears only the kinds named in flags and only for the tracked window; a
            // cancel for another window still returns TRUE.
            hover_ = hover_ && (flags & TME_HOVER) == 0;
            leave_ = leave_ && (flags & TME_LEAVE) == 0;
            if (!hover_) {
                StopHoverTimer();
            }
        }
        return TRUE;
    }
    // Tracking a new window drops the old window's tracking without posting a leave to it.
    if (hwnd != hwnd_) {
        StopHoverTimer();
        hover_ = leave_ = false;
    }
    hwnd_ = hwnd;
    // Asking for a leave while the pointer is elsewhere reports it at once.
    if ((flags & TME_LEAVE) != 0 && under_pointer_ != hwnd) {
        hwnd_ = nullptr;
        ::PostMessage(hwnd, WM_MOUSELEAVE);
        return TRUE;
    }
    leave_ = leave_ || (flags & TME_LEAVE) != 0;
    if ((flags & TME_HOVER) != 0) {
        hover_ = true;
        // HOVER_DEFAULT selects 400 ms; any other value is used as given.
        hover_ms_ = hover_ms == HOVER_DEFAULT ? kDefaultHoverMs : hover_ms;
        StartHoverTimer();
    }
    return TRUE;
}

void MouseTracker::PointerAt(HWND under_pointer, CPoint screen, unsigned buttons) {
    const bool moved = screen.x != screen_.x || screen.y != screen_.y;
    under_pointer_ = under_pointer;
    screen_ = screen;
    buttons_ = buttons;
    if (hwnd_ == nullptr) {
        return;
    }
    // Any change of the window under the pointer, including to none on a leave event, ends both
    // kinds; the leave is posted only if it was asked for.
    if (under_pointer != hwnd_) {
        HWND left = hwnd_;
        // The window and the flag are copied first because the state is reset before posting.
        const bool report = leave_;
        StopHoverTimer();
        hwnd_ = nullptr;
        hover_ = leave_ = false;
        if (report) {
            ::PostMessage(left, WM_MOUSELEAVE);
        }
        return;
    }
    // Hover time counts from the last movement.
    if (hover_ && moved) {
        StartHoverTimer();
    }
}

void MouseTracker::WindowGone(HWND hwnd) {
    // The pointer no longer counts as over a window that is going away, so a later Track posts the
    // leave at once.
    if (under_pointer_ != nullptr && tree::IsDescendant(under_pointer_, hwnd)) {
        under_pointer_ = nullptr;
    }
    if (hwnd_ != nullptr && tree::IsDescendant(hwnd_, hwnd)) {
        // A hidden or disabled window no longer has the pointer: it hears so, as when the
        // pointer moves off, or it would wait for a leave forever. A destroyed one's queue
        // is emptied after this.
        HWND left = hwnd_;
        const bool report = leave_;
        StopHoverTimer();
        hwnd_ = nullptr;
        hover_ = leave_ = false;
        if (report) {
            ::PostMessage(left, WM_MOUSELEAVE);
        }
    }
}

void MouseTracker::StartHoverTimer() {
    StopHoverTimer();
    // Stopping first means a restart replaces the running timer, so only one hover timer is
    // pending.
    timer_ = Framework::Get().Backend().StartTimer(static_cast<int>(hover_ms_),
                                                   [this] { HoverTimeElapsed(); });
}

void MouseTracker::StopHoverTimer() {
    if (timer_ != 0) {
        Framework::Get().Backend().StopTimer(timer_);
        timer_ = 0;
    }
}

void MouseTracker::HoverTimeElapsed() {
    // The id is cleared first, so a later StopHoverTimer does not try to stop this finished timer.
    timer_ = 0;
    if (hwnd_ == nullptr || !hover_ || !Framework::Get().IsLive(hwnd_)) {
        return;
    }
    // Hover is one-shot: it is posted once until Track arms it again.
    hover_ = false;
    // Example: last screen point (300, 200) and window origin (250, 150) give the client point
    // (50, 50).
    const CPoint origin = tree::ScreenOrigin(hwnd_);
    ::PostMessage(hwnd_, WM_MOUSEHOVER, buttons_,
                  MAKELPARAM(screen_.x - origin.x, screen_.y - origin.y));
}

}  // namespace ui
