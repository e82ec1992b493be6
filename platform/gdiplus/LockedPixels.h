#pragma once

#include <cstdint>

#include "base/Image.h"
#include "platform/gdiplus/GdiplusApi.h"

namespace platform::gdiplus {

// An image's pixels held still for reading, as 32-bit premultiplied BGRA rows: the layout
// GDI's DIB sections and UpdateLayeredWindow take. Empty for an image of another drawing layer
// or one GDI+ cannot lock.
class LockedPixels {
  public:
    explicit LockedPixels(const base::Image& image);
    ~LockedPixels();
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    bool Empty() const { return bitmap_ == nullptr; }
    int Width() const { return static_cast<int>(data_.Width); }
    int Height() const { return static_cast<int>(data_.Height); }
    const std::uint8_t* Row(int y) const {
        return static_cast<const std::uint8_t*>(data_.Scan0) + y * data_.Stride;
    }

  private:
    Gdiplus::Bitmap* bitmap_ = nullptr;
    Gdiplus::BitmapData data_{};
};

}  // namespace platform::gdiplus
