/*
 * Owns an icon built from PNG bytes, null when they are empty or unreadable.
 */
#include "platform/win32/PngIcon.h"

namespace platform::win32 {

// The version argument is that of the header's icon resources; zero sizes keep the picture's own.
PngIcon::PngIcon(std::span<const std::uint8_t> png)
    : icon_(png.empty() ? nullptr
                        : CreateIconFromResourceEx(const_cast<BYTE*>(png.data()),
                                                   static_cast<DWORD>(png.size()), TRUE, 0x00030000,
                                                   0, 0, LR_DEFAULTCOLOR)) {}

PngIcon::~PngIcon() {
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
}

}  // namespace platform::win32
