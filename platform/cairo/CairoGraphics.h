/*
 * Declares the cairo drawing context behind base::Graphics, drawing onto one surface through a
 * single context made in its constructor.
 */
#pragma once

#include "base/Graphics.h"
#include "platform/cairo/CairoHandles.h"

namespace platform::cairo {

class CairoGraphics final : public base::Graphics {
  public:
    explicit CairoGraphics(cairo_surface_t* target);
    CairoGraphics(cairo_surface_t* target, base::Point origin, const base::Rect& clip);

    void DrawImage(const base::Image& image, int x, int y, int width, int height) override;
    void DrawImage(const base::Image& image, const base::RectF& dest) override;
    void FillRectangle(base::Color color, const base::Rect& rect) override;
    void DrawString(std::u16string_view text, const base::Font& font, const base::RectF& layout,
                    const base::StringFormat& format, base::Color color) override;
    void DrawString(std::u16string_view text, const base::Font& font, base::PointF origin,
                    base::Color color) override;
    base::SizeF MeasureString(std::u16string_view text, const base::Font& font) override;

  private:
    // Builds the pango layout that both DrawString overloads and MeasureString use.
    LayoutPtr MakeLayout(std::u16string_view text, const base::Font& font);
    void SetSourceColor(base::Color color);

    // Holds for its whole life the clip and translation the second constructor sets; methods
    // changing more wrap their drawing in save and restore.
    ContextPtr cr_;
};

}  // namespace platform::cairo
