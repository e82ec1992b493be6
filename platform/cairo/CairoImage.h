/*
 * A decoded picture kept as a cairo surface, so CairoGraphics::DrawImage can find it; its sizes
 * are that surface's.
 */
#pragma once

#include "base/Image.h"
#include "platform/cairo/CairoSurfaceHolder.h"

namespace platform::cairo {

class CairoImage final : public base::Image, public CairoSurfaceHolder {
  public:
    explicit CairoImage(SurfacePtr surface) : CairoSurfaceHolder(std::move(surface)) {}

    std::uint32_t GetWidth() const override { return static_cast<std::uint32_t>(SurfaceWidth()); }
    std::uint32_t GetHeight() const override { return static_cast<std::uint32_t>(SurfaceHeight()); }
};

}  // namespace platform::cairo
