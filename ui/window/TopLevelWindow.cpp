/*
 * Gives a top-level window its native window and keeps the two in step both ways. Calls from the
 * framework (Show, Placed, SetOwner, SetTitle, SetIcon, ExtendedStyleChanged) update the window
 * record and reach the native window only if it exists. The OnNative reports coming back from the
 * native window update the record and become messages. EnsureNative makes the native window
 * lazily, remakes it when layering changes, and gives it the record's geometry, title, owner and
 * big icon, so setters called before that only need the record. Minimising also hides the owned
 * windows and restoring brings them back.
 */
#include "ui/window/TopLevelWindow.h"

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "platform/Backend.h"
#include "ui/messages/MessageDispatch.h"
#include "ui/window/CWnd.h"
#include "ui/window/Framework.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {

// The surface and the input translator are both bound to this same window.
TopLevelWindow::TopLevelWindow(HWND hwnd) : hwnd_(hwnd), surface_(hwnd), input_(hwnd) {}

TopLevelWindow::~TopLevelWindow() = default;

bool TopLevelWindow::IsLayered() const {
    return (hwnd_->ex_style & WS_EX_LAYERED) != 0;
}

bool TopLevelWindow::HasTaskbarButton() const {
    // A window with no owner gets a button whether or not WS_EX_APPWINDOW is set.
    return (hwnd_->ex_style & WS_EX_APPWINDOW) != 0 || hwnd_->owner == nullptr;
}

platform::NativeWindow& TopLevelWindow::EnsureNative() {
    const bool layered = IsLayered();
    // An existing native window is kept unless its layering no longer matches the style.
    if (native_ != nullptr && native_layered_ == layered) {
        return *native_;
    }
    // A window that becomes layered needs a surface with alpha, which means a new native one.
    native_.reset();
    platform::NativeWindowOptions options;
    // Every bit of WS_CAPTION must be set. Without a caption, the frame options below keep their
    // defaults.
    options.caption = (hwnd_->style & WS_CAPTION) == WS_CAPTION;
    if (options.caption) {
        options.resizable = (hwnd_->style & WS_THICKFRAME) != 0;
        // The minimise box also needs WS_SYSMENU. The maximise box below follows the same rule.
        options.minimize_box =
            (hwnd_->style & (WS_SYSMENU | WS_MINIMIZEBOX)) == (WS_SYSMENU | WS_MINIMIZEBOX);
        options.maximize_box =
            (hwnd_->style & (WS_SYSMENU | WS_MAXIMIZEBOX)) == (WS_SYSMENU | WS_MAXIMIZEBOX);
        options.dialog_frame = (hwnd_->ex_style & WS_EX_DLGMODALFRAME) != 0;
    }
    options.modal = hwnd_->modal;
    options.layered = layered;
    options.taskbar = HasTaskbarButton();
    // The native window is made with this object as its sink, so its reports come back through the
    // OnNative methods.
    native_ = Framework::Get().Backend().CreateNativeWindow(*this, options);
    native_layered_ = layered;
    native_->SetGeometry(hwnd_->rect);
    native_->SetTitle(hwnd_->text);
    // The owner is set only if the owner's native window already exists.
    if (hwnd_->owner != nullptr && hwnd_->owner->top->Native() != nullptr) {
        native_->SetOwner(hwnd_->owner->top->Native());
    }
    // Only the big icon reaches the native window. The small one is only kept.
    if (big_icon_ != nullptr) {
        native_->SetIcon(big_icon_->png);
    }
    return *native_;
}

void TopLevelWindow::Show(int command) {
    // Hiding acts only on a visible window. The flag is cleared before WM_SHOWWINDOW, so the
    // handler already sees the window hidden.
    if (command == SW_HIDE) {
        if (hwnd_->IsVisible()) {
            hwnd_->style &= ~WS_VISIBLE;
            Framework::Get().ForgetInput(hwnd_);
            if (native_ != nullptr) {
                native_->Show(platform::ShowCommand::Hide);
            }
            MessageDispatch::Send(hwnd_, WM_SHOWWINDOW, FALSE, 0);
        }
        return;
    }
    const bool was_visible = hwnd_->IsVisible();
    // The flag is set before the native window is made and before WM_SHOWWINDOW, which is sent
    // only on the change from hidden to shown.
    hwnd_->style |= WS_VISIBLE;
    platform::NativeWindow& native = EnsureNative();
    if (!was_visible) {
        MessageDispatch::Send(hwnd_, WM_SHOWWINDOW, TRUE, 0);
    }
    // Minimise, maximise and restore commands end here. Any other command takes the plain show
    // path below.
    switch (command) {
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            Minimize(native);
            return;
        case SW_SHOWMAXIMIZED:
            Maximize(native);
            return;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            Restore(native);
            return;
        default:
            break;
    }
    // An already visible window that is not minimised is left as it is.
    if (!was_visible || hwnd_->minimized) {
        // A window manager gives the keyboard to a window shown with activation, away from
        // the owned window the program gave it to while making this one (the launcher's page).
        const bool activate =
            command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !OwnsTheFocus();
        native.Show(activate ? platform::ShowCommand::Show : platform::ShowCommand::ShowNoActivate);
        hwnd_->wnd->Invalidate(TRUE);
        // Owned windows are raised so they stay above the window just shown.
        Framework::Get().RaiseOwnedWindows(hwnd_);
    }
}

