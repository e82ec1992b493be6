#pragma once

#include <memory>

#include "base/Graphics.h"

class CDC;

// The drawing layer on a device context, made once and kept as long as the DC is: every call
// draws on the DC's window where that window is at the moment, on its top-level window's
// current surface. A control keeping its own DC keeps one of these with it; a graphics object
// taken from the surface directly would stay at the place and on the surface it was made for.
class DCGraphics final : public base::Graphics {
  public:
    // Null when the DC belongs to no window.
    static std::unique_ptr<DCGraphics> FromDC(CDC& dc);
    explicit DCGraphics(CDC& dc) : dc_(dc) {}

    void DrawImage(const base::Image& image, int x, int y, int width, int height) override;
    void DrawImage(const base::Image& image, const base::RectF& dest) override;
    void FillRectangle(base::Color color, const base::Rect& rect) override;
    void DrawString(std::u16string_view text, const base::Font& font, const base::RectF& layout,
                    const base::StringFormat& format, base::Color color) override;
    void DrawString(std::u16string_view text, const base::Font& font, base::PointF origin,
                    base::Color color) override;
    // Measuring needs no surface: it works while the window is not shown too.
    base::SizeF MeasureString(std::u16string_view text, const base::Font& font) override;

  private:
    CDC& dc_;
};
