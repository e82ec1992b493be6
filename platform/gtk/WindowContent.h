#pragma once

#include <gdk/gdk.h>

#include "base/Geometry.h"
#include "platform/cairo/CairoHandles.h"

namespace platform::cairo {
class CairoBitmap;
}

namespace platform::gtk {

// What a GTK window shows: a copy of the pictures presented to it, at the window's size,
// which GTK paints whenever the window needs drawing; and for a layered window the shapes
// its picture's alpha cuts.
class WindowContent {
  public:
    // Keeps what the content has where the new size overlaps the old one.
    void Resize(int width, int height);
    // Only ever grows: a configure event can be older than the last resize, and what was
    // presented must survive it.
    void GrowTo(int width, int height);

    // Copies the bitmap's rectangle to the same place; the part copied, empty for none.
    base::Rect Copy(const cairo::CairoBitmap& bitmap, const base::Rect& dirty);
    // Paints the content with its alpha, or transparency before anything was presented.
    void Paint(cairo_t* cr) const;
    // Puts the content on the mapped window's screen before returning.
    void PaintNow(GdkWindow* window) const;
    // The pointer passes through pixels with no alpha; without a compositor they are cut
    // away too, rather than showing black.
    void UpdateShape(GdkWindow* window) const;

  private:
    base::Rect Bounds() const;

    cairo::SurfacePtr surface_;
};

}  // namespace platform::gtk