bool TopLevelWindow::OwnsTheFocus() const {
    HWND focus = Framework::Get().Input().Focus();
    if (focus == nullptr) {
        return false;
    }
    // The walk starts at the owner of the focus's top-level window, so focus inside this window
    // itself gives false.
    for (HWND owner = tree::TopLevelOf(focus)->owner; owner != nullptr; owner = owner->owner) {
        if (owner == hwnd_) {
            return true;
        }
    }
    return false;
}

void TopLevelWindow::Minimize(platform::NativeWindow& native) {
    // A second minimise does nothing, so WM_SIZE is not sent again.
    if (hwnd_->minimized) {
        return;
    }
    hwnd_->minimized = true;
    native.Show(platform::ShowCommand::Minimize);
    ShowOwnedWindows(false);
    MessageDispatch::Send(hwnd_, WM_SIZE, SIZE_MINIMIZED, 0);
}

void TopLevelWindow::Maximize(platform::NativeWindow& native) {
    // The normal place is saved only from the normal state. Maximising a minimised window keeps
    // the place saved before it.
    if (!hwnd_->maximized && !hwnd_->minimized) {
        hwnd_->normal_rect = hwnd_->rect;
    }
    // Leaving the minimised state brings the owned windows back.
    if (hwnd_->minimized) {
        ShowOwnedWindows(true);
    }
    hwnd_->minimized = false;
    hwnd_->maximized = true;
    const CRect old = hwnd_->rect;
    // The rectangle becomes the backend's work area, whatever the window's size was.
    hwnd_->rect = Framework::Get().Backend().WorkArea();
    native.SetGeometry(hwnd_->rect);
    native.Show(platform::ShowCommand::Maximize);
    hwnd_->wnd->Invalidate(TRUE);
    // A maximised window hears of its size even when it had that size already.
    MessageDispatch::NotifyMoveSize(
        hwnd_, old.left != hwnd_->rect.left || old.top != hwnd_->rect.top, true);
}

void TopLevelWindow::Restore(platform::NativeWindow& native) {
    // Computed before the flags are cleared. Restoring a window already in the normal state still
    // places it but sends no move or size notice.
    const bool changed = hwnd_->maximized || hwnd_->minimized;
    if (hwnd_->minimized) {
        ShowOwnedWindows(true);
    }
    hwnd_->minimized = false;
    hwnd_->maximized = false;
    const CRect old = hwnd_->rect;
    const CRect normal = hwnd_->normal_rect;
    hwnd_->rect = normal;
    // Restored first, then placed: a system restores a maximised window to the place it kept
    // itself, over any place given while it was still maximised, and may report that place
    // meanwhile; the normal place is the framework's.
    native.Show(platform::ShowCommand::Restore);
    // Set again after the native Show, because a report through OnNativeGeometry during it would
    // overwrite both rectangles.
    hwnd_->rect = normal;
    hwnd_->normal_rect = normal;
    native.SetGeometry(normal);
    hwnd_->wnd->Invalidate(TRUE);
    if (changed) {
        MessageDispatch::NotifyMoveSize(
            hwnd_, old.left != hwnd_->rect.left || old.top != hwnd_->rect.top, true);
    }
}

void TopLevelWindow::ShowOwnedWindows(bool shown) {
    // Windows a minimised window owns go off the screen with it and come back with it; they
    // stay shown in the program's eyes all along.
    for (HWND other : Framework::Get().TopLevels()) {
        platform::NativeWindow* native = other->top->Native();
        // Only visible owned windows that have a native window are touched. They come back without
        // activation, so the keyboard stays where it is.
        if (other->owner == hwnd_ && other->IsVisible() && native != nullptr) {
            native->Show(shown ? platform::ShowCommand::ShowNoActivate
                               : platform::ShowCommand::Hide);
        }
    }
}

void TopLevelWindow::Placed(const CRect& screen_rect) {
    // The record changes even with no native window yet; EnsureNative takes its geometry from it
    // later.
    hwnd_->rect = screen_rect;
    // While minimised or maximised, the normal place is kept, so a restore returns there.
    if (!hwnd_->minimized && !hwnd_->maximized) {
        hwnd_->normal_rect = screen_rect;
    }
    if (native_ != nullptr) {
        native_->SetGeometry(screen_rect);
    }
}

void TopLevelWindow::SetOwner(HWND owner) {
    hwnd_->owner = owner;
    if (native_ != nullptr) {
        native_->SetOwner(owner != nullptr ? owner->top->Native() : nullptr);
    }
}

