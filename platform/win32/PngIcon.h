#pragma once

#include <cstdint>
#include <span>

#include "platform/windows/WindowsApi.h"

namespace platform::win32 {

// An icon made from a PNG file's bytes, destroyed with this object. Windows reads PNG icons
// itself (icon resources of version 3), alpha included.
class PngIcon {
  public:
    explicit PngIcon(std::span<const std::uint8_t> png);
    ~PngIcon();
    PngIcon(const PngIcon&) = delete;
    PngIcon& operator=(const PngIcon&) = delete;

    // Null when the bytes were no picture Windows could read.
    HICON Handle() const { return icon_; }

  private:
    HICON icon_;
};

}  // namespace platform::win32
