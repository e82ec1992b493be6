/*
 * Keeps a window's pixels in an ARGB32 cairo image surface that bitmaps are copied into and that
 * is painted to the window. Resize keeps the old pixels where both sizes overlap. The input and
 * bounding shapes follow the pixels whose alpha is not zero. Until the first Resize there is no
 * surface: Copy returns an empty area, Paint clears to transparent, and the other calls do
 * nothing.
 */
#include "platform/gtk/WindowContent.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cairo/CairoBitmap.h"
#include "platform/gtk/GHandles.h"
#include "platform/gtk/PresentNow.h"

namespace platform::gtk {
namespace {

base::Rect BoundsOf(cairo_surface_t* surface) {
    return base::Rect::FromXywh(0, 0, cairo_image_surface_get_width(surface),
                                cairo_image_surface_get_height(surface));
}

// The SOURCE operator replaces the target's pixels inside the area, alpha included, so transparent
// source pixels clear the target instead of letting old pixels show through; past the source's
// edge cairo supplies transparent pixels.
void CopySurface(cairo_surface_t* source, cairo_surface_t* target, const base::Rect& area) {
    const cairo::ContextPtr cr(cairo_create(target));
    cairo_rectangle(cr.get(), area.left, area.top, area.Width(), area.Height());
    cairo_clip(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), source, 0, 0);
    cairo_paint(cr.get());
}

// The pixels with any alpha, as one rectangle per run of such pixels in each row; cairo
// merges them into bands in one pass.
RegionPtr VisibleRegion(cairo_surface_t* surface) {
    // Drawing still pending on the surface must reach its memory before the bytes are read.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<cairo_rectangle_int_t> runs;
    for (int y = 0; y < height && data != nullptr; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        const auto alpha = [row](int x) {
            std::uint32_t pixel;
            // ARGB32 stores each pixel as a native-endian 32-bit word with alpha in the top byte,
            // whatever the machine's byte order.
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            return pixel >> 24;
        };
        for (int x = 0; x < width;) {
            while (x < width && alpha(x) == 0) {
                ++x;
            }
            const int start = x;
            while (x < width && alpha(x) != 0) {
                ++x;
            }
            // For example, a row whose alphas are 0, 0, 255, 128, 0, 9 gives a run at x 2 of width
            // 2 and one at x 5 of width 1; a fully transparent row adds nothing.
            if (x > start) {
                runs.push_back({start, y, x - start, 1});
            }
        }
    }
    return RegionPtr(cairo_region_create_rectangles(runs.data(), static_cast<int>(runs.size())));
}

}  // namespace

base::Rect WindowContent::Bounds() const {
    return surface_ ? BoundsOf(surface_.get()) : base::Rect{};
}

void WindowContent::Resize(int width, int height) {
    if (surface_ && cairo_image_surface_get_width(surface_.get()) == width &&
        cairo_image_surface_get_height(surface_.get()) == height) {
        return;
    }
    // A new image surface starts fully transparent, and the old pixels are copied over the part
    // both sizes share.
    cairo::SurfacePtr resized(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (surface_) {
        CopySurface(surface_.get(), resized.get(), BoundsOf(resized.get()));
    }
    surface_ = std::move(resized);
}

void WindowContent::GrowTo(int width, int height) {
    const base::Rect kept = Bounds();
    // This never shrinks the surface: with 800 by 600 kept, GrowTo(640, 700) resizes to 800 by
    // 700. Bounds start at 0, 0, so right and bottom equal the width and height.
    Resize(std::max(width, kept.right), std::max(height, kept.bottom));
}

base::Rect WindowContent::Copy(const cairo::CairoBitmap& bitmap, const base::Rect& dirty) {
    if (bitmap.Surface() == nullptr || !surface_) {
        return {};
    }
    // Only the part of dirty that lies inside both images is copied, and that part is returned so
    // the caller knows what changed; it is empty when nothing overlaps.
    const base::Rect area =
        base::Intersect(base::Intersect(dirty, BoundsOf(bitmap.Surface())), Bounds());
    if (!area.IsEmpty()) {
        CopySurface(bitmap.Surface(), surface_.get(), area);
    }
    return area;
}

void WindowContent::Paint(cairo_t* cr) const {
    cairo_save(cr);
    // Source, not over: the window's own pixels carry the alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (surface_) {
        cairo_set_source_surface(cr, surface_.get(), 0, 0);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    }
    cairo_paint(cr);
    cairo_restore(cr);
}

void WindowContent::PaintNow(GdkWindow* window) const {
    if (surface_) {
        DrawNow(window, surface_.get());
    }
}

void WindowContent::UpdateShape(GdkWindow* window) const {
    if (!surface_) {
        return;
    }
    const RegionPtr visible = VisibleRegion(surface_.get());
    ShapeNow(window, ShapeKind::Input, visible.get());
    // Even with a compositor, where alpha alone would hide what lies outside: a reparenting
    // window manager gives its frame the window's bounding shape but not its input shape, and
    // the frame would take the clicks meant for the windows below.
    ShapeNow(window, ShapeKind::Bounding, visible.get());
}

}  // namespace platform::gtk
