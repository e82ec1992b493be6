#pragma once

#include "base/Bitmap.h"
#include "platform/gdiplus/GdiplusPicture.h"

namespace platform::gdiplus {

// A 32-bit surface; GDI+ keeps it premultiplied, GetPixel gives straight colour.
class GdiplusBitmap final : public base::Bitmap, public GdiplusPicture {
  public:
    explicit GdiplusBitmap(std::unique_ptr<Gdiplus::Bitmap> bitmap)
        : GdiplusPicture(std::move(bitmap)) {}

    std::uint32_t GetWidth() const override { return static_cast<std::uint32_t>(PictureWidth()); }
    std::uint32_t GetHeight() const override { return static_cast<std::uint32_t>(PictureHeight()); }
    base::Color GetPixel(int x, int y) const override;
};

}  // namespace platform::gdiplus
