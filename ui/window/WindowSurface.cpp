/*
 * Keeps one bitmap for an opaque top-level window that its whole tree paints into, plus a dirty
 * rectangle of painted pixels not yet presented. PaintPending resizes the bitmap to the window,
 * then sends WM_PAINT to each visible window with something to paint, then presents the dirty
 * rectangle to the native window. GraphicsFor widens the dirty rectangle, so whatever is drawn
 * through it is presented at the end of that pass.
 */
#include "ui/window/WindowSurface.h"

#include <algorithm>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "platform/NativeWindow.h"
#include "ui/messages/MessageDispatch.h"
#include "ui/window/CWnd.h"
#include "ui/window/Framework.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {
namespace {

// A hidden window hides its whole subtree.
bool TreeNeedsPaint(HWND hwnd) {
    if (!hwnd->IsVisible()) {
        return false;
    }
    if (!hwnd->invalid.IsEmpty()) {
        return true;
    }
    return std::any_of(hwnd->children.begin(), hwnd->children.end(), TreeNeedsPaint);
}

}  // namespace

WindowSurface::WindowSurface(HWND top) : top_(top) {}

WindowSurface::~WindowSurface() = default;

std::unique_ptr<base::Graphics> WindowSurface::GraphicsFor(HWND hwnd,
                                                           const std::optional<CRect>& clip) {
    // Null until FitToWindow has made the bitmap.
    if (surface_ == nullptr) {
        return nullptr;
    }
    const CPoint origin = tree::OriginInTopLevel(hwnd);
    CRect visible = tree::VisibleInTopLevel(hwnd);
    if (clip) {
        // The clip comes in hwnd's client coordinates and is shifted into the top-level window's.
        visible = base::Intersect(visible, clip->Offset(origin.x, origin.y));
    }
    // The whole visible area is marked dirty, even if less of it gets drawn.
    dirty_ = base::Union(dirty_, visible);
    return base::Graphics::FromBitmap(*surface_, origin, visible);
}

bool WindowSurface::NeedsPaint() const {
    // A bitmap whose size no longer matches the window also needs a pass.
    return !dirty_.IsEmpty() || TreeNeedsPaint(top_) ||
           (surface_ != nullptr &&
            (static_cast<int>(surface_->GetWidth()) != top_->rect.Width() ||
             static_cast<int>(surface_->GetHeight()) != top_->rect.Height()));
}

void WindowSurface::PaintPending(platform::NativeWindow& native) {
    // Sized first, so the tree paints onto a bitmap that matches the window.
    FitToWindow();
    PaintTree(top_, CPoint{}, CRect{});
    if (!dirty_.IsEmpty() && surface_ != nullptr) {
        native.Present(*surface_, dirty_);
    }
    // Cleared even when there was nothing to present.
    dirty_ = {};
}

void WindowSurface::Exposed() {
    // The bitmap is not repainted; its content is presented again in full at the next
    // PaintPending.
    dirty_ = {0, 0, top_->rect.Width(), top_->rect.Height()};
}

void WindowSurface::FitToWindow() {
    const int w = top_->rect.Width();
    const int h = top_->rect.Height();
    if (surface_ != nullptr && static_cast<int>(surface_->GetWidth()) == w &&
        static_cast<int>(surface_->GetHeight()) == h) {
        return;
    }
    // The new bitmap needs all of it painted again. Invalidating the top window's client area is
    // enough, since each child then finds its area in painted_below.
    surface_ = base::Bitmap::Create(w, h);
    top_->wnd->Invalidate(TRUE);
}

void WindowSurface::PaintTree(HWND hwnd, CPoint origin, const CRect& painted_below) {
    Framework& framework = Framework::Get();
    if (!framework.IsLive(hwnd) || !hwnd->IsVisible()) {
        return;
    }
    const CRect visible = tree::VisibleInTopLevel(hwnd);
    const CRect own = hwnd->invalid.Offset(origin.x, origin.y);
    // The own invalid area joined with what the parent repainted over this window, clipped to what
    // is visible. For example, a parent that repainted (0, 0, 100, 100) and a child visible at
    // (20, 20, 60, 60) with nothing invalid give (20, 20, 60, 60).
    const CRect region =
        base::Intersect(base::Union(own, base::Intersect(painted_below, visible)), visible);
    if (!region.IsEmpty()) {
        // What the parent painted over this window has to be painted again, background too.
        if (!base::Intersect(painted_below, visible).IsEmpty()) {
            hwnd->erase = true;
        }
        // The WM_PAINT handler finds the area in its own client coordinates.
        hwnd->invalid = region.Offset(-origin.x, -origin.y);
        MessageDispatch::Send(hwnd, WM_PAINT);
        // The window can be destroyed while its WM_PAINT is handled.
        if (!framework.IsLive(hwnd)) {
            return;
        }
        hwnd->invalid = {};
        hwnd->erase = false;
    } else {
        // Nothing of it can be seen (a window of no size, or one outside its parent): what
        // was invalid there never needs painting.
        hwnd->invalid = {};
    }
    // A copy, because painting may change the children.
    const std::vector<HWND> children = hwnd->children;
    for (HWND child : children) {
        if (framework.IsLive(child)) {
            // This window's repainted area becomes what its children must repaint over.
            PaintTree(child, {origin.x + child->rect.left, origin.y + child->rect.top}, region);
        }
    }
}

}  // namespace ui
