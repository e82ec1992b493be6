#include "platform/gdiplus/GdiplusImage.h"

#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "platform/HandlePtr.h"
#include "platform/gdiplus/GdiplusSession.h"

namespace platform::gdiplus {
namespace {

void Release(IUnknown* object) {
    object->Release();
}
using StreamPtr = HandlePtr<IStream, Release>;

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// GDI+ reads other formats too; only PNG is a picture of this program's.
bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() > kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

// The pixels converted into a bitmap of their own: GDI+ reads a bitmap made from a stream
// lazily, from the stream, for as long as the bitmap lives, and the bytes are not kept.
std::unique_ptr<Gdiplus::Bitmap> OwnCopy(Gdiplus::Bitmap& decoded) {
    const UINT width = decoded.GetWidth();
    const UINT height = decoded.GetHeight();
    if (decoded.GetLastStatus() != Gdiplus::Ok || width == 0 || height == 0) {
        return nullptr;
    }
    const Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData source{};
    if (decoded.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &source) !=
        Gdiplus::Ok) {
        return nullptr;
    }
    auto copy = std::make_unique<Gdiplus::Bitmap>(all.Width, all.Height, PixelFormat32bppPARGB);
    Gdiplus::BitmapData target{};
    const bool locked = copy->GetLastStatus() == Gdiplus::Ok &&
                        copy->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB,
                                       &target) == Gdiplus::Ok;
    if (locked) {
        for (UINT y = 0; y < height; ++y) {
            std::memcpy(static_cast<BYTE*>(target.Scan0) + y * target.Stride,
                        static_cast<const BYTE*>(source.Scan0) + y * source.Stride, width * 4);
        }
        copy->UnlockBits(&target);
    }
    decoded.UnlockBits(&source);
    return locked ? std::move(copy) : nullptr;
}

std::unique_ptr<Gdiplus::Bitmap> Decode(std::span<const std::uint8_t> png) {
    if (!IsPng(png) || png.size() > std::numeric_limits<UINT>::max() || !GdiplusSession::Ensure()) {
        return nullptr;
    }
    const StreamPtr stream(SHCreateMemStream(png.data(), static_cast<UINT>(png.size())));
    if (!stream) {
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> decoded(Gdiplus::Bitmap::FromStream(stream.get()));
    return decoded ? OwnCopy(*decoded) : nullptr;
}

}  // namespace
}  // namespace platform::gdiplus

namespace base {

std::unique_ptr<Image> Image::FromPng(std::span<const std::uint8_t> png) {
    return std::make_unique<platform::gdiplus::GdiplusImage>(platform::gdiplus::Decode(png));
}

}  // namespace base
