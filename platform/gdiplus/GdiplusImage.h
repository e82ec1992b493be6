/*
 * A base::Image backed by a GdiplusPicture whose width and height come from the held bitmap; both
 * read 0 when decoding failed and no bitmap was kept.
 */
#pragma once

#include "base/Image.h"
#include "platform/gdiplus/GdiplusPicture.h"

namespace platform::gdiplus {

class GdiplusImage final : public base::Image, public GdiplusPicture {
  public:
    explicit GdiplusImage(std::unique_ptr<Gdiplus::Bitmap> bitmap)
        : GdiplusPicture(std::move(bitmap)) {}

    std::uint32_t GetWidth() const override { return static_cast<std::uint32_t>(PictureWidth()); }
    std::uint32_t GetHeight() const override { return static_cast<std::uint32_t>(PictureHeight()); }
};

}  // namespace platform::gdiplus
