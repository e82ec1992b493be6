#pragma once

#include <cstdint>

#include "base/Geometry.h"
#include "platform/windows/WindowsApi.h"

namespace base {
class Image;
}

namespace platform::win32 {

// A top-down 32-bit premultiplied-BGRA DIB section selected into a memory DC of its own: the
// picture a window paints from, and what UpdateLayeredWindow takes.
class DibSection {
  public:
    DibSection() = default;
    ~DibSection();
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    // Makes the section the image's size and copies the rectangle of its pixels (all of them
    // when the size changed); false when the image has no pixels to give.
    bool CopyFrom(const base::Image& image, const base::Rect& area);

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return bits_ == nullptr; }

  private:
    bool Resize(int width, int height);
    void Release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::win32
