#include "platform/gdiplus/GdiplusBitmap.h"

#include "platform/gdiplus/GdiplusSession.h"

namespace platform::gdiplus {

base::Color GdiplusBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= PictureWidth() || y >= PictureHeight()) {
        return {};
    }
    Gdiplus::Color color;
    if (Picture()->GetPixel(x, y, &color) != Gdiplus::Ok || color.GetA() == 0) {
        return {};
    }
    return {static_cast<std::uint32_t>(color.GetValue())};
}

}  // namespace platform::gdiplus

namespace base {

// A surface GDI+ cannot make (no GDI+, no memory, a zero side) reads 0 × 0 and takes no
// drawing, as an unusable bitmap should.
std::unique_ptr<Bitmap> Bitmap::Create(int width, int height) {
    using namespace platform::gdiplus;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    if (GdiplusSession::Ensure() && width > 0 && height > 0) {
        bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
        Gdiplus::Graphics(bitmap.get()).Clear(Gdiplus::Color(0, 0, 0, 0));
    }
    return std::make_unique<GdiplusBitmap>(std::move(bitmap));
}

}  // namespace base
