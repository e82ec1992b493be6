#include "platform/gdiplus/GdiplusPicture.h"

namespace platform::gdiplus {

// A bitmap GDI+ could not make is kept as none, so width and height read 0.
GdiplusPicture::GdiplusPicture(std::unique_ptr<Gdiplus::Bitmap> bitmap)
    : bitmap_(bitmap && bitmap->GetLastStatus() == Gdiplus::Ok ? std::move(bitmap) : nullptr) {}

GdiplusPicture::~GdiplusPicture() = default;

int GdiplusPicture::PictureWidth() const {
    return bitmap_ ? static_cast<int>(bitmap_->GetWidth()) : 0;
}

int GdiplusPicture::PictureHeight() const {
    return bitmap_ ? static_cast<int>(bitmap_->GetHeight()) : 0;
}

}  // namespace platform::gdiplus
