#pragma once

#include <memory>

#include "platform/gdiplus/GdiplusApi.h"

namespace platform::gdiplus {

// What the GDI+ images and bitmaps share: a 32-bit premultiplied-ARGB GDI+ bitmap, the
// format GDI+ blends fastest, or none when decoding or allocation failed.
class GdiplusPicture {
  public:
    explicit GdiplusPicture(std::unique_ptr<Gdiplus::Bitmap> bitmap);
    virtual ~GdiplusPicture();

    // Null for an empty picture.
    Gdiplus::Bitmap* Picture() const { return bitmap_.get(); }
    int PictureWidth() const;
    int PictureHeight() const;

  private:
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};

}  // namespace platform::gdiplus
