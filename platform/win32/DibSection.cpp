/*
 * Mirrors an image into a 32-bit top-down DIB section in its own memory DC: CopyFrom locks the
 * image's pixels, rebuilds the section through Resize when the sizes differ, then copies a
 * rectangle row by row. Release empties every member.
 */
#include "platform/win32/DibSection.h"

#include <algorithm>
#include <cstring>

#include "platform/gdiplus/LockedPixels.h"

namespace platform::win32 {

DibSection::~DibSection() {
    Release();
}

void DibSection::Release() {
    if (dc_ != nullptr) {
        // The old object goes back into the DC first, so the bitmap is not selected anywhere when
        // DeleteObject frees it.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
}

bool DibSection::Resize(int width, int height) {
    // Emptied first, so any failure leaves Empty() true rather than an old section.
    Release();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc_ = bitmap_ != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
    if (dc_ == nullptr) {
        Release();
        return false;
    }
    previous_ = SelectObject(dc_, bitmap_);
    bits_ = static_cast<std::uint8_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

bool DibSection::CopyFrom(const base::Image& image, const base::Rect& area) {
    const gdiplus::LockedPixels pixels(image);
    if (pixels.Empty() || pixels.Width() == 0 || pixels.Height() == 0) {
        return false;
    }
    base::Rect copied = area;
    // A new section holds none of the old picture, so all of it is copied, not only the area.
    if (pixels.Width() != width_ || pixels.Height() != height_) {
        if (!Resize(pixels.Width(), pixels.Height())) {
            return false;
        }
        copied = {0, 0, width_, height_};
    }
    GdiFlush();  // GDI may still be drawing into the section
    // Columns clamp to the section, right never below left: left -5 and right 20 on a width of 16
    // copy columns 0 through 15.
    const int left = std::clamp(copied.left, 0, width_);
    const int right = std::clamp(copied.right, left, width_);
    for (int y = std::clamp(copied.top, 0, height_); y < std::clamp(copied.bottom, 0, height_);
         ++y) {
        std::memcpy(bits_ + (static_cast<std::ptrdiff_t>(y) * width_ + left) * 4,
                    pixels.Row(y) + static_cast<std::ptrdiff_t>(left) * 4,
                    static_cast<std::size_t>(right - left) * 4);
    }
    return true;
}

}  // namespace platform::win32
