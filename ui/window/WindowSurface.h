#pragma once

#include <memory>
#include <optional>

#include "ui/WinDef.h"

namespace base {
class Bitmap;
class Graphics;
}  // namespace base
namespace platform {
class NativeWindow;
}

namespace ui {

// The picture of one opaque top-level window: the surface its window and all the windows
// inside it paint on, and the part of it not yet shown on the screen.
class WindowSurface {
  public:
    explicit WindowSurface(HWND top);
    ~WindowSurface();

    // Drawing on hwnd's part of the surface (the top-level window's or a descendant's), in
    // hwnd's client coordinates, limited to clip; null before the first paint.
    std::unique_ptr<base::Graphics> GraphicsFor(HWND hwnd, const std::optional<CRect>& clip);
    // Something of the tree waits to be painted or shown.
    bool NeedsPaint() const;
    // Paints every window of the tree that needs it and shows what changed.
    void PaintPending(platform::NativeWindow& native);
    // The windowing system lost the window's content: all of it is shown again.
    void Exposed();

  private:
    void FitToWindow();
    void PaintTree(HWND hwnd, CPoint origin, const CRect& painted_below);

    HWND top_;
    std::unique_ptr<base::Bitmap> surface_;
    CRect dirty_;  // painted, not yet shown
};

}  // namespace ui