void TopLevelWindow::SetTitle(std::u16string_view title) {
    if (native_ != nullptr) {
        // Only forwarded: a native window made later takes the title from hwnd_->text instead.
        native_->SetTitle(title);
    }
}

void TopLevelWindow::ExtendedStyleChanged() {
    if (native_ != nullptr) {
        native_->SetTaskbarVisible(HasTaskbarButton());
    }
}

HICON TopLevelWindow::SetIcon(HICON icon, bool big) {
    // The previous icon of the chosen size is returned. A null icon leaves the native window's
    // icon as it was.
    HICON& slot = big ? big_icon_ : small_icon_;
    HICON previous = slot;
    slot = icon;
    if (native_ != nullptr && icon != nullptr && big) {
        native_->SetIcon(icon->png);
    }
    return previous;
}

void TopLevelWindow::BeginMoveDrag() {
    if (native_ != nullptr) {
        // From where the press was: by the time a program asks, the pointer may have moved on,
        // and the window would lag behind it by that much.
        native_->BeginMoveDrag(input_.LastPressScreen());
    }
}

std::unique_ptr<base::Graphics> TopLevelWindow::GraphicsFor(HWND hwnd,
                                                            const std::optional<CRect>& clip) {
    // Painting for any window in this tree goes through the one surface.
    return surface_.GraphicsFor(hwnd, clip);
}

bool TopLevelWindow::NeedsPaint() const {
    // A layered window is never painted this way; its picture comes through PresentLayered.
    return hwnd_->IsVisible() && !IsLayered() && native_ != nullptr && surface_.NeedsPaint();
}

void TopLevelWindow::PaintPending() {
    if (hwnd_->IsVisible() && !IsLayered()) {
        // May make the native window first.
        surface_.PaintPending(EnsureNative());
    }
}

void TopLevelWindow::PresentLayered(const base::Bitmap& picture, CPoint screen_position) {
    const CRect old = hwnd_->rect;
    // For example, position (100, 50) and a 200 by 80 picture give the rectangle (100, 50, 300,
    // 130).
    const CRect next =
        CRect::FromXywh(screen_position.x, screen_position.y, static_cast<int>(picture.GetWidth()),
                        static_cast<int>(picture.GetHeight()));
    hwnd_->rect = next;
    if (!hwnd_->minimized && !hwnd_->maximized) {
        hwnd_->normal_rect = next;
    }
    EnsureNative().PresentLayered(picture, screen_position);
    // Moved compares the top-left corners and sized compares the sizes, each against the rectangle
    // before the picture.
    MessageDispatch::NotifyMoveSize(hwnd_, old.left != next.left || old.top != next.top,
                                    old.Width() != next.Width() || old.Height() != next.Height());
}

void TopLevelWindow::OnNativeGeometry(const base::Rect& screen_rect) {
    // Reports are dropped for a window no longer live, for a rectangle equal to the record's, and
    // while minimised, so a minimised window keeps its place.
    if (!Framework::Get().IsLive(hwnd_) || screen_rect == hwnd_->rect || hwnd_->minimized) {
        return;
    }
    const CRect old = hwnd_->rect;
    hwnd_->rect = screen_rect;
    // While maximised, the normal place is kept for the later restore.
    if (!hwnd_->maximized) {
        hwnd_->normal_rect = screen_rect;
    }
    const bool moved = old.left != screen_rect.left || old.top != screen_rect.top;
    const bool sized = old.Width() != screen_rect.Width() || old.Height() != screen_rect.Height();
    // Only a change of size repaints. A move alone does not.
    if (sized) {
        hwnd_->wnd->Invalidate(TRUE);
    }
    MessageDispatch::NotifyMoveSize(hwnd_, moved, sized);
}

// The maximized argument is not used; the record's maximized flag chooses between SIZE_MAXIMIZED
// and SIZE_RESTORED below.
void TopLevelWindow::OnNativeState(bool minimized, bool) {
    if (minimized == hwnd_->minimized) {
        return;
    }
    hwnd_->minimized = minimized;
    ShowOwnedWindows(!minimized);
    if (minimized) {
        MessageDispatch::Send(hwnd_, WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    hwnd_->wnd->Invalidate(TRUE);
    MessageDispatch::Send(hwnd_, WM_SIZE, hwnd_->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                          MAKELPARAM(hwnd_->rect.Width(), hwnd_->rect.Height()));
}

void TopLevelWindow::OnNativeCloseRequest() {
    // A disabled window, such as the owner of a modal dialog, ignores the request. The close
    // command is posted to the queue, not sent at once.
    if (hwnd_->IsEnabled()) {
        Framework::Get().Queue().Post({hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {}});
    }
}

void TopLevelWindow::OnNativeFocus(bool focused) {
    if (focused) {
        // Only gaining the focus is passed on. Losing it is not reported.
        Framework::Get().Input().Activated(hwnd_);
    }
}

void TopLevelWindow::OnNativeGrabBroken() {
    Framework::Get().Input().CaptureBroken(hwnd_);
}

}  // namespace ui
