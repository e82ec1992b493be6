/*
 * Forwards each drawing call to a graphics object the DC makes at the time of the call, so drawing
 * follows the window's current place and surface; a call draws nothing when the DC yields none.
 * Measuring alone skips the DC and uses a shared 1 × 1 bitmap.
 */
#include "ui/drawing/DCGraphics.h"

#include "base/Bitmap.h"
#include "ui/drawing/CDC.h"

std::unique_ptr<DCGraphics> DCGraphics::FromDC(CDC& dc) {
    // The window is checked only here. The DC, held by reference, must outlive this object.
    if (dc.GetWindow() == nullptr) {
        return nullptr;
    }
    return std::make_unique<DCGraphics>(dc);
}

void DCGraphics::DrawImage(const base::Image& image, int x, int y, int width, int height) {
    if (auto g = dc_.CreateGraphics()) {
        g->DrawImage(image, x, y, width, height);
    }
}

void DCGraphics::DrawImage(const base::Image& image, const base::RectF& dest) {
    if (auto g = dc_.CreateGraphics()) {
        g->DrawImage(image, dest);
    }
}

void DCGraphics::FillRectangle(base::Color color, const base::Rect& rect) {
    if (auto g = dc_.CreateGraphics()) {
        g->FillRectangle(color, rect);
    }
}

void DCGraphics::DrawString(std::u16string_view text, const base::Font& font,
                            const base::RectF& layout, const base::StringFormat& format,
                            base::Color color) {
    if (auto g = dc_.CreateGraphics()) {
        g->DrawString(text, font, layout, format, color);
    }
}

void DCGraphics::DrawString(std::u16string_view text, const base::Font& font, base::PointF origin,
                            base::Color color) {
    if (auto g = dc_.CreateGraphics()) {
        g->DrawString(text, font, origin, color);
    }
}

base::SizeF DCGraphics::MeasureString(std::u16string_view text, const base::Font& font) {
    // Created on the first measurement and shared by all instances.
    static const std::unique_ptr<base::Bitmap> scratch = base::Bitmap::Create(1, 1);
    return base::Graphics::FromBitmap(*scratch)->MeasureString(text, font);
}
