/*
 * Ties a native child to a framework window by storing it in the window's record (hosted), where
 * the static SyncInside and FocusHostedBy find it when the window moves, changes visibility or
 * takes the focus. Start and End make and break that link, and the move operations carry it from
 * one object to another. Sync places the child at the window's origin within its top-level window,
 * with the window's size.
 */
#include "ui/window/HostedChild.h"

#include <utility>

#include "platform/NativeChild.h"
#include "ui/window/CWnd.h"
#include "ui/window/Framework.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {

HostedChild::~HostedChild() {
    End();
}

HostedChild::HostedChild(HostedChild&& other) noexcept
    : hwnd_(std::exchange(other.hwnd_, nullptr)), child_(std::exchange(other.child_, nullptr)) {}

HostedChild& HostedChild::operator=(HostedChild&& other) noexcept {
    if (this != &other) {
        // Ends this object's own hosting before taking over the other's, so that link is not left
        // behind in its window's record.
        End();
        hwnd_ = std::exchange(other.hwnd_, nullptr);
        child_ = std::exchange(other.child_, nullptr);
    }
    return *this;
}

platform::NativeWindow& HostedChild::NativeParentOf(const CWnd& wnd) {
    return tree::TopLevelOf(wnd.m_hWnd)->top->EnsureNative();
}

void HostedChild::Start(const CWnd& wnd, platform::NativeChild& child) {
    End();
    hwnd_ = wnd.m_hWnd;
    child_ = &child;
    hwnd_->hosted = child_;
    Sync(hwnd_);
    // FocusHostedBy runs only when the window takes the focus later, so a window that has it
    // already hands it over here.
    if (Framework::Get().Input().Focus() == hwnd_) {
        child_->Focus();
    }
}

void HostedChild::End() {
    // The window may be gone already, and its record's place taken by another window.
    if (Framework::Get().IsLive(hwnd_) && hwnd_->hosted == child_) {
        hwnd_->hosted = nullptr;
    }
    hwnd_ = nullptr;
    child_ = nullptr;
}

void HostedChild::SyncInside(HWND hwnd) {
    if (hwnd->hosted != nullptr) {
        Sync(hwnd);
    }
    // Every descendant is visited, since each one's origin in the top-level window depends on its
    // ancestors' rectangles.
    for (HWND child : hwnd->children) {
        SyncInside(child);
    }
}

void HostedChild::FocusHostedBy(HWND hwnd) {
    if (hwnd->hosted != nullptr) {
        hwnd->hosted->Focus();
    }
}

void HostedChild::Sync(HWND hwnd) {
    const CPoint origin = tree::OriginInTopLevel(hwnd);
    hwnd->hosted->SetGeometry(
        CRect::FromXywh(origin.x, origin.y, hwnd->rect.Width(), hwnd->rect.Height()));
    // The top-level window's own visibility is its native window's, which takes its children
    // along.
    bool shown = true;
    // The loop stops at the top-level window, whose flag is not counted. For example, a hidden
    // parent inside a shown top-level window hides the child.
    for (HWND h = hwnd; h != nullptr && h->IsChild(); h = h->parent) {
        shown = shown && h->IsVisible();
    }
    hwnd->hosted->Show(shown);
}

}  // namespace ui
