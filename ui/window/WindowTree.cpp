/*
 * Walks and edits the window tree held in window records. Children hang off parent and children,
 * with the last child topmost; top-level windows are joined through owner and the framework's
 * list. The coordinate helpers add up child offsets as far as the top-level window. Hit testing
 * goes from the topmost child down and asks WM_NCHITTEST. Link, Unlink, Raise, Place and
 * MakeTopLevel keep the tree, the invalid areas and the hosted native children in step.
 */
#include "ui/window/WindowTree.h"

#include <algorithm>

#include "ui/window/CWnd.h"
#include "ui/window/Framework.h"
#include "ui/window/HostedChild.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WindowState.h"

namespace ui::tree {
namespace {

HWND HitChildren(HWND parent, CPoint point) {
    // In reverse, so the topmost child is tried first.
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
        HWND child = *it;
        if (!child->IsVisible() || !child->rect.Contains(point)) {
            continue;
        }
        const CPoint inner{point.x - child->rect.left, point.y - child->rect.top};
        // Descendants are tried before the child, so the children of a disabled child can still be
        // hit.
        if (HWND deeper = HitChildren(child, inner)) {
            return deeper;
        }
        if (!child->IsEnabled()) {
            continue;
        }
        const CPoint screen = ScreenOrigin(child);
        // WM_NCHITTEST takes screen coordinates.
        const LPARAM at = MAKELPARAM(screen.x + inner.x, screen.y + inner.y);
        // A transparent child passes the point to the siblings below it.
        if (child->wnd->SendMessage(WM_NCHITTEST, 0, at) == HTTRANSPARENT) {
            continue;
        }
        return child;
    }
    return nullptr;
}

}  // namespace

HWND TopLevelOf(HWND hwnd) {
    // Climbs until a window that lacks WS_CHILD or has no parent.
    while (hwnd != nullptr && hwnd->IsChild() && hwnd->parent != nullptr) {
        hwnd = hwnd->parent;
    }
    return hwnd;
}

// For example, a child at (10, 20) inside a child at (5, 5) of the top-level window gives (15,
// 25). The top-level window's own rectangle is not added.
CPoint OriginInTopLevel(HWND hwnd) {
    CPoint origin;
    for (; hwnd != nullptr && hwnd->IsChild() && hwnd->parent != nullptr; hwnd = hwnd->parent) {
        origin.x += hwnd->rect.left;
        origin.y += hwnd->rect.top;
    }
    return origin;
}

CPoint ScreenOrigin(HWND hwnd) {
    const HWND top = TopLevelOf(hwnd);
    const CPoint inner = OriginInTopLevel(hwnd);
    return {top->rect.left + inner.x, top->rect.top + inner.y};
}

CRect VisibleInTopLevel(HWND hwnd) {
    const CPoint origin = OriginInTopLevel(hwnd);
    CRect visible = CRect::FromXywh(origin.x, origin.y, hwnd->rect.Width(), hwnd->rect.Height());
    // Clipped to each ancestor's area in turn, each one in top-level coordinates.
    for (HWND p = hwnd; p->IsChild() && p->parent != nullptr; p = p->parent) {
        const CPoint parent_origin = OriginInTopLevel(p->parent);
        visible = base::Intersect(
            visible, CRect::FromXywh(parent_origin.x, parent_origin.y, p->parent->rect.Width(),
                                     p->parent->rect.Height()));
    }
    return visible;
}

bool IsShowing(HWND hwnd) {
    // Unlike HostedChild's Sync, the top-level window's own flag counts here.
    for (; hwnd != nullptr; hwnd = hwnd->IsChild() ? hwnd->parent : nullptr) {
        if (!hwnd->IsVisible()) {
            return false;
        }
    }
    return true;
}

HWND HitTest(HWND top, CPoint point) {
    if (HWND child = HitChildren(top, point)) {
        return child;
    }
    return top;
}

HWND ParentOrOwner(HWND hwnd) {
    return hwnd->IsChild() ? hwnd->parent : hwnd->owner;
}

bool IsDescendant(HWND hwnd, HWND ancestor) {
    // Stops at the top-level window, so owners are not ancestors.
    for (; hwnd != nullptr; hwnd = hwnd->IsChild() ? hwnd->parent : nullptr) {
        if (hwnd == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace ui::tree

namespace ui::tree {

void Link(HWND hwnd, HWND parent) {
    if (hwnd->IsChild()) {
        // Appended, so a new child starts topmost among its siblings.
        hwnd->parent = parent;
        parent->children.push_back(hwnd);
        return;
    }
    // The owner is always the top-level window of the given parent.
    hwnd->owner = parent != nullptr ? TopLevelOf(parent) : nullptr;
    hwnd->top = std::make_unique<TopLevelWindow>(hwnd);
    Framework::Get().AddTopLevel(hwnd);
}

void Unlink(HWND hwnd) {
    // A child without a parent is handled as a top-level window.
    if (!hwnd->IsChild() || hwnd->parent == nullptr) {
        Framework::Get().RemoveTopLevel(hwnd);
        return;
    }
    std::erase(hwnd->parent->children, hwnd);
    if (hwnd->IsVisible()) {
        // The parent repaints the area the child uncovers; the child's rectangle is already in
        // parent-client coordinates.
        hwnd->parent->Invalidate(&hwnd->rect, true);
    }
}

void Raise(HWND hwnd) {
    if (!hwnd->IsChild()) {
        Framework::Get().RaiseTopLevel(hwnd);
        return;
    }
    auto& siblings = hwnd->parent->children;
    std::erase(siblings, hwnd);
    siblings.push_back(hwnd);
    // All of the raised window is repainted, since parts of it may have been covered before.
    hwnd->Invalidate(nullptr, true);
}

void Place(HWND hwnd, const CRect& next, bool repaint) {
    if (!hwnd->IsChild()) {
        hwnd->top->Placed(next);
        hwnd->Invalidate(nullptr, true);
        return;
    }
    // Both the old and the new place are repainted in the parent, but only for a visible window
    // when repaint is asked.
    const bool show_change = repaint && hwnd->IsVisible();
    if (show_change) {
        hwnd->parent->Invalidate(&hwnd->rect, true);
    }
    hwnd->rect = next;
    if (show_change) {
        hwnd->parent->Invalidate(&hwnd->rect, true);
        hwnd->Invalidate(nullptr, true);
    }
    // Hosted native children follow even when repaint is false.
    HostedChild::SyncInside(hwnd);
}

void MakeTopLevel(HWND hwnd) {
    // Taken before unlinking, while the parent chain still gives the screen position.
    const CPoint screen = ScreenOrigin(hwnd);
    Framework::Get().ForgetInput(hwnd);
    Unlink(hwnd);
    hwnd->parent = nullptr;
    hwnd->style = (hwnd->style & ~WS_CHILD) | WS_POPUP;
    hwnd->rect = CRect::FromXywh(screen.x, screen.y, hwnd->rect.Width(), hwnd->rect.Height());
    hwnd->normal_rect = hwnd->rect;
    Link(hwnd, nullptr);
    // The flag is cleared first so that ShowWindow finds the window newly shown and makes its
    // native window.
    if (hwnd->IsVisible()) {
        hwnd->style &= ~WS_VISIBLE;
        hwnd->wnd->ShowWindow(SW_SHOW);
    }
}

}  // namespace ui::tree
