/*
 * Draws the base layer's images, filled rectangles and strings into a GDI+ bitmap through one
 * Gdiplus::Graphics object that it owns, and measures strings with it; the second constructor also
 * takes an origin and a clip rectangle.
 */
#pragma once

#include <memory>

#include "base/Graphics.h"
#include "platform/gdiplus/GdiplusApi.h"

namespace platform::gdiplus {

class GdiplusGraphics final : public base::Graphics {
  public:
    // A null target gives a graphics that draws nothing (an unusable bitmap).
    explicit GdiplusGraphics(Gdiplus::Bitmap* target);
    GdiplusGraphics(Gdiplus::Bitmap* target, base::Point origin, const base::Rect& clip);

    // Two ways to place an image: an integer box in pixels, or a floating-point destination
    // rectangle.
    void DrawImage(const base::Image& image, int x, int y, int width, int height) override;
    void DrawImage(const base::Image& image, const base::RectF& dest) override;
    void FillRectangle(base::Color color, const base::Rect& rect) override;
    void DrawString(std::u16string_view text, const base::Font& font, const base::RectF& layout,
                    const base::StringFormat& format, base::Color color) override;
    void DrawString(std::u16string_view text, const base::Font& font, base::PointF origin,
                    base::Color color) override;
    base::SizeF MeasureString(std::u16string_view text, const base::Font& font) override;

  private:
    std::unique_ptr<Gdiplus::Graphics> graphics_;
};

}  // namespace platform::gdiplus
