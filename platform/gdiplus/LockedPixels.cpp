/*
 * Locks the whole bitmap of a GDI+-backed image for reading as 32bpp PARGB in the constructor and
 * unlocks it in the destructor; bitmap_ is set only when the lock succeeded, so it marks what must
 * be unlocked.
 */
#include "platform/gdiplus/LockedPixels.h"

#include "platform/gdiplus/GdiplusPicture.h"

namespace platform::gdiplus {

LockedPixels::LockedPixels(const base::Image& image) {
    const auto* picture = dynamic_cast<const GdiplusPicture*>(&image);
    Gdiplus::Bitmap* bitmap = picture != nullptr ? picture->Picture() : nullptr;
    if (bitmap == nullptr) {
        return;
    }
    const Gdiplus::Rect all(0, 0, picture->PictureWidth(), picture->PictureHeight());
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data_) ==
        Gdiplus::Ok) {
        bitmap_ = bitmap;
    }
}

LockedPixels::~LockedPixels() {
    if (bitmap_ != nullptr) {
        bitmap_->UnlockBits(&data_);
    }
}

}  // namespace platform::gdiplus
